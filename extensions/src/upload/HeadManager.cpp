/*
 * Puts players' avatars on sprites and looks after the cached pictures behind them. Sprites wait
 * in a map under their player id; when a player's record names another picture than the first
 * waiting sprite asks for, a request goes to the worker, which reports only through the record's
 * shared outcome. A scheduled poll reads that outcome, lets the record take over the new name,
 * sets the textures and drops the map entry. Uploads, deletions and large pictures bypass the
 * worker and block their caller. Script handlers hear about uploads, the folder scan and large
 * pictures.
 */
#include "extensions/src/upload/HeadManager.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "CCDictionary.h"
#include "CCDirector.h"
#include "CCFileUtils.h"
#include "CCScheduler.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCString.h"
#include "CCTextureCache.h"
#include "extensions/luabinding/ScriptHandlerCall.h"
#include "extensions/src/ImagePicker/ImagePicker.h"
#include "extensions/src/upload/CommonHttp.h"
#include "extensions/src/upload/CommonHttpProtocol.h"
#include "extensions/src/upload/CommonHttpSettings.h"
#include "extensions/src/upload/DownloadFileThread.h"
#include "extensions/src/upload/HeadCacheFolder.h"
#include "extensions/src/upload/HeadFileInfo.h"
#include "extensions/src/upload/ScriptGlobalText.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"

using cocos2d::CCDictionary;
using cocos2d::CCObject;
using cocos2d::CCSprite;
using cocos2d::CCTextureCache;

namespace {

HeadManager* s_sharedManager = nullptr;

void removeFile(const std::string& path) {
    // With the error_code form, a file that is already gone or cannot be removed raises no
    // exception.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Ties the sprite's reference count to the shared pointer: a waiting sprite stays alive even if
// its scene drops it, and erasing its map entry releases it.
std::shared_ptr<CCSprite> retained(CCSprite* sprite) {
    sprite->retain();
    return std::shared_ptr<CCSprite>(sprite, [](CCSprite* held) { held->release(); });
}

// The wanted image id travels with the sprite as its user object, replacing whatever object was
// there. A null id is stored as "".
void setImageId(CCSprite* sprite, const char* imageId) {
    sprite->setUserObject(cocos2d::CCString::create(imageId != nullptr ? imageId : ""));
}

std::string imageIdOf(CCSprite* sprite) {
    // The cast gives null for a missing user object and for one that is not a string; both read as
    // "".
    auto* imageId = dynamic_cast<cocos2d::CCString*>(sprite->getUserObject());
    return imageId != nullptr ? imageId->getCString() : "";
}

}  // namespace

HeadManager::HeadManager() = default;

HeadManager::~HeadManager() {
    if (m_pollScheduled) {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(HeadManager::checkChangeHead), this);
    }
    // The worker may be inside a download that reads the cache folder: it ends first.
    m_worker.reset();
    if (m_records != nullptr) {
        m_records->release();
    }
    m_sprites.clear();
    // Another instance being destroyed must leave the shared pointer alone.
    if (s_sharedManager == this) {
        s_sharedManager = nullptr;
    }
}

// Creates the manager on first use. Nothing guards the pointer, so calls belong on one thread.
HeadManager* HeadManager::sharedManager() {
    if (s_sharedManager == nullptr) {
        s_sharedManager = new HeadManager();
        s_sharedManager->setHeadUrl();
        s_sharedManager->initManager();
    }
    return s_sharedManager;
}

// Unlike sharedManager, this creates nothing, so a late callback can find out that the manager is
// gone.
HeadManager* HeadManager::existingManager() {
    return s_sharedManager;
}

void HeadManager::setHeadUrl() {
    // Only the shared manager sets the base URL, before its worker starts: the worker reads it.
    std::optional<std::string> url = scriptGlobalText("HEAD_URL");
    CommonHttp::setHeadUrl(url ? *url : CommonHttpSettings::current().defaultAvatarServerUrl());
}

