#include "platform_sdk/Class/View/AccountCenter/QeAccountViewController.h"

#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "runtime/uikit/UINavigationController.h"

namespace {

// Two rows of 45 fill the table's height of 90 exactly. Scrolling is off, so another row or a
// taller one would be cut off unless the table grows too.
constexpr double kRowHeight = 45;

// A missing phone and an empty one count the same; unbinding stores an empty text.
bool storedPhoneIsEmpty() {
    const auto& phone = QUser::shareInstance().phone;
    return !phone.has_value() || phone->empty();
}

}  // namespace

QeAccountViewController::QeAccountViewController(ScreenMakers makers) : makers_(std::move(makers)) {}

// tableView_ is null when the view never loaded.
QeAccountViewController::~QeAccountViewController() {
    // The table does not own its data source and delegate: it must not call into a gone page.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

void QeAccountViewController::viewDidLoad() {
    const auto root = view();
    const double width = root->bounds().size.width;
    root->setBackgroundColor(QScreenLook::screenBackgroundColor());

    header_ = std::make_shared<uikit::UIView>(uikit::CGRectMake(0, 16, width, 42));
    header_->setBackgroundColor(uikit::UIColor::whiteColor());
    root->addSubview(header_);

    avatar_ = std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage("qel_user"),
                                                   uikit::CGRectMake(15, 2, 39, 39));
    avatar_->setClipsToBounds(true);
    header_->addSubview(avatar_);

    nameLabel_ = std::make_shared<uikit::UILabel>(uikit::CGRectMake(70, 10, 200, 20));
    nameLabel_->setText(QScreenLook::greeting(std::nullopt));
    nameLabel_->setFont(uikit::UIFont::systemFontOfSize(15));
    nameLabel_->setTextColor(QScreenLook::accountTextColor());
    nameLabel_->setBackgroundColor(uikit::UIColor::clearColor());
    header_->addSubview(nameLabel_);

    tableView_ = std::make_shared<uikit::UITableView>(uikit::CGRectMake(0, 80, width, 90));
    tableView_->setScrollEnabled(false);
    // An empty footer: no separator lines of empty rows follow the two rows.
    tableView_->setTableFooterView(std::make_shared<uikit::UIView>());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    root->addSubview(tableView_);
}

void QeAccountViewController::viewWillAppear(bool) {
    // The phone row's text follows a binding or unbinding made on the pushed screen.
    tableView_->reloadData();
}

int QeAccountViewController::tableViewNumberOfRowsInSection(uikit::UITableView&, int) {
    return 2;
}

std::optional<double> QeAccountViewController::tableViewHeightForRowAtIndexPath(uikit::UITableView&,
                                                                                uikit::NSIndexPath) {
    return kRowHeight;
}

std::shared_ptr<uikit::UITableViewCell> QeAccountViewController::tableViewCellForRowAtIndexPath(
    uikit::UITableView& tableView, uikit::NSIndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
    // Both rows share one identifier, so a reused cell may come from the other row. Image and text
    // are therefore set on each pass, in both branches.
    if (!cell) {
        cell = std::make_shared<uikit::UITableViewCell>(uikit::UITableViewCellStyle::Default, "cell");
    }
    cell->textLabel()->setFont(uikit::UIFont::systemFontOfSize(16));
    cell->setAccessoryType(uikit::UITableViewCellAccessoryType::DisclosureIndicator);
    if (indexPath.row == 0) {
        cell->imageView()->setImage(PublicKit::setLocaImage("qel_icon_lock"));
        cell->textLabel()->setText("修改密码");
    } else {
        cell->imageView()->setImage(PublicKit::setLocaImage("qel_icon_phone"));
        cell->textLabel()->setText(storedPhoneIsEmpty() ? "绑定手机" : "解绑手机");
    }
    return cell;
}

void QeAccountViewController::tableViewDidSelectRowAtIndexPath(uikit::UITableView& tableView,
                                                               uikit::NSIndexPath indexPath) {
    std::shared_ptr<uikit::UIViewController> next;
    if (indexPath.row == 0 && makers_.changePassword) {
        next = makers_.changePassword();
    } else if (indexPath.row == 1 && makers_.bindingPhone) {
        // The same test picks the row's text, so a row reading 绑定手机 opens the screen in binding
        // mode and 解绑手机 in unbinding mode.
        next = makers_.bindingPhone(storedPhoneIsEmpty());
    }
    // The page is a child of the account centre: the container is found up the parents.
    uikit::UINavigationController* container = nullptr;
    // Starts at the page itself and stops at the first controller that has a container.
    for (uikit::UIViewController* c = this; c != nullptr && container == nullptr;
         c = c->parentViewController()) {
        container = c->navigationController();
    }
    // With an empty maker or no container nothing is pushed, but the row is still deselected
    // below.
    if (next && container != nullptr) {
        container->pushViewController(next, true);
    }
    tableView.deselectRowAtIndexPath(indexPath, true);
}
