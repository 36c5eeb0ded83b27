/*
 * Builds a row of buttons and keeps their looks, the selected index and two lists of actions in
 * step. withItems creates the buttons, and setFrame then has to be called to give them their
 * places. A tap goes from the button's action to buttonPressedDown, which either runs the reselect
 * actions or moves the selection and runs the value-changed actions. A call to setSelectedIndex
 * from code only repaints; the caller sends the event itself if the listeners should hear of it.
 */
#include "platform_sdk/Class/View/AccountCenter/QSegmentedControl.h"

#include <typeinfo>

namespace {

constexpr uikit::UIColor kWhite{1, 1, 1, 1};
constexpr uikit::UIColor kGrey130{130 / 255.0, 130 / 255.0, 130 / 255.0, 1};
// Shows through the one-point gaps between the segments.
constexpr uikit::UIColor kGapColor{72 / 255.0, 76 / 255.0, 79 / 255.0, 1};
// The first look of segments built from items, until the selection first changes.
constexpr uikit::UIColor kFirstLook{244 / 255.0, 244 / 255.0, 244 / 255.0, 1};

// The exact type is compared, so a subclass of UIButton fails as well as a null view. The casts in
// setSelectedUI and cancelSelectedUI rely on this check.
bool isPlainButton(const uikit::UIView* view) {
    return view != nullptr && typeid(*view) == typeid(uikit::UIButton);
}

}  // namespace

QSegmentedControl::QSegmentedControl(uikit::CGRect frame)
    : UIView(frame),
      bgColor_(kWhite),
      selectedColor_(kGrey130),
      titleColor_(kGrey130),
      selectedTitleColor_(kWhite) {
    setBackgroundColor(kGapColor);
    // Clips the square buttons to the rounded corners that setShowRoundBorder may set.
    layer().masksToBounds = true;
    initializeUI();
}

std::shared_ptr<QSegmentedControl> QSegmentedControl::withItems(const std::vector<Item>& items) {
    auto control = std::make_shared<QSegmentedControl>();
    // The count comes first because initializeWithItems loops over it. The buttons are made here
    // and not in the constructor because watchButton needs weak_from_this, which is empty until a
    // shared pointer owns the control.
    control->numberOfSegments_ = static_cast<int>(items.size());
    control->buttons_.reserve(items.size());
    control->initializeWithItems(items);
    return control;
}

std::shared_ptr<uikit::UIButton> QSegmentedControl::makeSegmentButton(int index) {
    auto button = std::make_shared<uikit::UIButton>();
    if (index == selectedIndex_) {
        setSelectedUI(button.get());
    } else {
        cancelSelectedUI(button.get());
    }
    // The tag carries the segment's index; buttonPressedDown has no other way to tell which
    // segment was tapped.
    button->setTag(index);
    button->setTitleFont(uikit::UIFont::systemFontOfSize(15));
    return button;
}

void QSegmentedControl::initializeUI() {
    for (int i = 0; i < numberOfSegments_; ++i) {
        auto button = makeSegmentButton(i);
        button->setTitle("item" + std::to_string(i), uikit::UIControlState::Normal);
        watchButton(*button);
        buttons_.push_back(button);
        addSubview(button);
    }
}

void QSegmentedControl::initializeWithItems(const std::vector<Item>& items) {
    for (int i = 0; i < numberOfSegments_; ++i) {
        auto button = makeSegmentButton(i);
        const Item& item = items[static_cast<std::size_t>(i)];
        if (const auto* image = std::get_if<std::shared_ptr<uikit::UIImage>>(&item)) {
            button->setImage(*image, uikit::UIControlState::Normal);
        } else {
            button->setTitle(std::get<std::string>(item), uikit::UIControlState::Normal);
        }
        // Replaces only the background chosen by makeSegmentButton; the title colours stay.
        button->setBackgroundColor(kFirstLook);
        watchButton(*button);
        buttons_.push_back(button);
        addSubview(button);
    }
}

void QSegmentedControl::watchButton(uikit::UIButton& button) {
    // A caller may keep a segment's button past the control: a tap then reaches no one.
    std::weak_ptr<UIView> weakSelf = weak_from_this();
    button.addTouchUpInsideAction([weakSelf](uikit::UIButton& pressed) {
        if (const auto self = std::static_pointer_cast<QSegmentedControl>(weakSelf.lock())) {
            self->buttonPressedDown(pressed);
        }
    });
}

