#pragma once

#include <memory>
#include <string>

#include "runtime/foundation/Value.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIViewController.h"
#include "runtime/uikit/UIWebView.h"
#include "runtime/uikit/UIWebViewDelegate.h"
#include "runtime/uikit/WKNavigationDelegate.h"
#include "runtime/uikit/WKWebView.h"

class QeNavigationViewController;

// The account centre's web page: customer service, the forum, the strategy guide and the links
// the server configured. Before iOS 8 one older web view shows every page; from iOS 8 every load
// gets a new web view. The container's back button steps back through the pages and is shown
// only while there is a page to go back to other than the one this screen asked for.
class QeWebViewController : public uikit::UIViewController,
                            public uikit::UIWebViewDelegate,
                            public uikit::WKNavigationDelegate {
public:
    enum PageType { CustomerServicePage = 9, ForumPage = 23, StrategyPage = 24 };

    QeWebViewController() = default;
    ~QeWebViewController() override;

    std::string className() const override { return "QeWebViewController"; }
    void viewDidLoad() override;

    // The page's address: its configured base, the SDK's version, then every parameter in the
    // dictionary's order, stored as the page address and loaded escaped.
    void loadWebPageWithType(int type, const foundation::Dictionary& params = {});
    // Loads the address as given; the page address stays.
    void loadWebPageWithURL(const std::string& url);
    // An empty page under the "暂无数据!" label.
    void loadQelUndefineURL();
    void loadWebByWebView();
    void loadWebByWkWebView();

    // The address a typed load builds, before escaping; an unknown type or a missing base gives
    // the version query alone.
    static std::string pageAddressForType(int type, const foundation::Dictionary& params);

    void webViewDidStartLoad(uikit::UIWebView* webView) override;
    void webViewDidFinishLoad(uikit::UIWebView* webView) override;
    void webViewDidFailLoadWithError(uikit::UIWebView* webView, const std::string& error) override;
    void webViewDidStartProvisionalNavigation(uikit::WKWebView* webView) override;
    void webViewDidFinishNavigation(uikit::WKWebView* webView) override;
    void webViewDidFailProvisionalNavigation(uikit::WKWebView* webView, const std::string& error) override;

    const std::string& pageAddress() const { return pageAddress_; }
    // Before iOS 8; null otherwise.
    const std::shared_ptr<uikit::UIWebView>& webView() const { return webView_; }
    // From iOS 8: the view of the latest load; null before the first.
    const std::shared_ptr<uikit::WKWebView>& wkWebView() const { return wkWebView_; }
    // Once the empty page was shown.
    const std::shared_ptr<uikit::UILabel>& emptyPageLabel() const { return emptyPageLabel_; }

    static constexpr int emptyPageLabelTag = 333;

private:
    static bool usesWkWebView();
    void loadRequest(const std::string& url);
    void loadStarted();
    void loadFinished(bool canGoBack, const std::string& finishedURL);
    void loadFailed();
    // The container the account centre sits in, found through the parents; null when none.
    QeNavigationViewController* container() const;
    // The back button steps back in whichever web view is shown; added once per container.
    void watchBackButton();

    std::string pageAddress_;
    std::shared_ptr<uikit::UIWebView> webView_;
    std::shared_ptr<uikit::WKWebView> wkWebView_;
    std::shared_ptr<uikit::UILabel> emptyPageLabel_;
    std::weak_ptr<uikit::UIButton> watchedBackButton_;
};
