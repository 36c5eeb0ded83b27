#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CCNode.h"

namespace cocos2d {
class CCSet;
class CCTouch;
}  // namespace cocos2d

// A touch-enabled node that writes "<name>.<phase>:<touch id>" for every touch it gets, one by one
// ("began", "moved", "ended", "cancelled") or as a set ("begans:<ids>", ...), and claims the
// touches it begins when told to. onBegan, when set, runs inside its touch-began and gives the
// answer, for handlers that re-dispatch or unregister on the way.
class RecordingTouchNode : public cocos2d::CCNode {
public:
    // Autoreleased, touch enabled, one by one.
    static RecordingTouchNode* create(std::string name, std::vector<std::string>& calls, bool claims);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
    void ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;

    std::function<bool(cocos2d::CCTouch*)> onBegan;

private:
    RecordingTouchNode(std::string name, std::vector<std::string>& calls, bool claims);
    void record(const char* phase, const cocos2d::CCTouch* touch);
    void recordSet(const char* phase, cocos2d::CCSet* touches);

    std::string m_name;
    std::vector<std::string>& m_calls;
    bool m_claims;
};
