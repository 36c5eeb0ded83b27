/*
 * Static helpers over the UI, telephony, reachability and keychain services; the only state kept
 * in memory is the replaceable random source and the generator behind it. Overlays are paired
 * through their view: a show call attaches the HUD and a later hide call finds it again by the
 * same view, so callers hold no handle. The identifier helpers build on each other: utmaFromIdfa
 * hashes deviceUniqueIdentifier, which looks in the keychain before it asks the advertising
 * service, and both branch on systemVersionBelow.
 */
#include "platform_sdk/Class/Public/PublicKit.h"

#include <openssl/evp.h>

#include <charconv>
#include <random>

#include "platform_sdk/Class/Model/QAESHelper.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "platform_sdk/Class/Public/ZarnKeyChain.h"
#include "runtime/foundation/Pasteboard.h"
#include "runtime/foundation/Trace.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/CTTelephonyNetworkInfo.h"
#include "runtime/services/HostReachability.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIWindow.h"

namespace {

// An empty function here means no test source is set, and getRandomNumber then falls back to
// systemRandom.
std::function<int(int, int)>& randomSource() {
    static std::function<int(int, int)> source;
    return source;
}

// Seeded once and advanced by each call. The distribution requires from <= to, which
// getRandomNumber ensures by returning early for an empty or reversed range.
int systemRandom(int from, int to) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(from, to)(generator);
}

std::shared_ptr<uikit::UIView> keyWindowView() {
    uikit::UIWindow* window = uikit::UIApplication::sharedApplication().keyWindow();
    if (window == nullptr) {
        return nullptr;
    }
    // weak_from_this().lock() gives null when no shared_ptr owns the window, where
    // shared_from_this() would throw.
    return window->weak_from_this().lock();
}

}  // namespace

void PublicKit::showSimpleAlertWithMessage(const std::string& message, const std::string& title) {
    uikit::UIAlertView::create(title, message, {}, "确定")->show();
}

void PublicKit::showLoadingView(const std::shared_ptr<uikit::UIView>& view, const std::string& text) {
    auto hud = uikit::MBProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(text);
}

void PublicKit::showBelowViewResponceLoadingView(const std::shared_ptr<uikit::UIView>& view,
                                                 const std::string& text) {
    auto hud = uikit::MBProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(text);
    hud->setUserInteractionEnabled(false);
}

void PublicKit::hideLoadingView(const std::shared_ptr<uikit::UIView>& view) {
    uikit::MBProgressHUD::hideHUDForView(view, true);
}

