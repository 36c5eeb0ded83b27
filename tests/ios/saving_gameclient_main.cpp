// The client as the crash test runs it: the released client's entry, with one more bridge class,
// SavingProbe, whose save: writes the text it is given to user defaults and to the keychain, the
// stores a script can't write itself. A script can then save over and over, as a player's
// progress is saved, and the test can kill the process at any moment of a save.

#include <string>

#include "ios/GameClientMain.h"
#include "runtime/engine/lua/LuaObjcBridgeRegistry.h"
#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/UserDefaults.h"

int main(int argc, char** argv) {
    cocos2d::LuaObjcBridgeRegistry::shared().addClassMethod(
        "SavingProbe", "save:", [](const foundation::Value& argument) {
            const std::string text = argument["text"].stringValue();
            foundation::UserDefaults::standard().setObject(text, "savedText");
            const bool saved = foundation::UserDefaults::standard().synchronize() &&
                               foundation::Keychain::shared().write("SavingProbe", "savedText", text);
            return foundation::Value(saved);
        });
    return gameClientMain(argc, argv);
}
