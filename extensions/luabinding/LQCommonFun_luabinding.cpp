/*
 * Exposes a set of static helper functions to scripts as calls on one class table. Each binding
 * checks the class table and the argument types, converts the arguments and forwards to
 * LQCommonFun, pushing a result where there is one. Calls of the same shape share a template that
 * takes the target function and the script name for its errors. The open function declares the
 * types named in the checks and results before it registers the calls. No instance is involved, so
 * slot 1 holds the class and the real arguments start at slot 2.
 */
#include "extensions/luabinding/LQCommonFun_luabinding.h"

#include "AssetsManager.h"
#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCBAnimationManager.h"
#include "CCEditBox.h"
#include "CCNode.h"
#include "CCParticleSystem.h"
#include "CCScene.h"
#include "CCScrollView.h"
#include "extensions/luabinding/LuaBindingArguments.h"
#include "extensions/luabinding/LuaBindingModule.h"
#include "extensions/luabinding/LuaBindingResults.h"
#include "extensions/src/LQCommonFun/LQCommonFun.h"

namespace {

using cocos2d::CCNode;
using cocos2d::extension::AssetsManager;
using cocos2d::extension::CCBAnimationManager;
using cocos2d::extension::CCEditBox;
using cocos2d::extension::CCScrollView;

// Scripts must call with a colon, as in LQCommonFun:onEnter(node), since every binding checks slot
// 1 for this class table.
constexpr const char* kLQCommonFun = "LQCommonFun";

// A call taking one node.
template <void (*call)(CCNode*), const char* name>
int nodeCall(lua_State* L) {
    // The target is a template argument, so each instantiation is a separate plain lua_CFunction
    // that can be registered directly, with no upvalue to carry the target.
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCNode").end(3).ok()) {
        return arguments.raise(name);
    }
    call(binding::objectAt<CCNode>(L, 2));
    return 0;
}

// A string literal cannot be a template argument, but a named array with static storage can. These
// texts appear only in errors; the name scripts call is the one given at registration, so the two
// have to be kept equal by hand.
constexpr char kOnEnter[] = "onEnter";
constexpr char kOnExit[] = "onExit";
constexpr char kSetNotificationNode[] = "setNotificationNode";
constexpr char kSetEdgeLayer[] = "setEdgeLayer";

int ccColorToHex(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).value(2, "ccColor3B").end(3).ok()) {
        return arguments.raise("ccColorToHex");
    }
    // The colour is copied out of the userdata into a local, so the conversion leaves the script's
    // value alone.
    const cocos2d::ccColor3B color = binding::valueAt<cocos2d::ccColor3B>(L, 2);
    const std::string text = LQCommonFun::ccColorToHex(color);
    binding::pushText(L, text);
    return 1;
}

int hexToccColor(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).string(2).end(3).ok()) {
        return arguments.raise("hexToccColor");
    }
    // The colour is handed over as a copy under the type "ccColor3B", the same type that
    // ccColorToHex accepts, so the result of one call can be the argument of the other.
    binding::pushValueCopy(L, LQCommonFun::hexToccColor(binding::stringAt(L, 2)), "ccColor3B");
    return 1;
}

int getNotificationNode(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).end(2).ok()) {
        return arguments.raise("getNotificationNode");
    }
    // Tagged as a plain CCNode whatever its actual class, so that is the type the script side can
    // count on.
    binding::pushEngineObject(L, LQCommonFun::getNotificationNode(), "CCNode");
    return 1;
}

int setEditBoxLabelVisibel(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCEditBox").boolean(3).end(4).ok()) {
        return arguments.raise("setEditBoxLabelVisibel");
    }
    // The script name and the C++ name are spelled differently. Scripts find the call by its
    // registered text, so that spelling has to stay.
    LQCommonFun::setEditBoxLabelVisible(binding::objectAt<CCEditBox>(L, 2), binding::booleanAt(L, 3));
    return 0;
}

// The log server's address is the script global "ERROR_LOG_URL", a string or a number.
int uploadLogFile(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).end(2).ok()) {
        return arguments.raise("uploadLogFile");
    }
    lua_getglobal(L, "ERROR_LOG_URL");
    // The type is tested first, so a global that is nil, a table or a boolean means no upload and
    // no error. A number is accepted because lua_tostring can turn it into text; this changes the
    // stack slot, not the global itself.
    const int type = lua_type(L, -1);
    const char* url = type == LUA_TSTRING || type == LUA_TNUMBER ? lua_tostring(L, -1) : nullptr;
    if (url != nullptr) {
        LQCommonFun::uploadLogFile(url);
    }
    // Popped only after the upload call: Lua owns the text behind url, and the stack slot keeps it
    // from being collected while the call reads it.
    lua_pop(L, 1);
    return 0;
}