void HeadManager::initManager() {
    m_records = CCDictionary::create();
    // The dictionary comes autoreleased; this reference keeps it beyond the current pool, and the
    // destructor gives it back.
    m_records->retain();
    // Must be set before the worker exists, since its downloads read the folder without a lock.
    m_cacheFolder = HeadCacheFolder::getHeadPath();
    m_worker = std::make_unique<DownloadFileThread>(
        [this](const HeadDownloadRequest& request, foundation::TransferCancellation& cancellation) {
            downloadPlayerHead(request, cancellation);
        });
}

std::string HeadManager::getExtHeadPath() {
    if (m_cacheFolder.empty()) {
        m_cacheFolder = HeadCacheFolder::getHeadPath();
    }
    return m_cacheFolder;
}

int HeadManager::getPlayerIdByFileName(const char* name) {
    return HeadCacheFolder::playerIdOfName(name);
}

HeadFileInfo* HeadManager::recordForPlayer(int playerId) const {
    return m_records != nullptr ? dynamic_cast<HeadFileInfo*>(m_records->objectForKey(long(playerId)))
                                : nullptr;
}

unsigned int HeadManager::recordCount() const {
    return m_records != nullptr ? m_records->count() : 0;
}

unsigned int HeadManager::waitingPlayerCount() const {
    return static_cast<unsigned int>(m_sprites.size());
}

void HeadManager::addHeadRes(HeadFileInfo* record, int playerId) {
    if (m_records == nullptr || record == nullptr) {
        return;
    }
    record->setServerId(m_serverId);
    m_records->setObject(record, long(playerId));
    // Once the count passes kMaxRecords, the record just set is the one that goes, together with
    // its cached pictures. Setting a player's record again does not raise the count.
    if (m_records->count() > kMaxRecords) {
        record->deleteCacheImageFile(m_cacheFolder);
        m_records->removeObjectForKey(long(playerId));
    }
}

void HeadManager::addCachedHeads(const std::vector<HeadCacheFolder::CachedHead>& heads) {
    for (const HeadCacheFolder::CachedHead& head : heads) {
        // Both pictures of a player describe one record; a record of its own for each would
        // forget whichever was listed first.
        HeadFileInfo* record = recordForPlayer(head.playerId);
        if (record == nullptr) {
            record = HeadFileInfo::create();
            record->setPlayerId(head.playerId);
        }
        // The time stamp is the normal picture's when there is one: the large one may be older.
        if (head.large) {
            record->setHdFileName(head.fileName);
            // With "diy_7_90_hd" and "diy_7_100" the stamp ends as "100" in either order: the
            // normal picture overwrites it, while the large one sets it only as long as no normal
            // name is known.
            if (record->getFileName().empty()) {
                record->setTimeStamp(head.timeStamp);
            }
        } else {
            record->setFileName(head.fileName);
            record->setTimeStamp(head.timeStamp);
        }
        addHeadRes(record, head.playerId);
    }
}

void HeadManager::addSpriteToDic(CCSprite* sprite, int playerId) {
    if (m_records == nullptr || sprite == nullptr) {
        return;
    }
    m_sprites[playerId].push_back(retained(sprite));
}

// Shows the cached picture at once if there is one and puts the sprite on the waiting list. No
// download starts here; the next startLoadPlayerHead compares the image id with the record and
// queues one if they differ.
CCSprite* HeadManager::createHeadSprite(CCSprite* sprite, const char* imageId, bool flag) {
    if (sprite == nullptr || imageId == nullptr || m_records == nullptr) {
        return sprite;
    }
    const std::string id(imageId);
    // Only "diy_" ids name uploaded avatars. An id that also holds "hero_", or a false flag,
    // leaves the sprite untouched and not waiting.
    if (id.find("hero_") != std::string::npos || id.find("diy_") == std::string::npos || !flag) {
        return sprite;
    }
    const int playerId = getPlayerIdByFileName(imageId);
    HeadFileInfo* record = recordForPlayer(playerId);
    if (record != nullptr && !record->getFileName().empty()) {
        const std::string path = m_cacheFolder + record->getFileName() + ".png";
        // A cached file that went missing leaves the sprite's texture as it was.
        if (cocos2d::CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str())) {
            sprite->setTexture(texture);
        }
    }
    foundation::Log::format(" createHeadSprite ==> imageId = %s ", imageId);
    setImageId(sprite, imageId);
    // checkChangeHead compares this tag with the player id before it changes the texture.
    sprite->setTag(playerId);
    addSpriteToDic(sprite, playerId);
    return sprite;
}

