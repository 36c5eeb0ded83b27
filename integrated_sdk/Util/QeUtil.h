#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/foundation/Value.h"
#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UIView.h"

// The integrated layer's small services: digests and random texts for request keys, the device
// and network descriptions every signed request carries, the advertising id cached in the
// keychain item the platform SDK shares, user defaults, its image bundle and the escaping of
// URL parameter values.
class QeUtil {
public:
    // Lower-case hex MD5 of the text up to its first NUL.
    static std::string md5(std::string_view text);
    // Alert with the title and message and the one button "确定", no delegate.
    static void showSimpleAlertWithMessage(const std::string& message, const std::string& title);
    // A text-only overlay on the view, hidden after the delay; one is made when the view has none.
    static void hideLoadingView(const std::shared_ptr<uikit::UIView>& view, double afterDelaySeconds,
                                const std::string& text);
    // count characters of "0-9a-z"; "" for count <= 0.
    static std::string randomNumber(int count);
    // Uniform in [low, high]; low when high <= low.
    static int getRandomNumber(int low, int high);
    // Whole seconds since 1970 in decimal, 64-bit so it does not wrap in 2038.
    static std::string timeString();
    // The main screen in pixels, "%.0f*%.0f".
    static std::string resolutionString();
    static std::string carrierCode();
    static std::string currentReachableStatus();
    // The stored object's text; "" when nothing is stored.
    static std::string valueOfUserDefaultsForKey(const std::string& key);
    static void setUserDefaultsValue(const foundation::Value& value, const std::string& key);
    // "QelImages.bundle/<name>.png"; nothing when the bundle lacks it.
    static std::shared_ptr<uikit::UIImage> locaImageByName(const std::string& name);
    // The advertising id, cached in the keychain so it stays the device's; "0" below iOS 6.
    static std::string deviceUniqueIdentifier();
    static void clearSaveKeychain();
    // md5 of the advertising id; "0" below iOS 6.
    static std::string utmaFromIdfa();
    static std::string machineModel();
    // The marketing name of the machine, or the machine identifier itself.
    static std::string deviceName();
    static std::string systemVersion();
    // ":" "/" "&" "?" "," as %3A %2F %26 %3F %2C; everything else, earlier escapes too, unchanged.
    static std::string makeEncodeHttpTypeParaForString(std::string_view text);
    // The legacy URL escaping in UTF-8: what may not stand in a URL (spaces, "%", "#", quotes,
    // brackets, control and non-ASCII bytes) becomes %XX; the delimiters stay.
    static std::string percentEscape(std::string_view text);
    // A value placed into a query: the delimiters that would end it or start another parameter
    // ("&", "=", "+", "?", "#") and a "%" that begins no escape become %XX. Plain values stay
    // byte-identical, so the peer's protocol is unchanged; a role name like "x&user_id=9" can no
    // longer add parameters.
    static std::string queryValue(std::string_view text);

    static constexpr const char* deviceIdentifierItem = "com.zarn.app.usernamepassword";
    static constexpr const char* deviceIdentifierKey = "com.zarn.app.password";
};