int openUrl(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).string(2).end(3).ok()) {
        return arguments.raise("openUrl");
    }
    LQCommonFun::openUrl(binding::stringAt(L, 2));
    return 0;
}

int createAnimate(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCAnimation").function(3).end(4).ok()) {
        return arguments.raise("createAnimate");
    }
    auto* animation = binding::objectAt<cocos2d::CCAnimation>(L, 2);
    // The handler is taken only after all the arguments have passed, so a refused call leaves no
    // script function held. What goes on to the engine side is the handler's number, not the
    // function itself.
    const cocos2d::ScriptHandler handler = binding::takeHandler(L, 3);
    binding::pushEngineObject(L, LQCommonFun::createAnimate(animation, handler.id), "CCAnimate");
    return 1;
}

int setParticleTimeScale(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCParticleSystem").number(3).end(4).ok()) {
        return arguments.raise("setParticleTimeScale");
    }
    // The second argument is a factor read as a float, so fractions such as 0.5 reach the helper
    // unrounded.
    LQCommonFun::setParticleTimeScale(binding::objectAt<cocos2d::CCParticleSystem>(L, 2),
                                      binding::floatAt(L, 3));
    return 0;
}

int setCCBAnimationTimeScale(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCBAnimationManager").number(3).end(4).ok()) {
        return arguments.raise("setCCBAnimationTimeScale");
    }
    LQCommonFun::setCCBAnimationTimeScale(binding::objectAt<CCBAnimationManager>(L, 2),
                                          binding::floatAt(L, 3));
    return 0;
}

int setCCBAnimationCompleteCallbackFunc(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCBAnimationManager").function(3).end(4).ok()) {
        return arguments.raise("setCCBAnimationCompleteCallbackFunc");
    }
    auto* manager = binding::objectAt<CCBAnimationManager>(L, 2);
    // As in createAnimate, the function becomes a handler id after the checks, and LQCommonFun
    // receives only that id.
    LQCommonFun::setCCBAnimationCompleteCallbackFunc(manager, binding::takeHandler(L, 3).id);
    return 0;
}

// Serves both scale limits, which differ only in the target function and the name shown in errors.
template <void (*call)(CCScrollView*, float), const char* name>
int scrollViewScale(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCScrollView").number(3).end(4).ok()) {
        return arguments.raise(name);
    }
    call(binding::objectAt<CCScrollView>(L, 2), binding::floatAt(L, 3));
    return 0;
}

// These match the registered script names letter for letter, while the C++ functions are spelled
// ScrollView; an error therefore shows the name the script used.
constexpr char kSetScorllViewMinScale[] = "setScorllViewMinScale";
constexpr char kSetScorllViewMaxScale[] = "setScorllViewMaxScale";

int resetRegisterWithTouchDispatcher(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCNode").number(3).boolean(4).end(5).ok()) {
        return arguments.raise("resetRegisterWithTouchDispatcher");
    }
    // Slot 3 is converted to an integer and slot 4 must be a real boolean. Both are required:
    // leaving out the last one fails the check instead of falling back to a default.
    LQCommonFun::resetRegisterWithTouchDispatcher(binding::objectAt<CCNode>(L, 2), binding::intAt(L, 3),
                                                  binding::booleanAt(L, 4));
    return 0;
}

int updateForSmallPackage(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "AssetsManager").end(3).ok()) {
        return arguments.raise("updateForSmallPackage");
    }
    // The script supplies the manager to work on; the binding keeps no reference to it after the
    // call.
    LQCommonFun::updateForSmallPackage(binding::objectAt<AssetsManager>(L, 2));
    return 0;
}

// The texture unit first, the texture name second.
template <void (*call)(int, int), const char* name>
int textureCall(lua_State* L) {
    // ccGLBindTexture2DN(0, 7) puts 0 in slot 2 and 7 in slot 3, so the target gets unit 0 and
    // texture 7. Both are plain integers, so swapped arguments would pass this check unnoticed.
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).number(2).number(3).end(4).ok()) {
        return arguments.raise(name);
    }
    call(binding::intAt(L, 2), binding::intAt(L, 3));
    return 0;
}

// The delete call shares the template with the bind call, so it too needs the unit before the
// texture name.
constexpr char kCcGLBindTexture2DN[] = "ccGLBindTexture2DN";
constexpr char kCcGLDeleteTextureN[] = "ccGLDeleteTextureN";

