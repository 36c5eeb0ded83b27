/*
 * Declares a screen that is its own text field delegate and gets its successor through a function,
 * so it needs no knowledge of the payment-way screen's type. The controls are created in
 * viewDidLoad; until then their accessors return null. The action methods are public and can be
 * called directly as well as by the controls.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIGestureRecognizer.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UITextFieldDelegate.h"
#include "runtime/uikit/UIViewController.h"

// The first recharge screen when the game gives no amount: ten amounts to pick or whole yuan to
// type. Confirming stores the amount in the session and pushes the payment-way screen made by
// the maker given (the facade's factory).
class QePaymentAmountViewController : public uikit::UIViewController, public uikit::UITextFieldDelegate {
public:
    using NextScreenMaker =
        std::function<std::shared_ptr<uikit::UIViewController>(const QNullableText& customId)>;

    // Button i shows amounts[i]. The length must match amountButtons_, and the panel has room for
    // two rows of five.
    static constexpr std::array<int, 10> amounts{10, 20, 30, 50, 100, 200, 500, 1000, 2000, 5000};
    // Points the view moves up when editing begins and back down when it ends.
    static constexpr double keyboardShift = 44;

    // With no maker given, confirming still stores the amount but pushes nothing.
    explicit QePaymentAmountViewController(QNullableText customId, NextScreenMaker makeNextScreen = {})
        : customId_(std::move(customId)), makeNextScreen_(std::move(makeNextScreen)) {}
    ~QePaymentAmountViewController() override;

    std::string className() const override { return "QePaymentAmountViewController"; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    const QNullableText& customId() const { return customId_; }
    std::shared_ptr<uikit::UITextField> amountTextField() const { return amountTextField_; }
    // An index of 10 or more throws std::out_of_range.
    std::shared_ptr<uikit::UIButton> amountButton(std::size_t index) const {
        return amountButtons_.at(index);
    }
    std::shared_ptr<uikit::UIButton> confirmButton() const { return confirmButton_; }
    std::shared_ptr<uikit::UILabel> userNameLabel() const { return userNameLabel_; }
    std::shared_ptr<uikit::UILabel> tipsLabel() const { return tipsLabel_; }
    // True exactly while the view is shifted for editing.
    bool hasTapRecognizer() const { return tapRecognizer_ != nullptr; }

    void amountSelectBtnAction(uikit::UIButton& button);
    void confirmBtnAction();
    void tapGestureHandler();

    bool textFieldShouldBeginEditing(uikit::UITextField& textField) override;
    bool textFieldShouldEndEditing(uikit::UITextField& textField) override;
    void textFieldDidEndEditing(uikit::UITextField& textField) override;
    bool textFieldShouldReturn(uikit::UITextField& textField) override;
    // Filters keystrokes only; the whole text is judged on confirming.
    bool textFieldShouldChangeCharactersInRange(uikit::UITextField& textField, uikit::NSRange range,
                                                const std::string& replacement) override;

    static constexpr const char* noAmountMessage = "请选择或输入金额";

private:
    void buildHeader(uikit::UIView& root);
    void buildAmountPanel(uikit::UIView& root);
    void buildFooter(uikit::UIView& root);
    void shiftView(double dy);
    // Once per editing, however the editing ends: a forced end skips the should-end question.
    void restoreAfterEditing();

    // When set, the greeting is left empty. It is handed on to the next screen's maker.
    QNullableText customId_;
    NextScreenMaker makeNextScreen_;
    std::shared_ptr<uikit::UILabel> userNameLabel_;
    std::shared_ptr<uikit::UITextField> amountTextField_;
    std::array<std::shared_ptr<uikit::UIButton>, 10> amountButtons_;
    std::shared_ptr<uikit::UIButton> confirmButton_;
    std::shared_ptr<uikit::UILabel> tipsLabel_;
    // Non-null from the start of an editing to its end, which makes it the guard against shifting
    // or restoring twice.
    std::shared_ptr<uikit::UITapGestureRecognizer> tapRecognizer_;
};
