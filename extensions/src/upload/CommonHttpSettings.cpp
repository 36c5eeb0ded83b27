/*
 * Holds one process-wide settings object behind a mutex. Readers get a copy and install() replaces
 * the whole object, so a transfer works with either the old or the new values, not a mixture.
 */
#include "extensions/src/upload/CommonHttpSettings.h"

#include <array>
#include <mutex>

#include "runtime/foundation/Log.h"

namespace {

std::mutex& settingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Built on first use. The reference may be used only while settingsMutex is held.
CommonHttpSettings& installedSettings() {
    static CommonHttpSettings settings = CommonHttpSettings::buildDefaults();
    return settings;
}

}  // namespace

CommonHttpSettings CommonHttpSettings::buildDefaults() {
    CommonHttpSettings settings;
    settings.upperCaseSubstitution = GAMECLIENT_AVATAR_UPPER_CASE_SUBSTITUTION;
    settings.lowerCaseSubstitution = GAMECLIENT_AVATAR_LOWER_CASE_SUBSTITUTION;
    settings.defaultAvatarHost = GAMECLIENT_AVATAR_DEFAULT_HOST;
    return settings;
}

CommonHttpSettings CommonHttpSettings::current() {
    std::lock_guard lock(settingsMutex());
    return installedSettings();
}

bool CommonHttpSettings::install(const CommonHttpSettings& settings) {
    // Checked before anything is stored, so a refusal leaves the earlier settings in force.
    if (!settings.hasValidTables()) {
        foundation::Log::line("CommonHttp: substitution tables refused: they must hold every letter once");
        return false;
    }
    std::lock_guard lock(settingsMutex());
    installedSettings() = settings;
    return true;
}

bool CommonHttpSettings::hasValidTables() const {
    if (upperCaseSubstitution.size() != 26 || lowerCaseSubstitution.size() != 26) {
        return false;
    }
    // One set of marks serves both tables: 52 letters without a repeat are necessarily the whole
    // alphabet in both cases.
    std::array<bool, 256> seen{};
    for (unsigned char letter : upperCaseSubstitution + lowerCaseSubstitution) {
        bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
        if (!isLetter || seen[letter]) {
            return false;
        }
        seen[letter] = true;
    }
    return true;
}

std::string CommonHttpSettings::defaultAvatarServerUrl() const {
    return "http://" + defaultAvatarHost + ":8090/storage";
}
