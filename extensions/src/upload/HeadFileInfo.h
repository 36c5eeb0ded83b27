#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "CCObject.h"

// One player's cached avatar: the names of the normal and the large picture in the cache folder
// (without ".png"), and what the download worker found out for the player. The worker never
// touches the record itself (its reference count is the main thread's): it writes into the
// record's download outcome, which both threads share and which a mutex guards.
class HeadFileInfo : public cocos2d::CCObject {
public:
    // What a finished download of this player's normal avatar left for the main thread's poll.
    class DownloadOutcome {
    public:
        std::string newDownLoadFileName() const;
        void setNewDownLoadFileName(const std::string& name);
        bool isDownLoadError() const;
        void setIsDownLoadError(bool failed);

    private:
        mutable std::mutex mutex_;
        std::string newDownLoadFileName_;
        bool isDownLoadError_ = false;
    };

    HeadFileInfo();
    static HeadFileInfo* create();

    virtual int getPlayerId() const { return m_playerId; }
    virtual void setPlayerId(int playerId) { m_playerId = playerId; }
    virtual std::string getFileName() const { return m_fileName; }
    virtual void setFileName(const std::string& name) { m_fileName = name; }
    virtual std::string getTimeStamp() const { return m_timeStamp; }
    virtual void setTimeStamp(const std::string& stamp) { m_timeStamp = stamp; }
    virtual std::string getNewDownLoadFileName() const { return m_outcome->newDownLoadFileName(); }
    virtual void setNewDownLoadFileName(const std::string& name) { m_outcome->setNewDownLoadFileName(name); }
    virtual int getServerId() const { return m_serverId; }
    virtual void setServerId(int serverId) { m_serverId = serverId; }
    virtual std::string getHdFileName() const { return m_hdFileName; }
    virtual void setHdFileName(const std::string& name) { m_hdFileName = name; }
    virtual bool getIsDownLoadError() const { return m_outcome->isDownLoadError(); }
    virtual void setIsDownLoadError(bool failed) { m_outcome->setIsDownLoadError(failed); }

    // The outcome a queued download writes into; it outlives the record while queued.
    std::shared_ptr<DownloadOutcome> downloadOutcome() const { return m_outcome; }

    // Takes over a finished download: the new name replaces fileName when its time stamp (the
    // text after its last "_") differs. The old cached files go only when that happens;
    // otherwise the download that brought nothing new is the file that goes.
    void reloadFileName(const std::string& folder);
    // Removes the cached normal and large pictures; empty names stand for no file.
    void deleteCacheImageFile(const std::string& folder) const;

private:
    int m_playerId = 0;
    std::string m_fileName;
    std::string m_timeStamp;
    int m_serverId = 0;
    std::string m_hdFileName;
    std::shared_ptr<DownloadOutcome> m_outcome;
};
