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

-- The channel starts its SDK when the game sends its parameters; a login asked for before the
-- SDK is ready opens once the platform has answered its initialisation.
demo.callBridge("SDKGameManager", "setSDKParams", { channelProperty1 = "1" })
demo.callBridge("SDKGameManager", "showLoginSDK", {
    luaCallbackFunction = function(result)
        print("demo: login callback " .. demo.describe(result))
    end,
})
print("demo: login asked for; the callback comes once the player has logged in")

local _, online = demo.callBridge("LuaOc", "getNetWorkState", nil)
local _, network = demo.callBridge("LuaOc", "getNetworkType", {})
local _, model = demo.callBridge("LuaOc", "getDeveiceName", {})
local _, system = demo.callBridge("LuaOc", "getDeveiceSystemVersion", {})
local _, address = demo.callBridge("LuaOc", "getDeviceIPAddress", {})
print(string.format("demo: online %s (%s), model %s, system %s, local IP %s", tostring(online),
    network and network.networkType or "?", model and model.deviceModel or "?",
    system and system.systemVersion or "?", address and address.localIp or "?"))
-- The identifier is personal data: only its shape is shown.
local _, identifier = demo.callBridge("LuaOc", "getDeveiceIdentifier", {})
print("demo: device identifier of " .. #(identifier and identifier.macAddress or "") .. " characters")

-- The notice page shows once loaded ("web finish" on the control file) and closes itself then,
-- or when the load fails ("web fail").
local function closeNotice(outcome)
    return function()
        print("demo: notice page " .. outcome)
        demo.callBridge("IosWebView", "removeWebView", nil)
    end
end
demo.callBridge("IosWebView", "getInstanceModule", {
    url = "https://duskmere.example/notice",
    width = 600,
    height = 400,
    finish = closeNotice("loaded"),
    fail = closeNotice("failed"),
})

local frame = TVWork:encodeProto("Login.Req", "hello")
local message = TVWork:decodeProto(frame)
print(string.format("demo: framed %s in %d bytes", TVWork:getCCStringObjValue(message:objectForKey("typeName")), #frame))

-- A rich-text line in TrueType: a coloured run, a link and an emoji. A tap on the link
-- prints its number: with --control, "touch began 1 164 238" then "touch ended 1 164 238" (device
-- points, origin top left) land on the link after the scene has drawn its first frames.
CCFileUtils:sharedFileUtils():addSearchPath("res/")
local richText = LQLabelTTF:create("W", "Arial", 20, 300, false)
richText:setEmojiPath("emoji/emoji")
richText:setString("Hello <font color='#ffcc00'>hero</font>, <event id='quest'>take the quest</event> /@01")
richText:registerScriptLabelEventHandler(function(link)
    print("demo: rich-text link " .. link .. " tapped")
end)
richText:setPosition(ccp(winSize.width / 2, winSize.height / 2))
layer:addChild(richText)
local box = richText:boundingBox()
print(string.format("demo: rich text of %d row(s) at (%d, %d) %dx%d", richText:getRowCount(), box.origin.x,
    box.origin.y, box.size.width, box.size.height))

-- A pixel-editable sprite turned gray, and a modal mask whose hole is the rich text: a tap on the
-- link still reaches it, a tap anywhere else is held back, and the mask says which it was and then
-- goes away.
local badge = LQSprite:create("emoji/emoji01.png")
if badge then
    badge:setPosition(ccp(winSize.width / 4, winSize.height / 2))
    layer:addChild(badge)
    local size = badge:getContentSize()
    local before = badge:pixelAt(ccp(size.width / 2, size.height / 2))
    badge:setGray()
    local after = badge:pixelAt(ccp(size.width / 2, size.height / 2))
    print(string.format("demo: sprite turned gray, its centre (%d, %d, %d) now (%d, %d, %d)", before.r, before.g,
        before.b, after.r, after.g, after.b))
end
local mask = LQMaskLayer:create(ccc4(0, 0, 0, 96))
mask:setTouchRect(box)
mask:registerScriptEventHandler(function(inHole)
    print("demo: mask touch ended " .. (inHole and "in its hole" or "outside its hole"))
    mask:removeFromParentAndCleanup(true)
end)
layer:addChild(mask)
print(string.format("demo: mask with a hole at (%d, %d) %dx%d", box.origin.x, box.origin.y, box.size.width,
    box.size.height))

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

-- The edge layer fills the bars a show-all screen leaves around the design size (a 640 x 960
-- screen has none, and keeps no edge layer). Sparks at twice their speed: a one-second burst is
-- over after half a second.
LQCommonFun:setEdgeLayer(CCLayerColor:create(ccc4(24, 28, 44, 255), winSize.width, winSize.height))
local sparks = CCParticleSystem:createWithTotalParticles(20)
sparks:setDuration(1)
sparks:setEmissionRate(10)
sparks:setLife(0.5)
LQCommonFun:setParticleTimeScale(sparks, 2)
layer:addChild(sparks)
print(string.format("demo: edge layer offered (a 640 x 960 screen keeps none), sparks at %gx speed",
    sparks:getTimeScale()))

-- A scrolling list of ten rows with a button in the first, which takes touches only where the
-- list shows it. With --control (device points, origin top left; a first tap may go to the mask
-- above): "touch began 1 85 382" and "touch ended 1 85 382" press the button; "touch began 2 80
-- 420", "touch moved 2 80 400", "touch moved 2 80 380", "touch ended 2 80 380", a frame or two
-- apart, throw the list up, and it prints where its content came to rest.
local list = LQTableView:create(CCRect(20, 20, 300, 200))
list:setCellSize(300, 50)
local rows = CCArray:create()
for i = 1, 10 do
    rows:addObject(CCNode:create())
end
list:addCellWithArray(rows)
layer:addChild(list)
local rowButton = LQButton:create("Row 1", "Arial", 20)
rowButton:setTouchRect(list:getViewRect())
rowButton:addHandleOfControlEvent(function()
    print("demo: list button pressed")
end, CCControlEventTouchUpInside)
rows:objectAtIndex(0):addChild(rowButton)
local listY = list:getViewPosition().y
CCDirector:sharedDirector():getScheduler():scheduleScriptFunc(function()
    local y = list:getViewPosition().y
    if y ~= listY then
        listY = y
        print(string.format("demo: list scrolled to %d", y))
    end
end, 0.5, false)

-- In-app purchases: the products of StoreProducts.plist are loaded and one is bought. Each
-- settled transaction is printed and finished; with --control, "purchase complete gem.6"
-- completes the payment (the channel adapter hears of it first).
local store = CCStore:sharedStore()
store:postInitWithTransactionListenerLua(function(event)
    local transaction = event.transaction
    print(string.format("demo: purchase %s %s", transaction.state, transaction.productIdentifier))
    if transaction.state ~= "purchasing" then
        store:finishTransactionLua(transaction.transactionIdentifier)
    end
end)
store:loadProductsLua({"gem.6", "gem.unknown"}, function(answer)
    if answer.errorCode then
        print(string.format("demo: products not loaded: %s %s", answer.errorCode, answer.errorString))
        return
    end
    for _, product in ipairs(answer.products) do
        print(string.format("demo: product %s %q %s %s", product.productIdentifier, product.localizedTitle,
            product.price, product.priceLocale))
    end
    for _, identifier in ipairs(answer.invalidProductsId) do
        print("demo: product " .. identifier .. " is not sold")
    end
    print("demo: buying gem.6: " .. tostring(store:purchase("gem.6")))
end)

-- A gray shader program built from sources.
local grayProgram = CCGLProgram()
local grayLinked = grayProgram:initWithVertexShaderByteArray(
    "attribute vec4 a_position; attribute vec2 a_texCoord; varying vec2 v_texCoord;\n" ..
    "void main() { gl_Position = CC_MVPMatrix * a_position; v_texCoord = a_texCoord; }\n",
    "varying vec2 v_texCoord; uniform sampler2D CC_Texture0; uniform float u_amount;\n" ..
    "void main() { vec4 c = texture2D(CC_Texture0, v_texCoord);\n" ..
    "  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); gl_FragColor = vec4(mix(c.rgb, vec3(g), u_amount), c.a); }\n")
grayProgram:addAttribute("a_position", 0)
grayProgram:addAttribute("a_texCoord", 2)
grayLinked = grayLinked and grayProgram:link()
grayProgram:use()
grayProgram:setUniformLocationWith1f(grayProgram:getUniformLocationForName("u_amount"), 1)
print(string.format("demo: gray shader program %s", grayLinked and "linked" or "failed"))

-- Avatars and voice messages travel through the game's own servers, named by HEAD_URL and
-- VOICE_URL; a bundle without them skips this part.
if type(HEAD_URL) == "string" and HEAD_URL ~= "" then
    local heads = HeadManager:sharedManager()
    heads:setServerId(1)
    -- Player 1000's uploaded picture: the worker downloads it and the poll swaps the texture in.
    local avatar = heads:createHeadSprite(CCSprite:create("res/emoji/emoji01.png"), "diy_1000_1", true)
    avatar:setPosition(ccp(60, 580))
    layer:addChild(avatar)
    heads:startLoadPlayerHead()
    print("demo: avatar of player 1000 registered; a picked picture is uploaded with openPickLocalPic")
else
    print("demo: no avatar server (HEAD_URL is not set); avatars skipped")
end

if type(VOICE_URL) == "string" and VOICE_URL ~= "" then
    local voice = VoiceManager:sharedManager()
    voice:startRecord(1)
    local scheduler = CCDirector:sharedDirector():getScheduler()
    local entry
    entry = scheduler:scheduleScriptFunc(function()
        scheduler:unscheduleScriptEntry(entry)
        voice:endRecord()
        voice:uploadVoiceFile(voice:getUploadVoicePath(), function(ok, name)
            print("demo: voice message uploaded: " .. tostring(ok) .. " " .. tostring(name))
            if ok then
                voice:downloadVoiceFile(name, function(fetched, path)
                    print("demo: voice message fetched: " .. tostring(fetched))
                    if fetched then
                        voice:playVoice(path)
                    end
                end)
            end
        end)
    end, 1.0, false)
    print("demo: recording a voice message of one second")
else
    print("demo: no voice server (VOICE_URL is not set); voice messages skipped")
end