void HeadManager::updatePlayerHead(CCSprite* sprite, const char* imageId, int playerId) {
    if (sprite == nullptr || m_records == nullptr) {
        return;
    }
    sprite->setTag(playerId);
    setImageId(sprite, imageId);
    addSpriteToDic(sprite, playerId);
    startLoadPlayerHead();
}

void HeadManager::updateMyHeadWhenUploadSucessed(CCSprite* sprite, const char* imageId, int playerId) {
    if (sprite == nullptr || m_records == nullptr) {
        return;
    }
    if (HeadFileInfo* record = recordForPlayer(playerId)) {
        // The files go first, because the record's names are what finds them. With the names then
        // empty, any non-empty image id differs from the record, so startLoadPlayerHead queues a
        // fresh download.
        record->deleteCacheImageFile(m_cacheFolder);
        record->setFileName("");
        record->setTimeStamp("");
        record->setNewDownLoadFileName("");
        record->setHdFileName("");
    }
    // The tag stays: the sprite must already carry the player id for the poll to update it.
    setImageId(sprite, imageId);
    addSpriteToDic(sprite, playerId);
    startLoadPlayerHead();
}

// Goes over every waiting player, not just the one added last, so sprites collected by
// createHeadSprite are handled here too.
void HeadManager::startLoadPlayerHead() {
    if (m_records == nullptr || m_sprites.empty()) {
        return;
    }
    foundation::Log::format(" startLoadHead ==> count = %d ", static_cast<int>(m_sprites.size()));
    for (const auto& [playerId, sprites] : m_sprites) {
        HeadFileInfo* record = recordForPlayer(playerId);
        // A download needs a record, since its outcome is where the worker leaves the result for
        // the poll.
        if (record == nullptr) {
            record = HeadFileInfo::create();
            record->setPlayerId(playerId);
            record->setServerId(m_serverId);
            m_records->setObject(record, long(playerId));
        }
        const std::string firstImageId = sprites.empty() ? "" : imageIdOf(sprites.front().get());
        // The first waiting sprite speaks for all of the player's sprites. A record holding
        // "diy_7_100" against a wanted "diy_7_200" queues a download; equal names need no request.
        if (record->getFileName() != firstImageId) {
            m_worker->addFile(*record);
        }
    }
    // Polling right away serves players whose picture is already cached without waiting for the
    // first interval. If that empties the map, the next scheduled poll unschedules itself.
    checkChangeHead(0);
    // Scheduling again keeps the one schedule.
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(HeadManager::checkChangeHead), this, kPollInterval, false);
    m_pollScheduled = true;
}

// Each waiting player meets one of three fates. Without sprites or a record, or after a download
// error, the entry is dropped and the textures stay. With neither a cached nor a downloaded name
// it waits for the next poll. Otherwise the record takes over any download, the sprites get the
// picture and the entry goes.
void HeadManager::checkChangeHead(float) {
    if (m_records == nullptr) {
        return;
    }
    // The loop header does not advance: erase already returns the next entry, and only the branch
    // that keeps waiting increments.
    for (auto waiting = m_sprites.begin(); waiting != m_sprites.end();) {
        const int playerId = waiting->first;
        HeadFileInfo* record = recordForPlayer(playerId);
        if (waiting->second.empty() || record == nullptr || record->getIsDownLoadError()) {
            waiting = m_sprites.erase(waiting);
            continue;
        }
        const std::string fileName = record->getFileName();
        const std::string downloaded = record->getNewDownLoadFileName();
        if (downloaded.empty() && fileName.empty()) {
            ++waiting;
            continue;
        }
        CCTextureCache* textures = CCTextureCache::sharedTextureCache();
        // The texture cache is keyed by path and would go on holding the replaced picture. Sprites
        // still showing it keep their own reference.
        if (!fileName.empty() && !downloaded.empty() && fileName != downloaded) {
            textures->removeTextureForKey((m_cacheFolder + fileName + ".png").c_str());
        }
        record->reloadFileName(m_cacheFolder);
        // What the record names after the take-over: the download, or the file it kept when the
        // download brought the same picture under another name.
        const std::string path = m_cacheFolder + record->getFileName() + ".png";
        cocos2d::CCTexture2D* texture =
            foundation::FileManager::fileExists(path) ? textures->addImage(path.c_str()) : nullptr;
        // Without a texture the sprites keep what they show, and the entry is still erased below,
        // so a missing file is not polled for again.
        if (texture != nullptr) {
            for (const std::shared_ptr<CCSprite>& sprite : waiting->second) {
                // A sprite may have been given to another player while it waited, for instance a
                // reused list cell; its tag then differs and this player's picture must not land
                // on it.
                if (sprite->getTag() == playerId) {
                    sprite->setTexture(texture);
                }
            }
        }
        waiting = m_sprites.erase(waiting);
    }
    if (m_sprites.empty() && m_pollScheduled) {
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(HeadManager::checkChangeHead), this);
        m_pollScheduled = false;
    }
}

