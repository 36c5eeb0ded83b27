#pragma once

#include <memory>
#include <string>

#include "runtime/foundation/Value.h"
#include "runtime/uikit/UIViewController.h"

// What the login and the registration dialogs do once the platform has accepted the account:
// the session's user, the saved account, the gift-pack mark of the floating button, the
// statistics reports, and, a second later, the game's login callback and the dialog's end.
class QLoginCompletion {
public:
    static constexpr const char* willShowMarkNotification = "QAssistiveTouchViewWillShowMarkNotification";
    static constexpr const char* willHideMarkNotification = "QAssistiveTouchViewWillHideMarkNotification";
    static constexpr const char* notRememberPasswordKey = "is_not_remember_password";

    // A reply field as text: numbers are written in decimal (the server sends ids either way),
    // nothing for a missing field.
    static std::optional<std::string> replyText(const foundation::Value& field);
    // Whether an accepted login or registration reply names the account: the user id the game
    // is given and the name the account is saved under. Without them nothing can be stored or
    // told to the game, and the road fails with its usual message (logged here).
    static bool namesAccount(const foundation::Value& data);
    // Takes the reply's user into the session (with the typed password) and saves the account
    // as the newest, with its password only when the player wants it remembered.
    static void storeUser(const foundation::Value& data, const std::string& password, bool remembersPassword);
    // Asks for claimable gift packs when the menu has them, else takes the mark away.
    static void markPrizePacks(bool logsMissingReply);
    // Statistics report 14 of the kind, logging its outcome with the texts given.
    static void reportBasicLog(const std::string& type, const std::string& delivered,
                               const std::string& failed);
    static void reportLoginWindowClosed();
    // After 1.0 s: the game hears of the login, the floating button comes back, the dialog ends.
    static void finishAfterDelay(const std::shared_ptr<uikit::UIViewController>& dialog);
};
