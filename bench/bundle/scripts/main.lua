-- The bench scene: what a busy game screen holds. 1,000 plain nodes, 50 rich-text chat lines and
-- a list of 200 cells, each with a label. It changes nothing after it is built, so every frame
-- costs the same and memory that grows between frames is the client's own.
local scene = CCScene:create()
local layer = CCLayer:create()
scene:addChild(layer)
CCDirector:sharedDirector():runWithScene(scene)
local winSize = CCDirector:sharedDirector():getWinSize()
CCFileUtils:sharedFileUtils():addSearchPath("res/")

local plain = CCNode:create()
layer:addChild(plain)
for i = 1, 1000 do
    local node = CCNode:create()
    node:setPosition(ccp(i % 40 * 16, math.floor(i / 40) * 16))
    plain:addChild(node)
end

for i = 1, 50 do
    local line = LQLabelTTF:create("W", "Arial", 18, 300, false)
    line:setEmojiPath("emoji/emoji")
    line:setString(string.format(
        "<font color='#ffcc00'>Player%d</font>: meet at <event id='gate%d'>the north gate</event> /@0%d", i, i,
        i % 3 + 1))
    line:setPosition(ccp(winSize.width / 2, winSize.height - i * 18))
    layer:addChild(line)
end

local list = LQTableView:create(CCRect(20, 20, 300, 400))
list:setCellSize(300, 40)
local cells = CCArray:create()
for i = 1, 200 do
    local cell = CCNode:create()
    local title = CCLabelTTF:create("Row " .. i, "Arial", 18)
    title:setPosition(ccp(150, 20))
    cell:addChild(title)
    cells:addObject(cell)
end
list:addCellWithArray(cells)
layer:addChild(list)

function socketDisconnect()
end

print(string.format("bench: scene of %d plain nodes, 50 rich-text lines and a list of %d cells", plain:getChildrenCount(),
    cells:count()))
