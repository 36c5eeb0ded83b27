/*
 * Gathers the helpers that the requests and views of the layer share, many of them forwarded to
 * PublicKit or a runtime service. The device identifier is the one with a life of its own: it is
 * read from the keychain first, then from the advertising service, and saved only when it names a
 * device. The three escaping functions differ in how they treat "%" and the delimiters, so they
 * cannot be swapped for one another.
 */
#include "integrated_sdk/Util/QeUtil.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/ZarnKeyChain.h"
#include "runtime/foundation/Clock.h"
#include "runtime/foundation/Hex.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/Uname.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"

namespace {

void appendEscape(std::string& out, unsigned char byte) {
    out.push_back('%');
    foundation::Hex::appendByte(out, byte, foundation::Hex::Letters::Upper);
}

// An identifier that names no device: limited ad tracking gives all zeros, a missing service
// nothing. Cached, it would stand for every such device for good.
bool isPlaceholderIdentifier(const std::string& identifier) {
    for (const char c : identifier) {
        if (c != '0' && c != '-') {
            return false;
        }
    }
    // An empty identifier ends here too, as does "0000-0000"; one other character, as in
    // "0000-000A", makes it a real one.
    return true;
}

// Built once, on first use. Several machine identifiers may share one name, so the name cannot be
// turned back into a machine.
const std::map<std::string, std::string>& deviceNames() {
    static const std::map<std::string, std::string> names = {
        {"Watch1,1", "Apple Watch"},     {"Watch1,2", "Apple Watch"},
        {"iPod1,1", "iPod touch 1"},     {"iPod2,1", "iPod touch 2"},
        {"iPod3,1", "iPod touch 3"},     {"iPod4,1", "iPod touch 4"},
        {"iPod5,1", "iPod touch 5"},     {"iPod7,1", "iPod touch 6"},
        {"iPhone1,1", "iPhone 1G"},      {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},     {"iPhone3,1", "iPhone 4 (GSM)"},
        {"iPhone3,2", "iPhone 4"},       {"iPhone3,3", "iPhone 4 (CDMA)"},
        {"iPhone4,1", "iPhone 4S"},      {"iPhone5,1", "iPhone 5"},
        {"iPhone5,2", "iPhone 5"},       {"iPhone5,3", "iPhone 5c"},
        {"iPhone5,4", "iPhone 5c"},      {"iPhone6,1", "iPhone 5s"},
        {"iPhone6,2", "iPhone 5s"},      {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone7,2", "iPhone 6"},       {"iPhone8,1", "iPhone 6s"},
        {"iPhone8,2", "iPhone 6s Plus"}, {"iPad1,1", "iPad 1"},
        {"iPad2,1", "iPad 2 (WiFi)"},    {"iPad2,2", "iPad 2 (GSM)"},
        {"iPad2,3", "iPad 2 (CDMA)"},    {"iPad2,4", "iPad 2"},
        {"iPad2,5", "iPad mini 1"},      {"iPad2,6", "iPad mini 1"},
        {"iPad2,7", "iPad mini 1"},      {"iPad3,1", "iPad 3 (WiFi)"},
        {"iPad3,2", "iPad 3 (4G)"},      {"iPad3,3", "iPad 3 (4G)"},
        {"iPad3,4", "iPad 4"},           {"iPad3,5", "iPad 4"},
        {"iPad3,6", "iPad 4"},           {"iPad4,1", "iPad Air"},
        {"iPad4,2", "iPad Air"},         {"iPad4,3", "iPad Air"},
        {"iPad4,4", "iPad mini 2"},      {"iPad4,5", "iPad mini 2"},
        {"iPad4,6", "iPad mini 2"},      {"iPad4,7", "iPad mini 3"},
        {"iPad4,8", "iPad mini 3"},      {"iPad4,9", "iPad mini 3"},
        {"iPad5,1", "iPad mini 4"},      {"iPad5,2", "iPad mini 4"},
        {"iPad5,3", "iPad Air 2"},       {"iPad5,4", "iPad Air 2"},
        {"i386", "Simulator x86"},       {"x86_64", "Simulator x64"},
    };
    return names;
}

}  // namespace

std::string QeUtil::md5(std::string_view text) {
    return PublicKit::md5(text);
}

void QeUtil::showSimpleAlertWithMessage(const std::string& message, const std::string& title) {
    PublicKit::showSimpleAlertWithMessage(message, title);
}

void QeUtil::hideLoadingView(const std::shared_ptr<uikit::UIView>& view, double afterDelaySeconds,
                             const std::string& text) {
    if (!view) {
        return;
    }
    // The busy text has no overlay before it: it brings its own, or it could never be seen.
    std::shared_ptr<uikit::MBProgressHUD> hud = uikit::MBProgressHUD::HUDForView(view);
    if (!hud) {
        hud = uikit::MBProgressHUD::showHUDAddedTo(view, true);
    }
    // An overlay already on the view, a spinner for instance, is turned into the text and then
    // hidden with it.
    hud->setMode(uikit::MBProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->hide(true, afterDelaySeconds);
}

std::string QeUtil::randomNumber(int count) {
    return PublicKit::randomNumber(count);
}

int QeUtil::getRandomNumber(int low, int high) {
    return PublicKit::getRandomNumber(low, high);
}

std::string QeUtil::timeString() {
    // Floor drops the fraction: 1.9 gives "1".
    return std::to_string(
        static_cast<long long>(std::floor(foundation::Clock::current().secondsSince1970())));
}

std::string QeUtil::resolutionString() {
    const uikit::UIScreen& screen = uikit::UIScreen::mainScreen();
    char text[64];
    // Points times scale: a 320 by 568 screen at scale 2 gives "640*1136".
    std::snprintf(text, sizeof text, "%.0f*%.0f", screen.bounds().size.width * screen.scale(),
                  screen.bounds().size.height * screen.scale());
    return text;
}

std::string QeUtil::carrierCode() {
    return PublicKit::carrierCode();
}

std::string QeUtil::currentReachableStatus() {
    return PublicKit::currentReachableStatus();
}

std::string QeUtil::valueOfUserDefaultsForKey(const std::string& key) {
    return foundation::UserDefaults::standard().objectForKey(key).stringValue();
}

void QeUtil::setUserDefaultsValue(const foundation::Value& value, const std::string& key) {
    foundation::UserDefaults::standard().setObject(value, key);
}

std::shared_ptr<uikit::UIImage> QeUtil::locaImageByName(const std::string& name) {
    return uikit::UIImage::imageNamed("QelImages.bundle/" + name + ".png");
}

std::string QeUtil::deviceUniqueIdentifier() {
    // The keychain comes before the version check, so a stored id is returned on every system
    // version. An entry that is missing, empty or no string falls through to the lookup.
    if (const auto stored = ZarnKeyChain::load(deviceIdentifierItem)) {
        const foundation::Value& identifier = (*stored)[deviceIdentifierKey];
        if (identifier.isString() && !identifier.stringValue().empty()) {
            return identifier.stringValue();
        }
    }
    if (PublicKit::systemVersionBelow(6)) {
        return "0";
    }
    const std::string identifier =
        services::ASIdentifierManager::sharedManager().advertisingIdentifierUUIDString();
    if (isPlaceholderIdentifier(identifier)) {
        // Returned without saving, so a later call asks again and can still pick up a real id.
        return "0";
    }
    ZarnKeyChain::save(deviceIdentifierItem, foundation::Dictionary{{deviceIdentifierKey, identifier}});
    return identifier;
}

void QeUtil::clearSaveKeychain() {
    ZarnKeyChain::remove(deviceIdentifierItem);
}

std::string QeUtil::utmaFromIdfa() {
    // Checked here as well, because deviceUniqueIdentifier() may return a stored id on such a
    // system. On newer ones a placeholder gives md5("0"), not "0".
    if (PublicKit::systemVersionBelow(6)) {
        return "0";
    }
    return md5(deviceUniqueIdentifier());
}

std::string QeUtil::machineModel() {
    return services::Uname::machine();
}

std::string QeUtil::deviceName() {
    const std::string machine = machineModel();
    const auto found = deviceNames().find(machine);
    // A model missing from the table is reported by its raw identifier, so new devices need no
    // entry to work.
    return found == deviceNames().end() ? machine : found->second;
}

std::string QeUtil::systemVersion() {
    return uikit::UIDevice::currentDevice().systemVersion();
}

// "%" is left alone, so a second pass changes nothing: "a:b" becomes "a%3Ab" and stays that. "=",
// "+" and "#" pass through as well.
std::string QeUtil::makeEncodeHttpTypeParaForString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case ':':
            case '/':
            case '&':
            case '?':
            case ',':
                appendEscape(out, static_cast<unsigned char>(c));
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::string QeUtil::percentEscape(std::string_view text) {
    static constexpr std::string_view kept = "-_.!~*'();/?:@&=+$,";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The test for ASCII keeps out bytes that some locales count as letters. Each byte of a
        // multi-byte character is escaped on its own: "é" in UTF-8 becomes "%C3%A9".
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            out.push_back(c);
        } else if (kept.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            // "%" lands here too, so this may run only once over a text: "%20" would become
            // "%2520".
            appendEscape(out, byte);
        }
    }
    return out;
}

std::string QeUtil::queryValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two hex digits after the "%": "%41" is kept, while "50%" becomes "50%25"
        // and "%zz" becomes "%25zz". The bound keeps text[i + 2] inside the text.
        const bool beginsEscape =
            c == '%' && i + 2 < text.size() && foundation::Hex::pairValue(text[i + 1], text[i + 2]) >= 0;
        // A "%" that is kept brings its two digits through the other branch. Since each escape
        // written here is itself a valid one, a second pass leaves the value alone: "x&y=1"
        // becomes "x%26y%3D1" and stays so.
        if (c == '&' || c == '=' || c == '+' || c == '?' || c == '#' || (c == '%' && !beginsEscape)) {
            appendEscape(out, static_cast<unsigned char>(c));
        } else {
            out.push_back(c);
        }
    }
    return out;
}
