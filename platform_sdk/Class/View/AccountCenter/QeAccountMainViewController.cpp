#include "platform_sdk/Class/View/AccountCenter/QeAccountMainViewController.h"

#include <vector>

#include "platform_sdk/Class/API/QUrlText.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/View/AccountCenter/QeBindingPhoneViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeChangePasswordViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePackViewController.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/uikit/UIViewAnimation.h"

namespace {

// Also the top of the pages below. The two line images are placed by plain numbers at 33 and 34 to
// end at this height, so a change here has to move them too.
constexpr double kTabRowHeight = 35;

enum class TabChild { Account, PrizePacks, WebPage };

// The tabs the centre knows by their menu title; any other title is a link of the menu.
struct KnownTab {
    const char* title;
    const char* screenTitle;
    TabChild child;
    int hitKey;
};

// Titles are compared byte for byte with the menu's. The three web titles appear again in
// loadWebTab, and both places must change together: a title known only here would be loaded there
// by its menu direction.
constexpr KnownTab kKnownTabs[] = {
    {"账户", "账户中心", TabChild::Account, 6},  {"礼包", "游戏礼包", TabChild::PrizePacks, 8},
    {"攻略", "游戏攻略", TabChild::WebPage, 10}, {"论坛", "游戏论坛", TabChild::WebPage, 9},
    {"客服", "联系客服", TabChild::WebPage, 7},
};
// The same key as the 账户 tab's, so a link and the account page are reported under one number.
constexpr int kLinkHitKey = 6;

// The result points into the constant table and stays valid for the whole run; null means the
// title is a link.
const KnownTab* knownTab(const std::string& title) {
    for (const KnownTab& tab : kKnownTabs) {
        if (title == tab.title) {
            return &tab;
        }
    }
    return nullptr;
}

// A field the session lacks joins the parameters as empty text.
std::string textOrEmpty(const QNullableText& text) {
    return text.value_or(std::string());
}

}  // namespace

QeAccountMainViewController::QeAccountMainViewController(unsigned menuIndex) {
    setMenuIndex(menuIndex);
}

QeAccountMainViewController::~QeAccountMainViewController() = default;

std::shared_ptr<QeAccountViewController> QeAccountMainViewController::makeAccountPage() {
    return std::make_shared<QeAccountViewController>(QeAccountViewController::ScreenMakers{
        [] { return std::make_shared<QeChangePasswordViewController>(); },
        [](bool phoneBinding) { return std::make_shared<QeBindingPhoneViewController>(phoneBinding); }});
}

// With an empty menu no index passes, so menuIndex_ keeps its old value. The page does not change
// here: the new index takes effect at the next viewWillAppear.
void QeAccountMainViewController::setMenuIndex(unsigned menuIndex) {
    if (menuIndex < QGameData::shareInstance().menu.size()) {
        menuIndex_ = menuIndex;
    }
}

void QeAccountMainViewController::viewDidLoad() {
    const auto root = view();
    root->setBackgroundColor(uikit::UIColor::whiteColor());
    QeNavigationViewController::prepareScreen(*this, true);
    navigationItem().title = "账户中心";
    const double width = root->frame().size.width;

    std::vector<QSegmentedControl::Item> titles;
    for (const QMenuItem& item : QGameData::shareInstance().menu) {
        titles.emplace_back(item.title);
    }
    segmentControl_ = QSegmentedControl::withItems(titles);
    segmentControl_->setBackgroundColor(uikit::UIColor::whiteColor());
    segmentControl_->setFrame(uikit::CGRectMake(0, 0, width, kTabRowHeight));
    segmentControl_->setBgColor(uikit::UIColor::whiteColor());
    segmentControl_->setSelectedColor(uikit::UIColor::whiteColor());
    segmentControl_->setSelectedTitleColor(QScreenLook::brandColor());
    segmentControl_->setTitleColor(QScreenLook::rgb(130, 130, 130));
    segmentControl_->setSelectedIndex(0);
    std::weak_ptr<uikit::UIViewController> weakSelf = weak_from_this();
    const auto onTab = [weakSelf](QSegmentedControl& control) {
        if (const auto self = weakSelf.lock()) {
            static_cast<QeAccountMainViewController&>(*self).segmentedControlValueChanged(control);
        }
    };
    segmentControl_->addValueChangedAction(onTab);
    // The control stays silent when its selected tab is tapped again; the centre reloads that
    // tab's page then.
    segmentControl_->addReselectAction(onTab);
    root->addSubview(segmentControl_);

    grayLineView_ = std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage("qel_tab_line_gray"),
                                                         uikit::CGRectMake(0, 34, width, 1));
    root->addSubview(grayLineView_);
    const std::size_t tabs = titles.size();
    selectedMarkView_ = std::make_shared<uikit::UIImageView>(
        PublicKit::setLocaImage("qel_tab_line"),
        uikit::CGRectMake(0, 33, tabs == 0 ? 0 : width / static_cast<double>(tabs), 2));
    root->addSubview(selectedMarkView_);

    addChildViewControllers();
}

// The three pages are made once and stay children for the life of the centre; only the chosen
// one's view is put under the tab row, by viewWillAppear or by the transition in showTab.
void QeAccountMainViewController::addChildViewControllers() {
    accountView_ = makeAccountPage();
    prizePackView_ = std::make_shared<QePrizePackViewController>();
    webPageView_ = std::make_shared<QeWebViewController>();
    addChildViewController(accountView_);
    addChildViewController(prizePackView_);
    addChildViewController(webPageView_);
}

