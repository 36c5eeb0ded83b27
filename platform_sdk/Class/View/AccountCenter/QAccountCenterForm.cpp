#include "platform_sdk/Class/View/AccountCenter/QAccountCenterForm.h"

#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIFont.h"

namespace {

constexpr double kRowHeight = 44;
// The first row starts at 35 and rows are 44 high, so the third starts at 35 + 44 + 44 = 123.
constexpr double kThirdRowY = 123;

}  // namespace

std::string QAccountCenterForm::accountText() {
    const QNullableText& name = QUser::shareInstance().name;
    return "账号：" + (isNilOrEmpty(name) ? std::string("未登录") : *name);
}

void QAccountCenterForm::prepareScreen(uikit::UIViewController& screen) {
    QeNavigationViewController::prepareScreen(screen, true);
    screen.view()->setBackgroundColor(QScreenLook::screenBackgroundColor());
}

std::shared_ptr<uikit::UITextField> QAccountCenterForm::addAccountRow(uikit::UIView& root,
                                                                      uikit::UITextFieldDelegate* delegate) {
    const auto row = addRow(root, 35, false);
    const auto field = addField(*row, uikit::CGRectMake(16, 0, root.bounds().size.width - 16, 43), delegate);
    field->setText(accountText());
    field->setPlaceholder(QUser::shareInstance().name.value_or(""));
    field->setEnabled(false);
    field->setBackgroundColor(uikit::UIColor::whiteColor());
    field->setTextColor(QScreenLook::accountTextColor());
    return field;
}

void QAccountCenterForm::releaseFields(std::initializer_list<std::shared_ptr<uikit::UITextField>> fields) {
    // A field can outlive its screen through another shared owner, so its delegate pointer is
    // cleared here. Null entries are skipped, which lets a screen pass fields it never built.
    for (const auto& field : fields) {
        if (field) {
            field->setDelegate(nullptr);
        }
    }
}

std::shared_ptr<uikit::UIImageView> QAccountCenterForm::addRow(uikit::UIView& root, double y,
                                                               bool takesTouches) {
    auto row =
        std::make_shared<uikit::UIImageView>(QScreenLook::stretchable("qel_input_middle", 40, 0),
                                             uikit::CGRectMake(0, y, root.bounds().size.width, kRowHeight));
    row->setUserInteractionEnabled(takesTouches);
    root.addSubview(row);
    return row;
}

std::shared_ptr<uikit::UITextField> QAccountCenterForm::addField(uikit::UIView& row, uikit::CGRect frame,
                                                                 uikit::UITextFieldDelegate* delegate) {
    auto field = std::make_shared<uikit::UITextField>(frame);
    field->setFont(uikit::UIFont::systemFontOfSize(16));
    field->setContentVerticalAlignment(uikit::UIControlContentVerticalAlignment::Center);
    field->setDelegate(delegate);
    row.addSubview(field);
    return field;
}

std::shared_ptr<uikit::UIButton> QAccountCenterForm::addCommitButton(uikit::UIView& root) {
    auto button = QScreenLook::makeOkButton(
        uikit::CGRectMake(10, kThirdRowY + kRowHeight + 25, root.bounds().size.width - 20, 40));
    root.addSubview(button);
    return button;
}

void QAccountCenterForm::alert(const std::string& message) {
    PublicKit::showSimpleAlertWithMessage(message, "提示");
}

void QAccountCenterForm::hideAllLoadingViews(const std::shared_ptr<uikit::UIView>& view) {
    // The call in the condition does the work and repeats until it returns false, so the body
    // stays empty.
    while (uikit::MBProgressHUD::hideHUDForView(view, true)) {
    }
}

void QAccountCenterForm::showContainerBackButton(uikit::UIViewController& screen) {
    // The cast yields null for a missing container or one of another type, and such a screen is
    // left as it is.
    if (auto* container = dynamic_cast<QeNavigationViewController*>(screen.navigationController())) {
        container->setBackButtonHidden(false);
    }
}

void QAccountCenterForm::popAfterDelay(const std::shared_ptr<uikit::UIViewController>& screen,
                                       double seconds) {
    foundation::RunLoop::main().postAfter(seconds, [screen] {
        // The container is looked up when the block runs, not when it is posted, because the
        // screen may have left it during the delay.
        uikit::UINavigationController* container = screen->navigationController();
        if (container != nullptr && container->topViewController() == screen) {
            container->popViewControllerAnimated(true);
        }
    });
}