// Runs on the worker thread, so it reads only the request and the cache folder and writes only to
// the outcome, which has its own mutex.
void HeadManager::downloadPlayerHead(const HeadDownloadRequest& request,
                                     foundation::TransferCancellation& cancellation) const {
    CommonHttp http;
    http.setCancellation(&cancellation);
    std::string name;
    if (http.getFile(request.playerId, m_cacheFolder, request.fileName, name, 0, request.serverId)) {
        // An unchanged name means the cached picture is current, so the poll gets nothing to take
        // over.
        if (name != request.fileName) {
            request.outcome->setNewDownLoadFileName(name);
        }
    } else {
        request.outcome->setIsDownLoadError(true);
    }
}

void HeadManager::uploadPlayerHead(const std::string& path, int playerId) {
    foundation::Log::format("upload selfPlayerHead img filePath:%s", path.c_str());
    // The handler is called twice per upload: first with true and this marker, then with true and
    // the server's file name, or with false alone. Scripts tell the first two apart by the text.
    ScriptHandlerCall(m_uploadHandler.handler())
        .pushBoolean(true)
        .pushString("BegainUploadPlayerHead")
        .call();
    foundation::Log::format("atfer begin upload filePath:%s", path.c_str());

    std::optional<std::string> picture = foundation::FileManager::contentsAtPath(path);
    // An unreadable or empty file counts as size 0, which skips the request and ends in the
    // failure answer.
    const long size = picture ? static_cast<long>(picture->size()) : 0;
    std::string name;
    CommonHttp http;
    if (m_records != nullptr && size > 0 &&
        http.postFile(playerId, size, reinterpret_cast<const unsigned char*>(picture->data()), name,
                      m_serverId)) {
        foundation::Log::format("upload head returnfileName = %s", name.c_str());
        HeadFileInfo* record = recordForPlayer(playerId);
        if (record != nullptr) {
            // The old files must go while the record still holds their names, before setFileName
            // replaces them.
            record->deleteCacheImageFile(m_cacheFolder);
        } else {
            record = HeadFileInfo::create();
            record->setPlayerId(playerId);
            addHeadRes(record, playerId);
        }
        std::error_code error;
        std::filesystem::rename(path, m_cacheFolder + name + ".png", error);
        // A failed move is only logged: the server has the picture by now, so the upload still
        // reports success.
        if (error) {
            foundation::Log::format("HeadManager: cannot move %s into the cache: %s", path.c_str(),
                                    error.message().c_str());
        }
        record->setFileName(name);
        ScriptHandlerCall(m_uploadHandler.handler()).pushBoolean(true).pushString(name.c_str()).call();
        return;
    }
    foundation::Log::format("uploading img failed, content-length:%ld", size);
    ScriptHandlerCall(m_uploadHandler.handler()).pushBoolean(false).call();
}

