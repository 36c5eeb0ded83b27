#include "platform_sdk/Class/View/AccountCenter/QePrizePackTableViewCell.h"

#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/AccountCenter/QDayDate.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"

namespace {

// No date gives an empty text, so a label then shows its caption alone.
std::string dayText(const std::optional<double>& date) {
    return date ? QDayDate::text(*date) : "";
}

}  // namespace

QePrizePackTableViewCell::QePrizePackTableViewCell(uikit::UITableViewCellStyle style,
                                                   std::string reuseIdentifier)
    : uikit::UITableViewCell(style, std::move(reuseIdentifier)),
      iconView_(std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage("qel_icon_packs"),
                                                     uikit::CGRectMake(10, 13, 57, 57))) {
    setBackgroundColor(uikit::UIColor::clearColor());
    titleLabel_->setFont(uikit::UIFont::systemFontOfSize(16));
    titleLabel_->setTextColor(QScreenLook::packTitleColor());
    detailsLabel_->setFont(uikit::UIFont::systemFontOfSize(12));
    detailsLabel_->setTextColor(QScreenLook::packDetailColor());
    commentLabel_->setFont(uikit::UIFont::systemFontOfSize(10));
    commentLabel_->setTextColor(PublicKit::colorWithHexValue(0xA2A5A8, 1));
    for (const std::shared_ptr<uikit::UIView>& view :
         {std::shared_ptr<uikit::UIView>(iconView_), std::shared_ptr<uikit::UIView>(titleLabel_),
          std::shared_ptr<uikit::UIView>(detailsLabel_), std::shared_ptr<uikit::UIView>(commentLabel_),
          std::shared_ptr<uikit::UIView>(actionButton_)}) {
        contentView()->addSubview(view);
    }
}

std::shared_ptr<uikit::UIButton> QePrizePackTableViewCell::makeReceiveButton() {
    auto button = std::make_shared<uikit::UIButton>();
    button->setTitle("领取", uikit::UIControlState::Normal);
    button->setTitleFont(uikit::UIFont::systemFontOfSize(12));
    button->setTitleColor(QScreenLook::brandColor(), uikit::UIControlState::Normal);
    button->setTitleColor(uikit::UIColor::whiteColor(), uikit::UIControlState::Highlighted);
    button->setBackgroundImage(QScreenLook::stretchable("qel_receive_off", 5, 7),
                               uikit::UIControlState::Normal);
    button->setBackgroundImage(QScreenLook::stretchable("qel_receive_on", 5, 7),
                               uikit::UIControlState::Highlighted);
    return button;
}

// A null pack is stored, but the labels keep the texts they had.
void QePrizePackTableViewCell::setPrizePack(std::shared_ptr<QePrizePack> prizePack) {
    prizePack_ = std::move(prizePack);
    if (!prizePack_) {
        return;
    }
    titleLabel_->setText(prizePack_->prizePackName);
    if (prizePack_->state == QePrizePack::StateClaimed) {
        detailsLabel_->setText("激活码：" + prizePack_->cdKey);
        commentLabel_->setText("领取日期：" + dayText(prizePack_->claimDate));
    } else {
        // commentLabel_ is not written here; layoutSubviews hides it on a claimable row.
        detailsLabel_->setText("过期时间：" + dayText(prizePack_->expiryDate));
    }
    layoutIfNeeded();
}

void QePrizePackTableViewCell::setPackState(int packState) {
    packState_ = packState;
    layoutIfNeeded();
}

// The base class lays out first because the button's place is read from contentView's width.
void QePrizePackTableViewCell::layoutSubviews() {
    uikit::UITableViewCell::layoutSubviews();
    if (packState_ == ClaimedRow) {
        titleLabel_->setFrame(uikit::CGRectMake(77, 10, 150, 20));
        detailsLabel_->setFrame(uikit::CGRectMake(77, 33, 150, 20));
        commentLabel_->setFrame(uikit::CGRectMake(77, 56, 150, 20));
        commentLabel_->setHidden(false);
        actionButton_->setHidden(true);
        return;
    }
    titleLabel_->setFrame(uikit::CGRectMake(77, 13, 150, 20));
    detailsLabel_->setFrame(uikit::CGRectMake(77, 36, 150, 20));
    commentLabel_->setHidden(true);
    // The button stays 10 points from the right edge: at a width of 320 it runs from 260 to 310.
    actionButton_->setFrame(uikit::CGRectMake(contentView()->frame().size.width - 60, 28, 50, 25));
    actionButton_->setHidden(false);
}
