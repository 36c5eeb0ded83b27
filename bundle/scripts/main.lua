-- The default bundle's start-up script: a short tour of what the native client gives scripts.
local demo = require("framework.demo")

print("demo: start-up file " .. tostring(__LUA_STARTUP_FILE__))

local scene = CCScene:create()
local layer = CCLayer:create()
scene:addChild(layer)
CCDirector:sharedDirector():runWithScene(scene)
local winSize = CCDirector:sharedDirector():getWinSize()
print(string.format("demo: running a scene of %dx%d", winSize.width, winSize.height))

local ok, sdkType = demo.callBridge("SDKGameManager", "getPlatformType")
if ok then
    print("demo: SDK type " .. tostring(sdkType))
end

demo.callBridge("SDKGameManager", "showLoginSDK", {
    luaCallbackFunction = function(result)
        print("demo: login callback " .. demo.describe(result))
    end,
})

local frame = TVWork:encodeProto("Login.Req", "hello")
local message = TVWork:decodeProto(frame)
print(string.format("demo: framed %s in %d bytes", TVWork:getCCStringObjValue(message:objectForKey("typeName")), #frame))

local notificationCenter = CCNotificationCenter:sharedNotificationCenter()
notificationCenter:registerScriptObserver(layer, function(name)
    print("demo: " .. tostring(name))
end, "APP_ENTER_BACKGROUND")
notificationCenter:registerScriptObserver(scene, function(name)
    print("demo: " .. tostring(name))
end, "APP_ENTER_FOREGROUND")

function socketDisconnect()
    print("demo: socketDisconnect")
end
