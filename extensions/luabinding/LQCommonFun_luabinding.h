#pragma once

struct lua_State;

// The script module "LQCommonFun": the class LQCommonFun (no base) with its class calls onEnter,
// onExit, ccColorToHex, hexToccColor, setNotificationNode, getNotificationNode, setEdgeLayer,
// setEditBoxLabelVisibel, uploadLogFile, openUrl, createAnimate, setParticleTimeScale,
// setCCBAnimationTimeScale, setCCBAnimationCompleteCallbackFunc, setScorllViewMinScale,
// setScorllViewMaxScale, resetRegisterWithTouchDispatcher, updateForSmallPackage,
// ccGLBindTexture2DN, ccGLDeleteTextureN, setIsCancellTouch and setLoadingTime. Returns 1.
int tolua_LQCommonFun_luabinding_open(lua_State* L);
int luaopen_LQCommonFun_luabinding(lua_State* L);
