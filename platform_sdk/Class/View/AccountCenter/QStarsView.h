#pragma once

#include <array>
#include <memory>

#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UIView.h"

// Five small stars in a row from the left edge showing a score of 0 to 5.
class QStarsView : public uikit::UIView {
public:
    static constexpr int kStarCount = 5;

    explicit QStarsView(uikit::CGRect frame = {});

    // Star k (1 to 5) is on when the score is at least k.
    void setScore(double score);
    const std::shared_ptr<uikit::UIImageView>& star(int index) const {
        return stars_[static_cast<std::size_t>(index)];
    }

private:
    std::array<std::shared_ptr<uikit::UIImageView>, kStarCount> stars_;
};
