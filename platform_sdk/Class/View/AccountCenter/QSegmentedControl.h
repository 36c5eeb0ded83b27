#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIView.h"

// The SDK's own tab bar: a row of equal-width buttons, one point apart, that reports a change of
// the selected segment as a value-changed event. Tapping the selected segment again reports
// nothing; a screen that reloads on such a tap listens with addReselectAction.
class QSegmentedControl : public uikit::UIView {
public:
    // A segment shows a title or, when given one, an image.
    using Item = std::variant<std::string, std::shared_ptr<uikit::UIImage>>;
    using Action = std::function<void(QSegmentedControl&)>;

    // UIControlEventValueChanged, the event the control sends its targets.
    static constexpr unsigned kValueChangedEvent = 4096;

    // initWithFrame: the defaults and no segments: such a control keeps this frame for good.
    explicit QSegmentedControl(uikit::CGRect frame = {});
    // initWithItems: one segment per item, the first selected.
    static std::shared_ptr<QSegmentedControl> withItems(const std::vector<Item>& items);

    void setFrame(uikit::CGRect frame) override;

    int numberOfSegments() const { return numberOfSegments_; }
    int selectedIndex() const { return selectedIndex_; }
    // An index outside the segments gives every segment the unselected look and keeps the index.
    void setSelectedIndex(int index);
    // The segment's button, or null outside the segments.
    std::shared_ptr<uikit::UIButton> buttonAtIndex(int index) const;

    void setTitleForSegmentAtIndex(const std::string& title, int index);
    // A null image is ignored.
    void setImageForSegmentAtIndex(std::shared_ptr<uikit::UIImage> image, int index);
    // Kept from the peer's interface; inserting segments later is not supported.
    void insertSegmentWithImage(std::shared_ptr<uikit::UIImage>, int) {}

    uikit::UIColor bgColor() const { return bgColor_; }
    void setBgColor(uikit::UIColor color) { bgColor_ = color; }
    uikit::UIColor selectedColor() const { return selectedColor_; }
    void setSelectedColor(uikit::UIColor color) { selectedColor_ = color; }
    uikit::UIColor titleColor() const { return titleColor_; }
    void setTitleColor(uikit::UIColor color) { titleColor_ = color; }
    uikit::UIColor selectedTitleColor() const { return selectedTitleColor_; }
    void setSelectedTitleColor(uikit::UIColor color) { selectedTitleColor_ = color; }
    bool showRoundBorder() const { return showRoundBorder_; }
    void setShowRoundBorder(bool show);

    // Targets of the value-changed event, run in the order added.
    void addValueChangedAction(Action action) { valueChangedActions_.push_back(std::move(action)); }
    // Run when the selected segment is tapped again.
    void addReselectAction(Action action) { reselectActions_.push_back(std::move(action)); }
    // As a control does for a screen that changed the selection itself: the value-changed bit
    // runs the value-changed actions; the control has targets for no other event.
    void sendActionsForControlEvents(unsigned events);

    // The looks of one segment; a view that is not exactly a plain button is left alone.
    void setSelectedUI(uikit::UIView* view) const;
    void cancelSelectedUI(uikit::UIView* view) const;

private:
    void initializeUI();
    void initializeWithItems(const std::vector<Item>& items);
    std::shared_ptr<uikit::UIButton> makeSegmentButton(int index);
    void watchButton(uikit::UIButton& button);
    void buttonPressedDown(const uikit::UIButton& button);

    std::vector<std::shared_ptr<uikit::UIButton>> buttons_;
    uikit::UIColor bgColor_;
    uikit::UIColor selectedColor_;
    bool showRoundBorder_ = false;
    uikit::UIColor titleColor_;
    uikit::UIColor selectedTitleColor_;
    int numberOfSegments_ = 0;
    int selectedIndex_ = 0;
    std::vector<Action> valueChangedActions_;
    std::vector<Action> reselectActions_;
};
