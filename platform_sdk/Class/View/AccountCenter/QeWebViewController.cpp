/*
 * Shows web pages through one of two web views, chosen by the system version. Typed loads build an
 * address, keep it in pageAddress_ and pass it escaped to loadRequest, while ready-made addresses
 * go there directly. The callbacks of both web views meet in loadStarted, loadFinished and
 * loadFailed, which drive the loading overlay. A finished load also compares the reported address
 * with the kept one to decide whether the container's back button shows, so pageAddress_ has to be
 * set before the load begins.
 */
#include "platform_sdk/Class/View/AccountCenter/QeWebViewController.h"

#include <cstdlib>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/API/QUrlText.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "platform_sdk/Class/View/Common/QScreenLook.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIFont.h"

namespace {

// The older web view leaves room for the container's bar and the account centre's tabs.
constexpr double kBarsHeight = 79;

// strtod stops at the first character that can't continue the number, so "8.4.1" gives 8.4 and
// "10.3.1" gives 10.3. Comparing numbers keeps 10 above 9, which comparing the text would not.
// Text without a leading number gives 0 and so selects the older web view.
double systemVersionNumber() {
    return std::strtod(uikit::UIDevice::currentDevice().systemVersion().c_str(), nullptr);
}

}  // namespace

// The web views were given this object as a plain pointer, and they are shared with the view
// hierarchy, so they may outlive it. Clearing the delegates keeps a late callback from reaching a
// destroyed controller.
QeWebViewController::~QeWebViewController() {
    if (webView_) {
        webView_->setDelegate(nullptr);
    }
    if (wkWebView_) {
        wkWebView_->setNavigationDelegate(nullptr);
    }
}

bool QeWebViewController::usesWkWebView() {
    return systemVersionNumber() >= 8;
}

// From iOS 8 nothing is built here, because loadWebByWkWebView makes the web view when a load asks
// for it.
void QeWebViewController::viewDidLoad() {
    if (!usesWkWebView()) {
        loadWebByWebView();
    }
}

void QeWebViewController::loadWebByWebView() {
    uikit::CGRect frame = view()->frame();
    frame.size.height -= kBarsHeight;
    webView_ = std::make_shared<uikit::UIWebView>(frame);
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(this);
    view()->addSubview(webView_);
    watchBackButton();
}

// A new web view starts with an empty history, so stepping back can't lead into pages of an
// earlier load. Asking for view() also creates the view if that hasn't happened yet.
void QeWebViewController::loadWebByWkWebView() {
    if (wkWebView_) {
        // The page replaced tells nothing more.
        wkWebView_->setNavigationDelegate(nullptr);
        wkWebView_->stopLoading();
        wkWebView_->removeFromSuperview();
    }
    wkWebView_ = std::make_shared<uikit::WKWebView>(view()->bounds());
    wkWebView_->setNavigationDelegate(this);
    wkWebView_->setAllowsBackForwardNavigationGestures(true);
    if (systemVersionNumber() >= 9) {
        wkWebView_->setAllowsLinkPreview(true);
    }
    view()->addSubview(wkWebView_);
    watchBackButton();
}

// Joins the parameters unescaped, since loadWebPageWithType escapes the finished address as a
// whole.
std::string QeWebViewController::pageAddressForType(int type, const foundation::Dictionary& params) {
    const QGameData& gameData = QGameData::shareInstance();
    QNullableText base;
    switch (type) {
        case CustomerServicePage:
            base = QelPlatformSettings::current().apiRootUrl + "?ct=onlineservice&ac=question";
            break;
        case ForumPage:
            base = gameData.bbsUrl;
            break;
        case StrategyPage:
            base = gameData.strategyUrl;
            break;
        default:
            base = std::string();
            break;
    }
    // An unset address is logged and then treated as empty; an unknown type is already an empty
    // string here and isn't logged.
    if (!base) {
        foundation::Log::line("地址为空");
        base = std::string();
    }
    std::string address = *base;
    // The customer service base already has a "?", so it continues with "&sdk=yi&version="; a base
    // ending in "/bbs" would continue with "?sdk=yi&version=".
    address += address.find('?') == std::string::npos ? "?" : "&";
    address += std::string("sdk=yi&version=") + HttpManager::sdkVersion;
    for (const auto& [key, value] : params) {
        address += "&" + key + "=" + value.stringValue();
    }
    return address;
}

void QeWebViewController::loadWebPageWithType(int type, const foundation::Dictionary& params) {
    // The forum's address carries the player's sign-on: it is never written to the log.
    pageAddress_ = pageAddressForType(type, params);
    loadRequest(QUrlText::escapeUrl(pageAddress_));
}

// As pageAddress_ isn't touched, loadFinished goes on comparing with the address of the last typed
// load.
void QeWebViewController::loadWebPageWithURL(const std::string& url) {
    loadRequest(url);
}

