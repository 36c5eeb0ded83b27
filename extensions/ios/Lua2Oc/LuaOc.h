#pragma once

#include "runtime/foundation/Value.h"

// Device queries for scripts, reached through the bridge (class "LuaOc"). The methods whose name
// ends in ':' take the script's table and ignore what is in it, except setOpenMultipleTouch:;
// each query answers a dictionary of one entry, which the script receives as a table.
// The misspelt names are the ones the scripts call.
class LuaOc {
public:
    // Whether any network route is reachable.
    static bool getNetWorkState();
    // {"networkType": "WWAN(2G)"} whenever a route is reachable, Wi-Fi included (the scripts only
    // tell reachable from not), and "" when none is.
    static foundation::Value getNetworkType(const foundation::Value& params);
    // {"isOpen": bool}: multiple touch of the engine's GL view on or off.
    static void setOpenMultipleTouch(const foundation::Value& params);
    // {"macAddress": the device identifier}.
    static foundation::Value getDeveiceIdentifier(const foundation::Value& params);
    // {"deviceModel": the hardware model code uname reports}.
    static foundation::Value getDeveiceName(const foundation::Value& params);
    // {"systemVersion": the system version text}.
    static foundation::Value getDeveiceSystemVersion(const foundation::Value& params);
    // {"localIp": the last IPv4 address of "en0"}, or "error" when it has none.
    static foundation::Value getDeviceIPAddress(const foundation::Value& params);

    static void registerBridgeMethods();
};