void PublicKit::hideLoadingView(const std::shared_ptr<uikit::UIView>& view, double afterDelaySeconds,
                                const std::string& text) {
    // Looks the overlay up instead of making one, so a view without an overlay is left as it is.
    const auto hud = uikit::MBProgressHUD::HUDForView(view);
    if (!hud) {
        return;
    }
    hud->setMode(uikit::MBProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->hide(true, afterDelaySeconds);
}

void PublicKit::showToast(const std::string& text) {
    auto hud = uikit::MBProgressHUD::showHUDAddedTo(keyWindowView(), true);
    hud->setMode(uikit::MBProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->setMargin(10);
    // The hide is scheduled at once, so the caller has nothing to dismiss.
    hud->hide(true, 1.0);
}

std::shared_ptr<uikit::UIImage> PublicKit::setLocaImage(const std::string& name) {
    return uikit::UIImage::imageNamed("Qel_Image.bundle/" + name);
}

std::shared_ptr<uikit::UIImage> PublicKit::resizeOriginImage(const std::shared_ptr<uikit::UIImage>& image,
                                                             uikit::CGSize size) {
    // A null image gives null, so the result of setLocaImage can be passed in unchecked.
    return image ? image->redrawnToSize(size) : nullptr;
}

uikit::UIColor PublicKit::colorWithHexValue(std::uint32_t rgb, double alpha) {
    // 0xFF8000 gives red 1.0, green 128/255 (about 0.502) and blue 0. Bits above the lowest 24 are
    // masked off; opacity comes from alpha alone.
    return uikit::UIColor{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                          alpha};
}

std::string PublicKit::md5(std::string_view text) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    const std::string_view digested = text.substr(0, text.find('\0'));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(digested.data(), digested.size(), digest, &length, EVP_md5(), nullptr);
    // An MD5 digest is 16 bytes, so the text has 32 characters. The explicit length keeps zero
    // bytes inside the digest from ending it early.
    return QAESHelper::hexStringFromData(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string PublicKit::deviceUniqueIdentifier() {
    // The stored identifier wins over the live one and over the version check below. An entry that
    // is missing, not a string or empty falls through and is made again.
    if (const auto stored = ZarnKeyChain::load(deviceIdentifierItem)) {
        const foundation::Value& identifier = (*stored)[deviceIdentifierKey];
        if (identifier.isString() && !identifier.stringValue().empty()) {
            return identifier.stringValue();
        }
    }
    if (systemVersionBelow(6)) {
        return "0";
    }
    const std::string identifier =
        services::ASIdentifierManager::sharedManager().advertisingIdentifierUUIDString();
    // An empty identifier is saved too, but the check above rejects it on the next call, which
    // asks the service again.
    ZarnKeyChain::save(deviceIdentifierItem, foundation::Dictionary{{deviceIdentifierKey, identifier}});
    return identifier;
}

std::string PublicKit::utmaFromIdfa() {
    // Tested here as well, or an old system would get the MD5 of "0" instead of "0" itself.
    if (systemVersionBelow(6)) {
        return "0";
    }
    return md5(deviceUniqueIdentifier());
}

std::string PublicKit::randomNumber(int count) {
    static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    for (int i = 0; i < count; ++i) {
        // 0 to 35 covers the 36 characters; index 36 would be the array's terminating NUL.
        text.push_back(alphabet[getRandomNumber(0, 35)]);
    }
    return text;
}

int PublicKit::getRandomNumber(int from, int to) {
    if (to <= from) {
        return from;
    }
    const int value = randomSource() ? randomSource()(from, to) : systemRandom(from, to);
    // Holds a test source to the range: an answer of 99 for [0, 35] becomes 35, so randomNumber
    // never indexes past its alphabet.
    return value < from ? from : (value > to ? to : value);
}

void PublicKit::setRandomSourceForTesting(std::function<int(int, int)> source) {
    randomSource() = std::move(source);
}

std::string PublicKit::carrierCode() {
    const auto& carrier = services::CTTelephonyNetworkInfo::shared().subscriberCellularProvider();
    // Network codes are only unique within a country, so the country is tested first; otherwise a
    // foreign "00" would be answered with "1".
    if (!carrier || carrier->mobileCountryCode != "460") {
        return "4";
    }
    const std::string& network = carrier->mobileNetworkCode;
    if (network == "00" || network == "02" || network == "07") {
        return "1";
    }
    if (network == "01" || network == "06") {
        return "2";
    }
    if (network == "03" || network == "04" || network == "05") {
        return "3";
    }
    return "4";
}

std::string PublicKit::currentReachableStatus() {
    using services::HostNetworkStatus;
    switch (services::HostReachability::shared().currentReachabilityStatusForHost(
        QelPlatformSettings::current().reachabilityProbeHost)) {
        case HostNetworkStatus::ReachableViaWiFi:
            return "3";
        case HostNetworkStatus::ReachableVia2G:
            return "1";
        case HostNetworkStatus::ReachableVia3G:
            return "2";
        case HostNetworkStatus::ReachableVia4G:
        case HostNetworkStatus::ReachableViaWWAN:
        case HostNetworkStatus::NotReachable:
            return "4";
    }
    return "4";
}

bool PublicKit::connectedToNetwork() {
    const auto& reachability = services::HostReachability::shared();
    // A link that still has to be brought up first counts as not connected.
    return reachability.isZeroAddressReachable() && !reachability.isConnectionRequired();
}

bool PublicKit::SIMHasInserted() {
    return services::CTTelephonyNetworkInfo::shared().isSimInserted();
}

bool PublicKit::systemVersionBelow(int major) {
    const std::string& version = uikit::UIDevice::currentDevice().systemVersion();
    int leading = 0;
    // Parsing stops at the first non-digit: "10.3.1" gives 10, which is not below 6, though as
    // text "10" sorts before "6".
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), leading);
    if (error != std::errc()) {
        // A version that doesn't start with a number counts as new enough, so callers take their
        // modern path.
        return false;
    }
    return leading < major;
}

void PublicKit::copyText(const std::string& text) {
    foundation::Pasteboard::general().setString(text);
}

void PublicKit::rollUpView(const std::shared_ptr<uikit::UIView>& view, double height) {
    if (!view) {
        return;
    }
    uikit::CGRect frame = view->frame();
    // Only y changes; x and the size stay. A height of 216 puts the view at y = -216, and 0 brings
    // it back to the top edge.
    frame.origin.y = -height;
    foundation::Trace::record("View.animateWithDuration:0.2");
    view->setFrame(frame);
}
