#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImageView.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UIView.h"

// The login dialogs' common view: a full-screen clear view with the 284 x 275 panel centred in
// it, the logo on the panel, the keyboard roll-up that keeps the edited field above the
// keyboard, and the builders of the rows and buttons every dialog shares. Each dialog button
// calls buttonClicked, which the subclass hands to its delegate; the controller acts on the tag.
class QLoginBaseView : public uikit::UIView, public uikit::UITextFieldDelegate {
public:
    explicit QLoginBaseView(uikit::CGRect frame = {});
    ~QLoginBaseView() override;

    // The panel's designed size; the "qel_bg" image has it.
    static constexpr double panelWidth = 284;
    static constexpr double panelHeight = 275;

    const std::shared_ptr<uikit::UIImageView>& mainView() const { return mainView_; }
    const std::shared_ptr<uikit::UIImageView>& logoView() const { return logoView_; }
    const std::shared_ptr<uikit::UITextField>& activeTextField() const { return activeTextField_; }
    bool isPresenting() const { return isPresenting_; }

    void layoutSubviews() override;

    // Full screen for the status bar's orientation: the screen's bounds, turned for landscape
    // before iOS 8 (whose screen stays portrait); any other value leaves the frame.
    void onDeviceOrientationChange();
    void onKeyBoardWillShow(const foundation::Value& userInfo);
    void onKeyBoardWillHidden();

    void textFieldDidBeginEditing(uikit::UITextField& textField) override;
    void textFieldDidEndEditing(uikit::UITextField& textField) override;
    bool textFieldShouldReturn(uikit::UITextField& textField) override;

protected:
    struct InputRow {
        std::shared_ptr<uikit::UIImageView> row;
        std::shared_ptr<uikit::UILabel> caption;
        std::shared_ptr<uikit::UITextField> field;
    };

    // A "qel_input" row on the panel with a caption and a field whose delegate is this view.
    InputRow makeInputRow(uikit::CGRect rowFrame, const std::string& caption, double captionWidth,
                          uikit::CGRect fieldFrame);
    // 120 x 35 buttons on the panel sending buttonClicked.
    std::shared_ptr<uikit::UIButton> makeGrayButton(const std::string& title, int tag, uikit::CGPoint origin);
    std::shared_ptr<uikit::UIButton> makeOrangeButton(const std::string& title, int tag,
                                                      uikit::CGPoint origin);
    // A text link or check box on the panel sending buttonClicked.
    std::shared_ptr<uikit::UIButton> makePanelButton(uikit::CGRect frame, int tag);
    // A text link: light grey, turning yellow while pressed.
    std::shared_ptr<uikit::UIButton> makeLinkButton(uikit::CGRect frame, int tag, const std::string& title);
    // The panel's size as its image gives it (the designed size when the image is missing).
    uikit::CGSize panelSize() const;

    virtual void buttonClicked(uikit::UIButton& button) {}

    // The check-box image for the state.
    static std::shared_ptr<uikit::UIImage> checkBoxImage(bool checked);

private:
    std::shared_ptr<uikit::UIButton> makeDialogButton(const std::string& title, int tag,
                                                      uikit::CGPoint origin, const std::string& imagePrefix,
                                                      uikit::UIColor titleColor);

    std::shared_ptr<uikit::UIImageView> mainView_;
    std::shared_ptr<uikit::UIImageView> logoView_;
    std::shared_ptr<uikit::UITextField> activeTextField_;
    bool isPresenting_ = false;
    std::vector<std::weak_ptr<uikit::UITextField>> fields_;
};
