-- The road tests' game, shipped in the bundle's framework archive as the module "road": a scene,
-- the channel started, and every answer the game gets printed on a "road:" line for the test to
-- read. Each test's main.lua says what the game does after that.
local road = {}

function road.call(className, methodName, argument)
    local ok, result = CCLuaObjcBridge.callStaticMethod(className, methodName, argument)
    if not ok then
        print(string.format("road: %s.%s failed with code %s", className, methodName, tostring(result)))
    end
    return ok, result
end

-- Starts the channel and asks for a login; onLogin runs with the login's result.
function road.start(onLogin)
    local scene = CCScene:create()
    scene:addChild(CCLayer:create())
    CCDirector:sharedDirector():runWithScene(scene)
    road.call("SDKGameManager", "setSDKParams", { channelProperty1 = "1" })
    road.call("SDKGameManager", "showLoginSDK", {
        luaCallbackFunction = function(result)
            print(string.format("road: logged in openid=%s userName=%s sdktype=%s", tostring(result.openid),
                tostring(result.userName), tostring(result.sdktype)))
            if onLogin then
                onLogin(result)
            end
        end,
    })
    print("road: started")
end

return road