void QeWebViewController::loadRequest(const std::string& url) {
    if (usesWkWebView()) {
        loadWebByWkWebView();
        wkWebView_->loadRequest(url);
    } else {
        // Asking for the view runs viewDidLoad, which creates webView_. The back button is looked
        // up again afterwards because the container may not have been reachable when the view was
        // first made.
        view();  // the older web view is made with the view
        watchBackButton();
        if (webView_) {
            webView_->loadRequest(url);
        }
    }
}

void QeWebViewController::loadQelUndefineURL() {
    if (usesWkWebView()) {
        loadWebByWkWebView();
        wkWebView_->loadHTMLString("");
    } else {
        view();
        if (webView_) {
            webView_->loadHTMLString("");
        }
    }
    // Added after the web view, so that the label lies above the blank page. It sits one bars'
    // height above the view's centre: a centre at y 284 puts it at 205.
    auto label = std::make_shared<uikit::UILabel>(uikit::CGRectMake(0, 0, 200, 40));
    label->setText("暂无数据!");
    label->setFont(uikit::UIFont::systemFontOfSize(30));
    label->setTextAlignment(uikit::NSTextAlignment::Center);
    label->setTextColor(QScreenLook::lightGrayColor());
    label->setTag(emptyPageLabelTag);
    const uikit::CGPoint centre = view()->center();
    label->setCenter(uikit::CGPoint{centre.x, centre.y - kBarsHeight});
    view()->addSubview(label);
    emptyPageLabel_ = label;
}

void QeWebViewController::webViewDidStartLoad(uikit::UIWebView*) {
    loadStarted();
}

void QeWebViewController::webViewDidFinishLoad(uikit::UIWebView* webView) {
    loadFinished(webView->canGoBack(), webView->requestURL());
}

void QeWebViewController::webViewDidFailLoadWithError(uikit::UIWebView*, const std::string&) {
    loadFailed();
}

void QeWebViewController::webViewDidStartProvisionalNavigation(uikit::WKWebView*) {
    loadStarted();
}

void QeWebViewController::webViewDidFinishNavigation(uikit::WKWebView* webView) {
    loadFinished(webView->canGoBack(), webView->URL());
}

void QeWebViewController::webViewDidFailProvisionalNavigation(uikit::WKWebView*, const std::string&) {
    loadFailed();
}

void QeWebViewController::loadStarted() {
    PublicKit::showBelowViewResponceLoadingView(view(), "正在加载...");
}

// With history present, following a link from the asked page shows the button, and stepping back
// to that page hides it again, even if canGoBack is still true.
void QeWebViewController::loadFinished(bool canGoBack, const std::string& finishedURL) {
    PublicKit::hideLoadingView(view());
    // The web view reports the address it loaded, which is the escaped page address.
    const bool onAskedPage = finishedURL == QUrlText::escapeUrl(pageAddress_);
    if (QeNavigationViewController* navigation = container()) {
        navigation->setBackButtonHidden(!(canGoBack && !onAskedPage));
    }
}

// Leaves the back button as the last finished load set it.
void QeWebViewController::loadFailed() {
    PublicKit::hideLoadingView(view(), 1.0, "请求失败，请检查您的网络！");
}

// The walk starts at this controller itself. A navigation controller of another class fails the
// cast and the search goes on with the parent, so an inner one doesn't hide the container further
// out.
QeNavigationViewController* QeWebViewController::container() const {
    for (const uikit::UIViewController* controller = this; controller != nullptr;
         controller = controller->parentViewController()) {
        if (auto* navigation =
                dynamic_cast<QeNavigationViewController*>(controller->navigationController())) {
            return navigation;
        }
    }
    return nullptr;
}

void QeWebViewController::watchBackButton() {
    QeNavigationViewController* navigation = container();
    if (navigation == nullptr) {
        return;
    }
    const std::shared_ptr<uikit::UIButton> backButton = navigation->backButton();
    // Without this check every load would add another action, and one tap would step back several
    // pages. If the remembered button is gone, lock() gives null, which never equals the existing
    // button, so a new container's button is registered.
    if (!backButton || backButton == watchedBackButton_.lock()) {
        return;
    }
    watchedBackButton_ = backButton;
    std::weak_ptr<uikit::UIViewController> weakSelf = weak_from_this();
    // The button belongs to the container and may outlive this screen, hence the weak reference.
    // The web view is read at the time of the tap, so replacing wkWebView_ needs no new
    // registration.
    backButton->addTouchUpInsideAction([weakSelf](uikit::UIButton&) {
        const auto self = std::static_pointer_cast<QeWebViewController>(weakSelf.lock());
        if (!self) {
            return;
        }
        if (self->wkWebView_) {
            self->wkWebView_->goBack();
        } else if (self->webView_) {
            self->webView_->goBack();
        }
    });
}
