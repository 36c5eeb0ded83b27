#pragma once

#include <algorithm>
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

    // The content view fills the cell. In it, the default style's image sits at the left margin,
    // centred and as large as its image, and the text label takes the rest of the row.
    void layoutSubviews() override {
        constexpr double kMargin = 15;
        const CGSize size = bounds().size;
        contentView_->setFrame(bounds());
        double textX = kMargin;
        if (const auto image = imageView_->image()) {
            const CGSize imageSize = image->size();
            imageView_->setFrame(
                CGRectMake(kMargin, (size.height - imageSize.height) / 2, imageSize.width, imageSize.height));
            textX += imageSize.width > 0 ? imageSize.width + kMargin : 0;
        }
        textLabel_->setFrame(CGRectMake(textX, 0, std::max(0.0, size.width - textX - kMargin), size.height));
    }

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
