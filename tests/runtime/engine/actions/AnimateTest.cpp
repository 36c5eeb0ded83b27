/*
 * Checks when an animation action changes a sprite's frame, and how animations and their cache
 * count frames, time and references. Each test frame is a texture rectangle whose x position
 * encodes its number, so a recording sprite can turn the frames it receives back into numbers. The
 * table test plays an action one director frame at a time and compares the written-down sequence.
 * As the first director frame is the action's step at time zero, it already shows frame 0, and a
 * one-second animation in steps of 0.25 s needs five frames to finish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCAnimationCache.h"
#include "CCAnimationFrame.h"
#include "CCArray.h"
#include "CCRepeat.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "tests/runtime/engine/actions/ActionFixture.h"

namespace {

using namespace cocos2d;

// Frame n of the tests is the texture rectangle at x = 10 n.
CCSpriteFrame* numberedFrame(int number) {
    // No texture is needed, since the tests read nothing but the rectangle: number 3 lies at x =
    // 30.
    return CCSpriteFrame::createWithTexture(nullptr, CCRect(10.0f * number, 0, 10, 10));
}

// A sprite that writes down the number of every frame it is given.
class FrameRecordingSprite : public CCSprite {
public:
    static FrameRecordingSprite* create() {
        auto* sprite = new FrameRecordingSprite();
        sprite->init();
        sprite->autorelease();
        return sprite;
    }
    // The animation action shows its frames through this virtual method, so overriding it catches
    // frames that are replaced within the same step and would not be seen from outside.
    void setDisplayFrame(CCSpriteFrame* pNewFrame) override {
        // Undoes the encoding of numberedFrame: x = 30 gives 3.
        shown.push_back(static_cast<int>(pNewFrame->getRect().origin.x / 10));
        CCSprite::setDisplayFrame(pNewFrame);
    }
    // Read from the sprite itself, unlike the list of recorded frames, so it tells what is left on
    // display.
    int showing() const { return static_cast<int>(getTextureRect().origin.x / 10); }
    std::vector<int> shown;
};

// Four frames of one unit each; a unit of 0.25 s.
CCAnimation* fourFrames(unsigned int loops = 1) {
    CCArray* frames = CCArray::create();
    for (int number = 0; number < 4; ++number) {
        frames->addObject(CCAnimationFrame::create(numberedFrame(number), 1, nullptr));
    }
    // One loop lasts 4 * 0.25 = 1 s, so two loops last 2 s.
    return CCAnimation::create(frames, 0.25f, loops);
}

class AnimateTest : public ActionFixture {
protected:
    FrameRecordingSprite* runningSprite() {
        FrameRecordingSprite* sprite = FrameRecordingSprite::create();
        scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(AnimateTest, FramesAreShownInOrderWhenTheirTimeComes) {
    struct Case {
        const char* name;
        std::function<CCAction*()> make;
        double dt;
        int frames;
        // The frames shown after each director frame, comma separated, a '|' between frames.
        std::string shown;
    };
    // An empty place between bars is a director frame that set no new frame. In "0|1|2|3||" the
    // steps at 0, 0.25, 0.5 and 0.75 s show four frames, the step at 1 s ends the action and the
    // sixth has nothing to do. With steps of 0.5 s, frames 1 and 2 are both due at the second step
    // and are set one after the other, not skipped, hence "1,2".
    const Case cases[] = {
        {"once, frame by frame", [] { return CCAnimate::create(fourFrames()); }, 0.25, 6, "0|1|2|3||"},
        {"two frames due in one step", [] { return CCAnimate::create(fourFrames()); }, 0.5, 4, "0|1,2|3|"},
        {"a step past the end", [] { return CCAnimate::create(fourFrames()); }, 5, 2, "0|1,2,3"},
        {"two loops start again at the first frame", [] { return CCAnimate::create(fourFrames(2)); }, 0.25, 9,
         "0|1|2|3|0|1|2|3|"},
        // A round that ends right on a step is finished there; the next one starts with the next step.
        {"a repeat starts again at the first frame",
         [] { return CCRepeat::create(CCAnimate::create(fourFrames()), 2); }, 0.25, 9, "0|1|2|3||0,1|2|3|"},
        {"backwards", [] { return CCAnimate::create(fourFrames())->reverse(); }, 0.25, 5, "3|2|1|0|"},
        {"uneven delays",
         [] {
             // The units 1, 2, 1 at 0.25 s make the frames due at 0, 0.25 and 0.75 s, so the step
             // at 0.5 s shows nothing new.
             CCArray* frames = CCArray::create();
             frames->addObject(CCAnimationFrame::create(numberedFrame(0), 1, nullptr));
             frames->addObject(CCAnimationFrame::create(numberedFrame(1), 2, nullptr));
             frames->addObject(CCAnimationFrame::create(numberedFrame(2), 1, nullptr));
             return CCAnimate::create(CCAnimation::create(frames, 0.25f));
         },
         0.25, 5, "0|1||2|"},
        {"sprite frames of one unit each",
         [] {
             // Plain sprite frames, not animation frames: the animation gives each one unit, here
             // 0.5 s.
             CCArray* frames = CCArray::create();
             frames->addObject(numberedFrame(5));
             frames->addObject(numberedFrame(6));
             return CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, 0.5f));
         },
         0.5, 3, "5|6|"},
        {"no frames",
         [] { return CCAnimate::create(CCAnimation::createWithSpriteFrames(CCArray::create(), 1)); }, 0.25, 3,
         "||"},
    };
    for (const Case& c : cases) {
        FrameRecordingSprite* sprite = runningSprite();
        sprite->runAction(c.make());
        std::string shown;
        for (int i = 0; i < c.frames; ++i) {
            // Cleared before each director frame, so that what is recorded belongs to this one
            // alone.
            sprite->shown.clear();
            frame(c.dt);
            // The bar depends on the frame's index and not on the text so far, so a frame that
            // shows nothing still keeps its place.
            if (i > 0) {
                shown += "|";
            }
            for (size_t k = 0; k < sprite->shown.size(); ++k) {
                shown += (k > 0 ? "," : "") + std::to_string(sprite->shown[k]);
            }
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        // The frame count of a case must therefore be large enough for its action to end.
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(AnimateTest, TheOriginalFrameComesBackOnlyWhenAsked) {
    for (const bool restore : {true, false}) {
        FrameRecordingSprite* sprite = runningSprite();
        // Set before the action starts, because the frame on display at the start is the one to
        // come back.
        sprite->setDisplayFrame(numberedFrame(9));
        CCAnimation* animation = fourFrames();
        animation->setRestoreOriginalFrame(restore);
        sprite->runAction(CCAnimate::create(animation));
        // The third step is at 0.5 s, when frame 2 is due.
        frames(3, 0.25);
        EXPECT_EQ(sprite->showing(), 2);
        // The animation ends at 1 s, within these frames; then either frame 9 returns or the last
        // frame, 3, stays.
        frames(3, 0.25);
        EXPECT_EQ(sprite->showing(), restore ? 9 : 3) << (restore ? "restored" : "kept");
    }
}

TEST_F(AnimateTest, ACopyPlaysItsOwnAnimationOfTheSameFrames) {
    CCAnimate* original = CCAnimate::create(fourFrames(2));
    // A copy comes with a reference owned by the caller, so it is released below once the node's
    // action list holds it.
    CCAnimate* copied = original->copy();
    EXPECT_NE(copied->getAnimation(), original->getAnimation());
    // The loop count is copied too: 2 loops of 1 s.
    EXPECT_FLOAT_EQ(copied->getDuration(), 2.0f);
    FrameRecordingSprite* sprite = runningSprite();
    sprite->runAction(copied);
    copied->release();
    // Steps from 0 to 2 s. The ninth ends the action and adds no frame to the list.
    frames(9, 0.25);
    EXPECT_EQ(sprite->shown, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(AnimateTest, AnAnimationOnANodeThatIsNoSpriteOnlyPassesItsTime) {
    // Without an animation there is no action at all.
    EXPECT_EQ(CCAnimate::create(nullptr), nullptr);
    ColouredNode* node = runningNode();
    node->runAction(CCAnimate::create(fourFrames()));
    // The steps reach 1.25 s, past the animation's 1 s, so the action ends by its time although
    // there is no frame to set.
    frames(6, 0.25);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AnimationsAddUpTheirFramesDelays) {
    CCAnimation* animation = CCAnimation::create();
    animation->setDelayPerUnit(0.1f);
    animation->addSpriteFrame(numberedFrame(0));
    // The null frame and the file that cannot be loaded are left out, so four additions leave two
    // frames: 2 units * 0.1 s = 0.2 s.
    animation->addSpriteFrame(nullptr);
    animation->addSpriteFrameWithFileName("missing.png");
    animation->addSpriteFrameWithTexture(nullptr, CCRect(0, 0, 1, 1));
    EXPECT_EQ(animation->getFrames()->count(), 2u);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);

    CCArray* mixed = CCArray::create();
    mixed->addObject(CCAnimationFrame::create(numberedFrame(0), 3, nullptr));
    mixed->addObject(numberedFrame(1));
    // Replaces the earlier list and its total instead of adding to them: the one accepted frame
    // has 3 units, which makes 0.3 s.
    animation->setFrames(mixed);
    EXPECT_EQ(animation->getFrames()->count(), 1u) << "only animation frames are taken";
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
}

TEST_F(AnimateTest, TheCacheKeepsAnimationsByName) {
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    CCAnimation* walk = fourFrames();
    CCAnimation* run = fourFrames();
    cache->addAnimation(walk, "walk");
    // An animation without a name or a name without an animation is ignored, as the lookups and
    // the reference count below show.
    cache->addAnimation(nullptr, "none");
    cache->addAnimation(walk, nullptr);
    EXPECT_EQ(cache->animationByName("walk"), walk);
    EXPECT_EQ(cache->animationByName("none"), nullptr);
    EXPECT_EQ(cache->animationByName(nullptr), nullptr);
    // One reference is left from create, since no frame has drained the pool yet, and one is the
    // cache's. The refused addition without a name took none.
    EXPECT_EQ(walk->retainCount(), 2u);
    cache->addAnimation(run, "walk");
    EXPECT_EQ(cache->animationByName("walk"), run);
    EXPECT_EQ(walk->retainCount(), 1u) << "the replaced animation is let go";
    cache->removeAnimationByName("walk");
    // Removing a name a second time does nothing.
    cache->removeAnimationByName("walk");
    EXPECT_EQ(cache->animationByName("walk"), nullptr);
    cache->addAnimation(run, "run");
    CCAnimationCache::purgeSharedAnimationCache();
    EXPECT_EQ(run->retainCount(), 1u);
    // Asking for the cache after a purge makes a new, empty one, which is purged again below.
    EXPECT_EQ(CCAnimationCache::sharedAnimationCache()->animationByName("run"), nullptr);
    CCAnimationCache::purgeSharedAnimationCache();
}

}  // namespace
