#pragma once

#include <memory>

#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIView.h"

namespace uikit {

// Shows one image. Unlike a plain view it takes no touches until told to, as in UIKit.
class UIImageView : public UIView {
public:
    explicit UIImageView(std::shared_ptr<UIImage> image = nullptr, CGRect frame = {})
        : UIView(frame), image_(std::move(image)) {
        setUserInteractionEnabled(false);
    }

    std::shared_ptr<UIImage> image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }

private:
    std::shared_ptr<UIImage> image_;
};

}  // namespace uikit
