-- Shipped inside res/framework_precompiled.zip: the start-up script requires it as "framework.demo".
local demo = {}

function demo.describe(value, indent)
    indent = indent or ""
    if type(value) ~= "table" then
        return tostring(value)
    end
    local keys = {}
    for key in pairs(value) do
        keys[#keys + 1] = key
    end
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    local parts = {}
    for _, key in ipairs(keys) do
        parts[#parts + 1] = indent .. "  " .. tostring(key) .. " = " .. demo.describe(value[key], indent .. "  ")
    end
    return "{\n" .. table.concat(parts, ",\n") .. "\n" .. indent .. "}"
end

function demo.callBridge(className, methodName, argument)
    -- The bridge takes exactly three arguments; a method without an argument gets nil.
    local ok, result = CCLuaObjcBridge.callStaticMethod(className, methodName, argument)
    if not ok then
        print(string.format("demo: %s.%s failed with code %s", className, methodName, tostring(result)))
    end
    return ok, result
end

return demo