void QeAccountMainViewController::viewWillAppear(bool) {
    const auto root = view();
    const uikit::CGRect frame = root->frame();
    for (const auto& child : childViewControllers()) {
        child->view()->setFrame(uikit::CGRectMake(frame.origin.x, kTabRowHeight, frame.size.width,
                                                  frame.size.height - kTabRowHeight));
    }
    const std::vector<QMenuItem>& menu = QGameData::shareInstance().menu;
    if (menuIndex_ >= menu.size()) {
        return;
    }
    const auto first = childForTitle(menu[menuIndex_].title);
    if (currentViewController_ && currentViewController_ != first) {
        currentViewController_->view()->removeFromSuperview();
    }
    currentViewController_ = first;
    root->addSubview(first->view());
    segmentControl_->setSelectedIndex(static_cast<int>(menuIndex_));
    // What the control's value-changed event runs, for the tab of menuIndex even when the menu
    // changed since the tab row was made.
    showTab(menuIndex_);
}

void QeAccountMainViewController::viewDidAppear(bool) {
    if (auto* container = dynamic_cast<QeNavigationViewController*>(navigationController())) {
        container->setBackButtonHidden(true);
    }
}

unsigned QeAccountMainViewController::supportedInterfaceOrientations() {
    // Each orientation n has bit n in the mask, so orientation 1 gives 2. It must agree with the
    // single value accepted below.
    return 1u << 1;  // UIInterfaceOrientationMaskPortrait
}

bool QeAccountMainViewController::shouldAutorotateToInterfaceOrientation(int interfaceOrientation) {
    return interfaceOrientation == 1;  // UIInterfaceOrientationPortrait
}

// A title outside the table goes to the web page, so a new menu item needs no change here as long
// as its direction can be loaded.
std::shared_ptr<uikit::UIViewController> QeAccountMainViewController::childForTitle(
    const std::string& title) const {
    const KnownTab* tab = knownTab(title);
    if (tab == nullptr || tab->child == TabChild::WebPage) {
        return webPageView_;
    }
    return tab->child == TabChild::Account ? std::static_pointer_cast<uikit::UIViewController>(accountView_)
                                           : prizePackView_;
}

void QeAccountMainViewController::segmentedControlValueChanged(QSegmentedControl& segmentedControl) {
    const int selected = segmentedControl.selectedIndex();
    // showTab reads the menu without a check, so the range is tested here. The control may report
    // no selection as a negative index, or a tab that the present menu no longer has.
    if (selected < 0 || static_cast<std::size_t>(selected) >= QGameData::shareInstance().menu.size()) {
        return;
    }
    showTab(static_cast<unsigned>(selected));
}

void QeAccountMainViewController::showTab(unsigned index) {
    uikit::CGRect mark = selectedMarkView_->frame();
    mark.origin.x = mark.size.width * index;
    uikit::UIViewAnimation::animateWithDuration(0.2, [this, mark] { selectedMarkView_->setFrame(mark); });

    const std::shared_ptr<uikit::UIViewController> previous = currentViewController_;
    menuIndex_ = index;
    const QMenuItem item = QGameData::shareInstance().menu[index];
    const KnownTab* tab = knownTab(item.title);
    navigationItem().title = tab != nullptr ? tab->screenTitle : item.title;
    const auto next = childForTitle(item.title);
    if (next == webPageView_) {
        loadWebTab(item.title, item.direction);
    }
    QGameData::shareInstance().hitCountWithEventKey(tab != nullptr ? tab->hitKey : kLinkHitKey);

    if (!previous || next == previous) {
        return;
    }
    transitionFromViewController(previous, next, 0, 0, [] {}, {});
    // The views have changed places once the transition returns; the centre follows at once, so
    // a second change before the run loop turns starts from the page really shown.
    if (next->view()->superview() != nullptr && previous->view()->superview() == nullptr) {
        currentViewController_ = next;
    }
}

// Called only for titles that childForTitle sends to the web page. The three known titles are
// tested first, so their menu direction is ignored; it matters only for links.
void QeAccountMainViewController::loadWebTab(const std::string& title, const std::string& direction) {
    const QGameData& gameData = QGameData::shareInstance();
    const QUser& user = QUser::shareInstance();
    // One seed for u, k and s: nothing renews the session key between them.
    const std::string k = gameData.k().value_or(std::string());
    const std::string s = gameData.s;
    // A text that cannot be encrypted becomes an empty value, and the page is still requested.
    const auto encrypted = [&gameData](const std::string& text) {
        return gameData.encrypt(text).value_or(std::string());
    };
    if (title == "攻略") {
        webPageView_->loadWebPageWithType(QeWebViewController::StrategyPage);
    } else if (title == "论坛") {
        // The forum signs the player on from its address, as its peer asks: name and password
        // ride in it encrypted. Never logged.
        webPageView_->loadWebPageWithType(
            QeWebViewController::ForumPage,
            {{"u", encrypted(textOrEmpty(user.name) + "|" + textOrEmpty(user.password))},
             {"k", k},
             {"s", s}});
    } else if (title == "客服") {
        // A missing uid leaves its place empty but keeps the separator, so the device identifier
        // is still the second field.
        webPageView_->loadWebPageWithType(
            QeWebViewController::CustomerServicePage,
            {{"u", encrypted(textOrEmpty(user.uid) + "|" + PublicKit::deviceUniqueIdentifier())},
             {"k", k},
             {"s", s}});
    } else if (direction == "#") {
        webPageView_->loadQelUndefineURL();
    } else {
        // The direction is menu text, so it is escaped before it is used as an address.
        webPageView_->loadWebPageWithURL(QUrlText::escapeUrl(direction));
    }
}
