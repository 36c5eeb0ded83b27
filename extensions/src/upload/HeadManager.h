#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CCObject.h"
#include "CCScriptSupport.h"
#include "extensions/luabinding/ScriptHandlerSlot.h"
#include "extensions/src/upload/HeadCacheFolder.h"

namespace cocos2d {
class CCDictionary;
class CCSprite;
}  // namespace cocos2d

class DownloadFileThread;
class HeadFileInfo;
struct HeadDownloadRequest;

namespace foundation {
class TransferCancellation;
}  // namespace foundation

// The avatar manager the scripts drive. It keeps the players' cached avatar records and the
// sprites waiting for a player's avatar, hands outdated avatars to the download worker, swaps
// the textures of waiting sprites in a poll every 2.0 s once a download has landed, and runs the
// blocking uploads, deletions and large-avatar fetches on the main thread.
//
// Only the shared manager has registries and a worker; a manager a script makes with new has
// neither, and its calls do nothing. Deleting the shared manager is safe: the poll is
// unscheduled, the worker stopped and joined, the handler ids released and the shared pointer
// cleared, so the next sharedManager builds a fresh one.
class HeadManager : public cocos2d::CCObject {
public:
    // A record registry reaching this many records refuses the new one.
    static constexpr unsigned int kMaxRecords = 50;
    static constexpr float kPollInterval = 2.0f;

    HeadManager();
    ~HeadManager() override;

    static HeadManager* sharedManager();
    // The shared manager if one exists; never creates one.
    static HeadManager* existingManager();

    void setServerId(int serverId) { m_serverId = serverId; }
    int getServerId() const { return m_serverId; }

    void startLoadPlayerHead();
    cocos2d::CCSprite* createHeadSprite(cocos2d::CCSprite* sprite, const char* imageId, bool flag);
    void updatePlayerHead(cocos2d::CCSprite* sprite, const char* imageId, int playerId);
    void updateMyHeadWhenUploadSucessed(cocos2d::CCSprite* sprite, const char* imageId, int playerId);
    void deletePlayerHead(const char* name, int playerId);
    void loadPlayerHeadRes(cocos2d::ScriptHandler handler);
    void checkPlayerHdHead(int playerId, cocos2d::ScriptHandler handler);
    void openPickLocalPic(int playerId, cocos2d::ScriptHandler handler);
    std::string getExtHeadPath();

    // Used by the picker, the registering of what the cache scan found and the worker.
    void uploadPlayerHead(const std::string& path, int playerId);
    void addHeadRes(HeadFileInfo* record, int playerId);
    // Registers what a scan of the cache folder found, in its order: a player's normal and large
    // picture merge into one record, with the normal one's time stamp when there is one.
    void addCachedHeads(const std::vector<HeadCacheFolder::CachedHead>& heads);
    void loadPlayerHeadResEnd();
    // Runs on the worker: reads only the request and the cache folder, writes only the outcome.
    // A cancelled transfer is a failed download.
    void downloadPlayerHead(const HeadDownloadRequest& request,
                            foundation::TransferCancellation& cancellation) const;

    // The poll: applies landed downloads to the waiting sprites.
    void checkChangeHead(float dt);

    static int getPlayerIdByFileName(const char* name);

    HeadFileInfo* recordForPlayer(int playerId) const;
    unsigned int recordCount() const;
    unsigned int waitingPlayerCount() const;
    bool hasRegistries() const { return m_records != nullptr; }

private:
    void setHeadUrl();
    void initManager();
    void addSpriteToDic(cocos2d::CCSprite* sprite, int playerId);
    void answerLargeAvatar(const std::string& path);

    cocos2d::CCDictionary* m_records = nullptr;
    // The sprites waiting for each player's avatar, kept alive until the poll is done with the
    // player; each holds the image id it was registered for as its user object.
    std::map<int, std::vector<std::shared_ptr<cocos2d::CCSprite>>> m_sprites;
    int m_serverId = 0;
    std::string m_cacheFolder;
    ScriptHandlerSlot m_loadHandler;
    ScriptHandlerSlot m_largeAvatarHandler;
    ScriptHandlerSlot m_uploadHandler;
    std::unique_ptr<DownloadFileThread> m_worker;
    bool m_pollScheduled = false;
};
