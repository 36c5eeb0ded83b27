#pragma once

#include <memory>
#include <string>

#include "runtime/uikit/CGGeometry.h"
#include "runtime/uikit/UIEdgeInsets.h"

namespace uikit {

// How an image is turned when drawn (UIImageOrientation); Down is half a turn.
enum class UIImageOrientation { Up, Down, Left, Right };

// An image as far as a headless device knows it: where it came from and the size it was drawn
// to. Nothing is decoded; a redrawn image keeps its source's name.
class UIImage {
public:
    // imageNamed: the path is taken relative to the main bundle's resources; a name without an
    // extension is also looked for as a ".png" file. Nothing when no such file exists, as UIKit
    // answers nil.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);

    UIImage(std::string name, CGSize size) : name_(std::move(name)), size_(size) {}

    // imageWithData: an image from PNG, JPEG or GIF bytes, named after where they came from, with
    // the size its header gives; nothing for other bytes, as UIKit answers nil.
    static std::shared_ptr<UIImage> imageWithData(const std::string& data, const std::string& name);
    // imageWithCGImage:scale:orientation: the same picture at the scale, turned as given.
    static std::shared_ptr<UIImage> imageWithCGImage(const UIImage& image, double scale,
                                                     UIImageOrientation orientation) {
        auto turned = std::make_shared<UIImage>(image);
        turned->scale_ = scale;
        turned->orientation_ = orientation;
        return turned;
    }
    double scale() const { return scale_; }
    UIImageOrientation imageOrientation() const { return orientation_; }

    const std::string& name() const { return name_; }
    CGSize size() const { return size_; }
    // stretchableImageWithLeftCapWidth:topCapHeight: the same image, with its caps kept.
    std::shared_ptr<UIImage> stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const {
        auto image = std::make_shared<UIImage>(*this);
        image->leftCapWidth_ = leftCapWidth;
        image->topCapHeight_ = topCapHeight;
        return image;
    }
    int leftCapWidth() const { return leftCapWidth_; }
    int topCapHeight() const { return topCapHeight_; }
    // resizableImageWithCapInsets: the same image, with the insets it keeps unstretched.
    std::shared_ptr<UIImage> resizableImageWithCapInsets(UIEdgeInsets capInsets) const {
        auto image = std::make_shared<UIImage>(*this);
        image->capInsets_ = capInsets;
        return image;
    }
    UIEdgeInsets capInsets() const { return capInsets_; }
    // UIGraphicsBeginImageContext + drawInRect: a new image of the size.
    std::shared_ptr<UIImage> redrawnToSize(CGSize size) const {
        return std::make_shared<UIImage>(name_, size);
    }

private:
    std::string name_;
    CGSize size_;
    int leftCapWidth_ = 0;
    int topCapHeight_ = 0;
    UIEdgeInsets capInsets_;
    double scale_ = 1;
    UIImageOrientation orientation_ = UIImageOrientation::Up;
};

}  // namespace uikit
