/*
 * Places a fixed row of image views once, then changes only their pictures when a score arrives.
 */
#include "platform_sdk/Class/View/AccountCenter/QStarsView.h"

#include "platform_sdk/Class/Public/PublicKit.h"

namespace {

constexpr double kStarSize = 11;
constexpr double kStarGap = 2;

}  // namespace

QStarsView::QStarsView(uikit::CGRect frame) : UIView(frame) {
    for (int i = 0; i < kStarCount; ++i) {
        auto star = std::make_shared<uikit::UIImageView>(
            nullptr, uikit::CGRect{{i * (kStarSize + kStarGap), 0}, {kStarSize, kStarSize}});
        stars_[static_cast<std::size_t>(i)] = star;
        addSubview(star);
    }
}

void QStarsView::setScore(double score) {
    for (int k = 1; k <= kStarCount; ++k) {
        // A part of a star never shows: 3.7 passes for k = 1, 2 and 3 and fails for 4, so three
        // are on.
        stars_[static_cast<std::size_t>(k - 1)]->setImage(
            PublicKit::setLocaImage(score >= k ? "qel_star_on" : "qel_star_off"));
    }
}