void HeadManager::deletePlayerHead(const char* name, int playerId) {
    if (m_records == nullptr || name == nullptr) {
        return;
    }
    // The name comes from a script and names files to delete: it must stay inside the cache.
    if (!CommonHttpProtocol::isSafeFileName(name)) {
        foundation::Log::format("HeadManager: refused to delete the avatar \"%s\"", name);
        return;
    }
    CommonHttp http;
    // The local files and the record go only after the request completed; a failed transfer leaves
    // both in place.
    if (!http.deleteFile(name, playerId, m_serverId)) {
        return;
    }
    removeFile(m_cacheFolder + name + ".png");
    removeFile(m_cacheFolder + name + "_hd.png");
    m_records->removeObjectForKey(long(playerId));
}

// The scan runs within this call, so the handler is called before it returns. Players already on
// record are updated in place.
void HeadManager::loadPlayerHeadRes(cocos2d::ScriptHandler handler) {
    m_loadHandler.replace(handler);
    if (m_records == nullptr) {
        return;
    }
    addCachedHeads(HeadCacheFolder::readAllHeadFilesFromDir(m_cacheFolder));
    // Also when the folder could not be read: the scripts wait for it.
    loadPlayerHeadResEnd();
}

void HeadManager::loadPlayerHeadResEnd() {
    ScriptHandlerCall(m_loadHandler.handler()).call();
}

void HeadManager::answerLargeAvatar(const std::string& path) {
    if (!m_largeAvatarHandler) {
        return;
    }
    // This sprite only supplies the picture's size, which the frame below needs as its rectangle.
    // A null result means the file could not be loaded.
    CCSprite* measure = CCSprite::create(path.c_str());
    if (measure == nullptr) {
        ScriptHandlerCall(m_largeAvatarHandler.handler()).pushBoolean(false).call();
        return;
    }
    const cocos2d::CCSize size = measure->getContentSize();
    cocos2d::CCSpriteFrame* frame =
        cocos2d::CCSpriteFrame::create(path.c_str(), cocos2d::CCRect(0, 0, size.width, size.height));
    CCSprite* sprite = frame != nullptr ? CCSprite::createWithSpriteFrame(frame) : nullptr;
    if (sprite == nullptr) {
        ScriptHandlerCall(m_largeAvatarHandler.handler()).pushBoolean(false).call();
        return;
    }
    ScriptHandlerCall(m_largeAvatarHandler.handler())
        .pushBoolean(true)
        .pushCCObject(sprite, "CCSprite")
        .call();
}

// Answers through the handler before returning. A large picture already cached is used without
// asking the server; otherwise the calling thread waits for the download.
void HeadManager::checkPlayerHdHead(int playerId, cocos2d::ScriptHandler handler) {
    m_largeAvatarHandler.replace(handler);
    HeadFileInfo* record = recordForPlayer(playerId);
    if (record == nullptr) {
        ScriptHandlerCall(m_largeAvatarHandler.handler()).pushBoolean(false).call();
        return;
    }
    const std::string cached = record->getHdFileName();
    if (!cached.empty() && foundation::FileManager::fileExists(m_cacheFolder + cached + ".png")) {
        answerLargeAvatar(m_cacheFolder + cached + ".png");
        return;
    }
    CommonHttp http;
    std::string name;
    if (!http.getFile(playerId, m_cacheFolder, cached, name, 1, record->getServerId())) {
        record->setIsDownLoadError(true);
        ScriptHandlerCall(m_largeAvatarHandler.handler()).pushBoolean(false).call();
        return;
    }
    // The handler may have deleted the record meanwhile; the name is kept before answering.
    if (name != cached) {
        record->setHdFileName(name);
    }
    const std::string path = m_cacheFolder + name + ".png";
    if (foundation::FileManager::fileExists(path)) {
        answerLargeAvatar(path);
    } else {
        ScriptHandlerCall(m_largeAvatarHandler.handler()).pushBoolean(false).call();
    }
}

void HeadManager::openPickLocalPic(int playerId, cocos2d::ScriptHandler handler) {
    m_uploadHandler.replace(handler);
    if (m_records == nullptr) {
        return;
    }
    // The callback captures no manager, since picking may end after this one is destroyed; it
    // looks the manager up again and drops the picture if there is none.
    ImagePicker::openLocalPic(playerId, m_cacheFolder, [](const std::string& path, int pickedPlayerId) {
        if (HeadManager* manager = HeadManager::existingManager()) {
            manager->uploadPlayerHead(path, pickedPlayerId);
        }
    });
}
