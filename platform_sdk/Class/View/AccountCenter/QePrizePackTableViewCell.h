/*
 * Declares the table cell that shows one gift pack. The pack and the kind of row are stored apart,
 * and the cell does not derive one from the other; the owner of the table supplies both and puts
 * its own action on the button.
 */
#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/View/AccountCenter/QePrizePack.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UITableViewCell.h"

// A row of the gift-pack lists: the pack's icon, name and code or end date, and on a claimable
// row the "领取" button.
class QePrizePackTableViewCell : public uikit::UITableViewCell {
public:
    // These values are not those of QePrizePack::State: 1 is ClaimedRow here but StateClaimable
    // there, so a pack's state must be translated before it goes to setPackState.
    enum PackState { ClaimableRow = 0, ClaimedRow = 1 };

    static constexpr const char* reuseIdentifier = "cell";

    QePrizePackTableViewCell(uikit::UITableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<QePrizePack>& prizePack() const { return prizePack_; }
    void setPrizePack(std::shared_ptr<QePrizePack> prizePack);
    int packState() const { return packState_; }
    void setPackState(int packState);
    const std::shared_ptr<uikit::UIButton>& actionButton() const { return actionButton_; }

    const std::shared_ptr<uikit::UIImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<uikit::UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<uikit::UILabel>& detailsLabel() const { return detailsLabel_; }
    const std::shared_ptr<uikit::UILabel>& commentLabel() const { return commentLabel_; }

    void layoutSubviews() override;

    // The "领取" button of the rows and of the beginner-card header.
    static std::shared_ptr<uikit::UIButton> makeReceiveButton();

private:
    std::shared_ptr<QePrizePack> prizePack_;
    int packState_ = ClaimableRow;
    std::shared_ptr<uikit::UIImageView> iconView_;
    // The labels and the button are created by these initializers, so they exist when the
    // constructor's body styles them and adds them to the content view.
    std::shared_ptr<uikit::UILabel> titleLabel_ = std::make_shared<uikit::UILabel>();
    std::shared_ptr<uikit::UILabel> detailsLabel_ = std::make_shared<uikit::UILabel>();
    std::shared_ptr<uikit::UILabel> commentLabel_ = std::make_shared<uikit::UILabel>();
    std::shared_ptr<uikit::UIButton> actionButton_ = makeReceiveButton();
};
