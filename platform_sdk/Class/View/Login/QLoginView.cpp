#include "platform_sdk/Class/View/Login/QLoginView.h"

#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/uikit/UIViewAnimation.h"

namespace {

// The list has the account row's x and width, and its top lies 2 points above the row's bottom
// edge (60 + 42 = 102).
constexpr double listX = 15;
constexpr double listY = 100;
constexpr double listWidth = 253;

}  // namespace

QLoginView::QLoginView(uikit::CGRect frame) : QLoginBaseView(frame) {
    InputRow name =
        makeInputRow(uikit::CGRectMake(15, 60, 253, 42), "帐号", 34, uikit::CGRectMake(50, 6, 160, 30));
    name.caption->setFont(uikit::UIFont::systemFontOfSize(14));
    userNameField_ = name.field;
    userNameField_->setPlaceholder("请输入帐号");
    userListButton_ = std::make_shared<uikit::UIButton>(uikit::CGRectMake(210, 2, 38, 38));
    userListButton_->setTag(UserListTag);
    userListButton_->setImage(PublicKit::setLocaImage("qel_pulldown"), uikit::UIControlState::Normal);
    userListButton_->addTouchUpInsideAction([this](uikit::UIButton& pressed) { buttonClicked(pressed); });
    name.row->addSubview(userListButton_);

    InputRow password =
        makeInputRow(uikit::CGRectMake(15, 110, 253, 42), "密码", 34, uikit::CGRectMake(50, 6, 203, 30));
    password.caption->setFont(uikit::UIFont::systemFontOfSize(14));
    passwordField_ = password.field;
    passwordField_->setPlaceholder("请输入密码");
    passwordField_->setSecureTextEntry(true);

    rememberButton_ = makeLinkButton(uikit::CGRectMake(15, 160, 86, 18), RememberTag, "记住密码");
    rememberButton_->setImageEdgeInsets(uikit::UIEdgeInsets{0, 0, 0, 68});
    setChecksRememberButton(true);
    makeLinkButton(uikit::CGRectMake(196, 160, 76, 18), ForgetTag, "忘记密码");

    makeGrayButton("一键注册", RegisterTag, uikit::CGPointMake(15, 210));
    makeOrangeButton("快速登录", LoginTag, uikit::CGPointMake(150, 210));

    userListView_ = std::make_shared<uikit::UITableView>(uikit::CGRectMake(listX, listY, listWidth, 0));
    userListView_->setBackgroundColor(uikit::UIColor::whiteColor());
    userListView_->layer().borderWidth = 1;
    userListView_->layer().borderColor = uikit::UIColor{91.0 / 255, 91.0 / 255, 91.0 / 255, 1};
    userListView_->layer().cornerRadius = 5;
    userListView_->setClipsToBounds(true);
    mainView()->addSubview(userListView_);
}

void QLoginView::layoutSubviews() {
    QLoginBaseView::layoutSubviews();
    // The pointer is null until near the constructor's end, so a layout before then has no list to
    // fold.
    if (userListView_) {
        userListView_->setFrame(uikit::CGRectMake(listX, listY, listWidth, 0));
    }
}

void QLoginView::setOpensUserList(bool opens, double height) {
    uikit::UIViewAnimation::animateWithDuration(0.3, [this, opens, height] {
        // 3.14 radians is just under half a turn. The height counts only when opening; closing
        // sets 0 whatever is passed.
        userListButton_->setImageViewTransformAngle(opens ? -3.14 : 0);
        userListView_->setFrame(uikit::CGRectMake(listX, listY, listWidth, opens ? height : 0));
    });
}

void QLoginView::setChecksRememberButton(bool checks) {
    rememberButton_->setImage(checkBoxImage(checks), uikit::UIControlState::Normal);
}

void QLoginView::fillTextfieldWithUserName(const std::string& userName, const std::string& password) {
    userNameField_->setText(userName);
    passwordField_->setText(password);
}

void QLoginView::buttonClicked(uikit::UIButton& button) {
    if (delegate_ != nullptr) {
        delegate_->loginViewButtonClicked(*this, button);
    }
}