int setIsCancellTouch(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCNode").boolean(3).end(4).ok()) {
        return arguments.raise("setIsCancellTouch");
    }
    // The flag is passed on as given, so one call serves both to set and to clear it on the node.
    LQCommonFun::setIsCancellTouch(binding::objectAt<CCNode>(L, 2), binding::booleanAt(L, 3));
    return 0;
}

// Takes a scene and a boolean, not a duration, whatever the name suggests; a number in slot 3 is
// not the type this check asks for.
int setLoadingTime(lua_State* L) {
    binding::Arguments arguments(L);
    if (!arguments.classTable(kLQCommonFun).object(2, "CCScene").boolean(3).end(4).ok()) {
        return arguments.raise("setLoadingTime");
    }
    LQCommonFun::setLoadingTime(binding::objectAt<cocos2d::CCScene>(L, 2), binding::booleanAt(L, 3));
    return 0;
}

}  // namespace

int tolua_LQCommonFun_luabinding_open(lua_State* L) {
    tolua_open(L);
    binding::declareType<LQCommonFun>(L, kLQCommonFun);
    // Types that appear in the checks or as results are declared here, before any call can run.
    // tolua finds a type by its registered name, so a new binding that uses another class needs
    // its name added to this list.
    tolua_usertype(L, "CCNode");
    tolua_usertype(L, "CCScene");
    tolua_usertype(L, "ccColor3B");
    tolua_usertype(L, "CCEditBox");
    tolua_usertype(L, "CCAnimation");
    tolua_usertype(L, "CCAnimate");
    tolua_usertype(L, "CCParticleSystem");
    tolua_usertype(L, "CCBAnimationManager");
    tolua_usertype(L, "CCScrollView");
    tolua_usertype(L, "AssetsManager");
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // The empty base name means the class inherits nothing, and there is no collector because
    // scripts never receive an LQCommonFun object to release.
    tolua_cclass(L, kLQCommonFun, kLQCommonFun, "", nullptr);
    tolua_beginmodule(L, kLQCommonFun);
    // Each template call is registered with its target and its error name side by side; the text
    // given to tolua_function must match the constant, or errors would name another call.
    tolua_function(L, "onEnter", nodeCall<LQCommonFun::onEnter, kOnEnter>);
    tolua_function(L, "onExit", nodeCall<LQCommonFun::onExit, kOnExit>);
    tolua_function(L, "ccColorToHex", ccColorToHex);
    tolua_function(L, "hexToccColor", hexToccColor);
    tolua_function(L, "setNotificationNode",
                   nodeCall<LQCommonFun::setNotificationNode, kSetNotificationNode>);
    tolua_function(L, "getNotificationNode", getNotificationNode);
    tolua_function(L, "setEdgeLayer", nodeCall<LQCommonFun::setEdgeLayer, kSetEdgeLayer>);
    tolua_function(L, "setEditBoxLabelVisibel", setEditBoxLabelVisibel);
    tolua_function(L, "uploadLogFile", uploadLogFile);
    tolua_function(L, "openUrl", openUrl);
    tolua_function(L, "createAnimate", createAnimate);
    tolua_function(L, "setParticleTimeScale", setParticleTimeScale);
    tolua_function(L, "setCCBAnimationTimeScale", setCCBAnimationTimeScale);
    tolua_function(L, "setCCBAnimationCompleteCallbackFunc", setCCBAnimationCompleteCallbackFunc);
    // The script spelling on the left maps to the C++ spelling inside the template; changing the
    // left text would break the scripts that call it.
    tolua_function(L, "setScorllViewMinScale",
                   scrollViewScale<LQCommonFun::setScrollViewMinScale, kSetScorllViewMinScale>);
    tolua_function(L, "setScorllViewMaxScale",
                   scrollViewScale<LQCommonFun::setScrollViewMaxScale, kSetScorllViewMaxScale>);
    tolua_function(L, "resetRegisterWithTouchDispatcher", resetRegisterWithTouchDispatcher);
    tolua_function(L, "updateForSmallPackage", updateForSmallPackage);
    tolua_function(L, "ccGLBindTexture2DN",
                   textureCall<LQCommonFun::ccGLBindTexture2DN, kCcGLBindTexture2DN>);
    tolua_function(L, "ccGLDeleteTextureN",
                   textureCall<LQCommonFun::ccGLDeleteTextureN, kCcGLDeleteTextureN>);
    tolua_function(L, "setIsCancellTouch", setIsCancellTouch);
    tolua_function(L, "setLoadingTime", setLoadingTime);
    // The first end closes the class and the second the global module, matching the two begins
    // above.
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

int luaopen_LQCommonFun_luabinding(lua_State* L) {
    return tolua_LQCommonFun_luabinding_open(L);
}
