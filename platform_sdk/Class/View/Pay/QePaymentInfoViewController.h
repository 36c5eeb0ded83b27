#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/API/HttpDelegate.h"
#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIPickerView.h"
#include "runtime/uikit/UITextField.h"
#include "runtime/uikit/UITextFieldDelegate.h"
#include "runtime/uikit/UIViewController.h"

// The prepaid phone card form: face value (when the game fixed the amount), card number and
// password go to the platform as one order; its HTTP reply is the whole result of the payment.
// The card number and password are sent only inside the encrypted order and never logged.
// The face value is chosen on a picker, the face field's input view, and taken with "确定" on the
// bar above it (the field's input accessory); turning the picker alone changes nothing.
class QePaymentInfoViewController : public uikit::UIViewController,
                                    public uikit::UITextFieldDelegate,
                                    public uikit::UIPickerViewDataSource,
                                    public uikit::UIPickerViewDelegate,
                                    public HttpDelegate {
public:
    enum CardType { MobileCard = 0, UnicomCard = 1, TelecomCard = 2 };
    enum RequestType { CardServiceRequest = 19, FixedCardRequest = 20, FreeCardRequest = 21 };

    QePaymentInfoViewController(int cardType, QNullableText customId)
        : cardType_(cardType), customId_(std::move(customId)) {}
    ~QePaymentInfoViewController() override;

    std::string className() const override { return "QePaymentInfoViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    int cardType() const { return cardType_; }
    int cardMoney() const { return cardMoney_; }
    std::shared_ptr<uikit::UILabel> cardLabel() const { return cardLabel_; }
    std::shared_ptr<uikit::UITextField> faceValueField() const { return faceValueField_; }
    std::shared_ptr<uikit::UITextField> cardNumberField() const { return cardNumberField_; }
    std::shared_ptr<uikit::UITextField> cardPasswordField() const { return cardPasswordField_; }
    std::shared_ptr<uikit::UIButton> confirmButton() const { return confirmButton_; }

    void doneBtnAction();
    void confirmBtnAction();

    bool textFieldShouldBeginEditing(uikit::UITextField& textField) override;
    bool textFieldShouldEndEditing(uikit::UITextField& textField) override;
    void textFieldDidEndEditing(uikit::UITextField& textField) override;
    bool textFieldShouldReturn(uikit::UITextField& textField) override;
    bool textFieldShouldChangeCharactersInRange(uikit::UITextField& textField, uikit::NSRange range,
                                                const std::string& replacement) override;

    int numberOfComponentsInPickerView(uikit::UIPickerView& pickerView) override { return 1; }
    int pickerViewNumberOfRowsInComponent(uikit::UIPickerView& pickerView, int component) override;
    std::optional<std::string> pickerViewTitleForRowForComponent(uikit::UIPickerView& pickerView, int row,
                                                                 int component) override;

    void httpRequestDataDidRequestWithData(const HttpRequestIdentifier& request,
                                           const foundation::Value& data, int type,
                                           const QNullableText& identifier) override;
    void httpRequestDidFailedWithMessage(const HttpRequestIdentifier& request, const std::string& message,
                                         int type, const HttpRequestIdentifier& requestIdentifier) override;

    static std::string cardName(int cardType);
    static std::vector<std::string> faceValuesForCard(int cardType);
    static std::string operatorCode(int cardType, bool cardService);

private:
    std::shared_ptr<uikit::UITextField> makeField(uikit::UIView& panel, double y,
                                                  const std::string& placeholder);
    // The face field's input view and accessory bar [flexible space, "确定"].
    void attachFacePicker(double width);
    void shiftView(double dy);
    // Once per editing, however it ends: a forced end skips the should-end question.
    void restorePasswordShift(uikit::UITextField& textField);

    int cardType_;
    QNullableText customId_;
    int cardMoney_ = 0;
    bool passwordShifted_ = false;
    std::vector<std::string> faceValues_;
    std::shared_ptr<uikit::UILabel> userNameLabel_;
    std::shared_ptr<uikit::UILabel> amountLabel_;
    std::shared_ptr<uikit::UILabel> cardLabel_;
    std::shared_ptr<uikit::UITextField> faceValueField_;
    std::shared_ptr<uikit::UITextField> cardNumberField_;
    std::shared_ptr<uikit::UITextField> cardPasswordField_;
    std::shared_ptr<uikit::UIButton> confirmButton_;
    // Also the face field's input view, which keeps it.
    std::shared_ptr<uikit::UIPickerView> faceValuePicker_;
};
