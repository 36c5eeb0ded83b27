#pragma once

namespace cocos2d::extension {

// The platform's side of an edit box (the native text field). This platform has no label of its
// own to show or hide.
class CCEditBoxImpl {
public:
    virtual ~CCEditBoxImpl() = default;
    virtual void setLabelVisible(bool visible) {}
};

}  // namespace cocos2d::extension
