#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/uikit/UIColor.h"
#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIView.h"

// The SDK's shared helpers: alerts and overlays, its image bundle, colours, digests, the device
// identifier, random texts and the carrier and network codes of the statistics reports.
class PublicKit {
public:
    // Alerts titled as given with the one button "确定" and no delegate.
    static void showSimpleAlertWithMessage(const std::string& message, const std::string& title);
    static void showLoadingView(const std::shared_ptr<uikit::UIView>& view, const std::string& text);
    // The same overlay, but touches go through to the view below.
    static void showBelowViewResponceLoadingView(const std::shared_ptr<uikit::UIView>& view,
                                                 const std::string& text);
    static void hideLoadingView(const std::shared_ptr<uikit::UIView>& view);
    // Turns the view's overlay into the text alone and hides it after the delay.
    static void hideLoadingView(const std::shared_ptr<uikit::UIView>& view, double afterDelaySeconds,
                                const std::string& text);
    // A text on the key window, margin 10, gone after 1.0 s.
    static void showToast(const std::string& text);

    // "Qel_Image.bundle/<name>"; nothing when the bundle has no such image.
    static std::shared_ptr<uikit::UIImage> setLocaImage(const std::string& name);
    static std::shared_ptr<uikit::UIImage> resizeOriginImage(const std::shared_ptr<uikit::UIImage>& image,
                                                             uikit::CGSize size);
    static uikit::UIColor colorWithHexValue(std::uint32_t rgb, double alpha);

    // Lowercase hex MD5 of the text up to its first NUL.
    static std::string md5(std::string_view text);
    // The advertising identifier, cached in the keychain the first time so it stays the same for
    // the device; "0" before iOS 6, which has none (then nothing is stored).
    static std::string deviceUniqueIdentifier();
    // md5 of the device identifier; "0" before iOS 6.
    static std::string utmaFromIdfa();
    // n characters of "0-9a-z"; "" for n <= 0.
    static std::string randomNumber(int count);
    // Uniform in [a, b]; a when b <= a.
    static int getRandomNumber(int from, int to);
    // Tests make random texts predictable: the source answers a value in [from, to].
    static void setRandomSourceForTesting(std::function<int(int from, int to)> source);

    // "1" China Mobile, "2" China Unicom, "3" China Telecom, "4" anything else.
    static std::string carrierCode();
    // "3" Wi-Fi, "1" 2G, "2" 3G, "4" LTE, cellular of unknown generation or not reachable.
    static std::string currentReachableStatus();
    static bool connectedToNetwork();
    static bool SIMHasInserted();
    // Whether the system version is below the major version, compared by number.
    static bool systemVersionBelow(int major);

    static void copyText(const std::string& text);
    // Lifts the view so its bottom is at the top of the screen's keyboard area: y = -height, over 0.2 s.
    static void rollUpView(const std::shared_ptr<uikit::UIView>& view, double height);

    static constexpr const char* deviceIdentifierItem = "com.zarn.app.usernamepassword";
    static constexpr const char* deviceIdentifierKey = "com.zarn.app.password";
};
