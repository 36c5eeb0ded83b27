#pragma once

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"

// The game's side of an order the recharge tests pay: channel, game, area, role, callback and
// notify address, the client secret that signs it, and the paying player.
inline void setTestOrder() {
    QGameData& game = QGameData::shareInstance();
    game.fromId = "1001";
    game.gameId = "2002";
    game.areaId = "s1";
    game.areaName = "一区";
    game.roleId = "r7";
    game.callbackInfo = "cb";
    game.notifyUrl = "https://game.example/notify";
    game.clientSecret = "secret";
    QUser::shareInstance().oldUid = "1001";
}