void QSegmentedControl::setFrame(uikit::CGRect frame) {
    // Without segments the division below would be by zero, so the call is dropped before the base
    // class sees the new frame.
    if (numberOfSegments_ == 0) {
        return;
    }
    UIView::setFrame(frame);
    const double width = frame.size.width / numberOfSegments_;
    for (int i = 0; i < numberOfSegments_ && i < static_cast<int>(buttons_.size()); ++i) {
        // The last segment has no gap after it. A width of 300 with three segments gives steps of
        // 100: the buttons start at 0, 100 and 200 and are 99, 99 and 100 wide.
        const bool last = i == numberOfSegments_ - 1;
        buttons_[static_cast<std::size_t>(i)]->setFrame(
            uikit::CGRect{{width * i, 0}, {last ? width : width - 1, frame.size.height}});
    }
}

void QSegmentedControl::setSelectedIndex(int index) {
    if (buttons_.empty() || numberOfSegments_ == 0) {
        return;
    }
    // Every button is repainted, even when the index stays the same. The colour setters only store
    // their values, so calling this with the current index is how new colours reach existing
    // segments.
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        if (i == index) {
            selectedIndex_ = index;
            setSelectedUI(buttons_[static_cast<std::size_t>(i)].get());
        } else {
            cancelSelectedUI(buttons_[static_cast<std::size_t>(i)].get());
        }
    }
}

std::shared_ptr<uikit::UIButton> QSegmentedControl::buttonAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) {
        return nullptr;
    }
    return buttons_[static_cast<std::size_t>(index)];
}

void QSegmentedControl::setTitleForSegmentAtIndex(const std::string& title, int index) {
    if (const auto button = buttonAtIndex(index)) {
        button->setTitle(title, uikit::UIControlState::Normal);
    }
}

void QSegmentedControl::setImageForSegmentAtIndex(std::shared_ptr<uikit::UIImage> image, int index) {
    if (image == nullptr) {
        return;
    }
    if (const auto button = buttonAtIndex(index)) {
        button->setImage(std::move(image), uikit::UIControlState::Normal);
    }
}

void QSegmentedControl::setShowRoundBorder(bool show) {
    showRoundBorder_ = show;
    if (show) {
        layer().cornerRadius = 3;
        layer().borderWidth = 1;
        // The border takes the selected colour as it is now; a later setSelectedColor does not
        // change it, so set the colour first.
        layer().borderColor = selectedColor_;
    }
}

void QSegmentedControl::setSelectedUI(uikit::UIView* view) const {
    if (!isPlainButton(view)) {
        return;
    }
    auto* button = static_cast<uikit::UIButton*>(view);
    button->setTitleColor(selectedTitleColor_, uikit::UIControlState::Normal);
    button->setBackgroundColor(selectedColor_);
}

void QSegmentedControl::cancelSelectedUI(uikit::UIView* view) const {
    if (!isPlainButton(view)) {
        return;
    }
    auto* button = static_cast<uikit::UIButton*>(view);
    button->setTitleColor(titleColor_, uikit::UIControlState::Normal);
    button->setBackgroundColor(bgColor_);
}

void QSegmentedControl::buttonPressedDown(const uikit::UIButton& button) {
    if (button.tag() == selectedIndex_) {
        // Copies: an action may replace the list it runs from.
        const auto actions = reselectActions_;
        for (const auto& action : actions) {
            action(*this);
        }
        return;
    }
    // The selection moves before the event goes out, so the actions already read the new index
    // from the control.
    setSelectedIndex(button.tag());
    sendActionsForControlEvents(kValueChangedEvent);
}

void QSegmentedControl::sendActionsForControlEvents(unsigned events) {
    // The mask is tested by bit: 4096 alone or combined with other events runs the actions, while
    // 64 runs none.
    if ((events & kValueChangedEvent) == 0) {
        return;
    }
    // Copies: an action may replace the list it runs from.
    const auto actions = valueChangedActions_;
    for (const auto& action : actions) {
        action(*this);
    }
}
