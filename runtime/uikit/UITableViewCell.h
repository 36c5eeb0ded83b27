/*
 * Builds a row's fixed view tree, with the image view and the label inside a content view, and
 * keeps the row's display settings beside it. Layout resizes only the content view to the cell's
 * bounds; the image and label frames are left to whoever fills the cell. The accessory and
 * selection styles are just stored.
 */
#pragma once

#include <memory>
#include <string>

#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

enum class UITableViewCellStyle { Default };
enum class UITableViewCellAccessoryType { None, DisclosureIndicator };
enum class UITableViewCellSelectionStyle { None, Blue, Gray };

// One row: a content view holding an image and a text label.
class UITableViewCell : public UIView {
public:
    UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
        : reuseIdentifier_(std::move(reuseIdentifier)) {
        // The three views already exist here, because member initialisers run before the
        // constructor's body.
        addSubview(contentView_);
        contentView_->addSubview(imageView_);
        contentView_->addSubview(textLabel_);
    }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // The view getters hand out const references to the pointers: a caller can change the views
    // but can't put others in their place.
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<UILabel>& textLabel() const { return textLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type) { accessoryType_ = type; }
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }

    // The content view fills the cell.
    void layoutSubviews() override { contentView_->setFrame(bounds()); }

private:
    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_ = std::make_shared<UIView>();
    std::shared_ptr<UIImageView> imageView_ = std::make_shared<UIImageView>();
    std::shared_ptr<UILabel> textLabel_ = std::make_shared<UILabel>();
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    // A cell counts as selectable in blue until told otherwise.
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Blue;
};

}  // namespace uikit
