#include "AssetsManagerHelper.h"

#include "AssetsManager.h"

namespace cocos2d::extension {

void AssetsManagerHelper::post(const Message& message) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(message);
}

void AssetsManagerHelper::detach() {
    std::lock_guard lock(m_mutex);
    m_pManager = nullptr;
    m_messages.clear();
}

bool AssetsManagerHelper::hasMessages() const {
    std::lock_guard lock(m_mutex);
    return !m_messages.empty();
}

void AssetsManagerHelper::update(float dt) {
    Message message;
    AssetsManager* manager = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_messages.empty() || m_pManager == nullptr) {
            return;
        }
        message = m_messages.front();
        m_messages.pop_front();
        manager = m_pManager;
    }
    // Handled outside the lock: the script the event reaches may destroy the manager, which
    // takes the lock to detach this helper.
    retain();
    manager->handleMessage(message);
    release();
}

}  // namespace cocos2d::extension
