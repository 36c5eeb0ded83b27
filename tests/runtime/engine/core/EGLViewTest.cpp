/*
 * Checks how the device view, the GL view and the touch dispatcher work together, from screen
 * points to touches in design coordinates. Creating an EAGLView gives the shared CCEGLView its
 * frame size in pixels, and a design resolution then derives scales and a viewport from that size.
 * Touches handed to the device view pass through both and reach a recording layer registered with
 * the director's dispatcher. The order is therefore screen scale, view, design resolution,
 * director, delegate, and enough drawn frames before a new touch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "EAGLView.h"
#include "runtime/uikit/UIScreen.h"
#include "tests/runtime/engine/core/EngineFixture.h"

namespace {

using cocos2d::CCEGLView;
using cocos2d::CCPoint;
using cocos2d::EAGLView;

// A standard delegate that keeps what each touch looked like when it arrived.
class TouchRecorder : public cocos2d::CCLayer {
public:
    // A copy of the touch's values at the moment of delivery, since a touch object changes as its
    // finger moves and could not be compared afterwards.
    struct Seen {
        std::string phase;
        int id;
        CCPoint location;
        CCPoint delta;
    };
    void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent*) override { record("began", touches); }
    void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent*) override { record("moved", touches); }
    void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent*) override { record("ended", touches); }
    void ccTouchesCancelled(cocos2d::CCSet* touches, cocos2d::CCEvent*) override {
        record("cancelled", touches);
    }
    std::vector<Seen> seen;

private:
    // Adds one entry per touch in the order the set yields them, so one call with two fingers
    // leaves two entries.
    void record(const char* phase, cocos2d::CCSet* touches) {
        for (cocos2d::CCObject* object : *touches) {
            auto* touch = static_cast<cocos2d::CCTouch*>(object);
            seen.push_back(Seen{phase, touch->getID(), touch->getLocation(), touch->getDelta()});
        }
    }
};

class EGLViewTest : public EngineFixture {
protected:
    // The caller holds the returned pointer for as long as touches are sent; dropping it destroys
    // the view.
    std::shared_ptr<EAGLView> makeView(double widthInPoints, double heightInPoints) {
        return EAGLView::viewWithFrame(uikit::CGRectMake(0, 0, widthInPoints, heightInPoints),
                                       cocos2d::kEAGLColorFormatRGBA8, cocos2d::GL_DEPTH24_STENCIL8_OES,
                                       false, nullptr, false, 0);
    }
    // New touches reach the dispatcher once a scene has been shown long enough to take them.
    static void showSceneReadyForTouches() {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        // A scene already running is kept, so calling this again only draws more frames.
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(cocos2d::CCScene::create());
        }
        drawFramesBeforeTheNextTouch();
    }
    // The count is the engine's own threshold, so the tests follow if that constant changes.
    static void drawFramesBeforeTheNextTouch() {
        for (int frame = 0; frame < cocos2d::kCCTouchBeganFrameThreshold; ++frame) {
            cocos2d::CCDirector::sharedDirector()->drawScene();
        }
    }
};

TEST_F(EGLViewTest, ViewRecordsItsCreationAndTakesTheScreenScale) {
    // Set before the view is made, because the frame size below is points times scale: 480 x 320
    // at scale 2 gives 960 x 640 pixels.
    uikit::UIScreen::mainScreen().setScale(2.0);
    auto view = makeView(480, 320);
    const cocos2d::EAGLViewParameters& parameters = view->creationParameters();
    EXPECT_EQ(parameters.frame, uikit::CGRectMake(0, 0, 480, 320));
    EXPECT_EQ(parameters.pixelFormat, cocos2d::kEAGLColorFormatRGBA8);
    // Pins the number behind the depth format constant that makeView() passes.
    EXPECT_EQ(parameters.depthFormat, 0x88F0u);
    EXPECT_FALSE(parameters.preserveBackbuffer);
    EXPECT_EQ(parameters.sharegroup, nullptr);
    EXPECT_FALSE(parameters.multiSampling);
    EXPECT_EQ(parameters.numberOfSamples, 0u);
    EXPECT_EQ(EAGLView::sharedEGLView(), view.get());
    EXPECT_EQ(CCEGLView::sharedOpenGLView()->getFrameSize(), cocos2d::CCSizeMake(960, 640));

    // This was the only owner, so the shared accessor must not keep the view alive or return a
    // stale pointer.
    view.reset();
    EXPECT_EQ(EAGLView::sharedEGLView(), nullptr) << "a released view is not handed out";
}

// Every policy starts from the ratios 1136 / 960 = 1.1833 and 640 / 640 = 1. No border takes the
// larger, so the height grows to 757.333 and starts at (640 - 757.333) / 2 = -58.666. Show all
// takes the smaller, leaving (1136 - 960) / 2 = 88 on each side. Fixed width rounds the design
// height 540.85 up to 541, which is why its viewport is 640.183 high, slightly more than the
// screen.
TEST_F(EGLViewTest, DesignResolutionPoliciesGiveScalesAndViewport) {
    struct Case {
        const char* name;
        cocos2d::ResolutionPolicy policy;
        float scaleX, scaleY;
        cocos2d::CCSize design;
        cocos2d::CCRect viewport;
    };
    // A 1136 x 640 pixel screen showing a 960 x 640 design.
    const std::vector<Case> cases = {
        {"exact fit", cocos2d::kResolutionExactFit, 1136.f / 960, 1, {960, 640}, {0, 0, 1136, 640}},
        {"no border",
         cocos2d::kResolutionNoBorder,
         1136.f / 960,
         1136.f / 960,
         {960, 640},
         {0, -58.666f, 1136, 757.333f}},
        {"show all", cocos2d::kResolutionShowAll, 1, 1, {960, 640}, {88, 0, 960, 640}},
        {"fixed height", cocos2d::kResolutionFixedHeight, 1, 1, {1136, 640}, {0, 0, 1136, 640}},
        {"fixed width",
         cocos2d::kResolutionFixedWidth,
         1136.f / 960,
         1136.f / 960,
         {960, 541},
         {0, -0.0917f, 1136, 640.183f}},
    };
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    for (const Case& c : cases) {
        // The view is shared by all rows, so the scales and design size of the last one are
        // cleared first.
        view->resetForTesting();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(960, 640, c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX) << c.name;
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY) << c.name;
        EXPECT_EQ(view->getDesignResolutionSize(), c.design) << c.name;
        EXPECT_NEAR(view->getViewPortRect().origin.x, c.viewport.origin.x, 0.01) << c.name;
        EXPECT_NEAR(view->getViewPortRect().origin.y, c.viewport.origin.y, 0.01) << c.name;
        EXPECT_NEAR(view->getViewPortRect().size.width, c.viewport.size.width, 0.01) << c.name;
        EXPECT_NEAR(view->getViewPortRect().size.height, c.viewport.size.height, 0.01) << c.name;
    }
}

TEST_F(EGLViewTest, DeviceTouchesArriveInDesignPointsWithTheOriginAtTheBottomLeft) {
    struct Case {
        const char* name;
        double screenScale;
        double viewWidth, viewHeight;  // points
        bool designResolution;
        uikit::CGPoint touch;  // points in the view, origin top left
        CCPoint expected;      // GL location
    };
    // "Retina" doubles (10, 20) to (20, 40) and flips y within 640 pixels to 600. A letter-boxed
    // touch loses the 88 pixel bar after scaling: 44 points are 88 pixels, so x is 0, and a touch
    // on the bar itself goes negative instead of being dropped. For "tall bars" the scale is 1024
    // / 960 = 1.0667, so 512 becomes 480, and y loses a bar of 42.667 before it is divided, giving
    // 320.
    const std::vector<Case> cases = {
        // Without a design resolution the window is the frame in pixels.
        {"retina, no design", 2, 480, 320, false, {10, 20}, {20, 600}},
        {"plain, no design", 1, 480, 320, false, {10, 20}, {10, 300}},
        // 568 x 320 points is 1136 x 640 pixels: a 960 x 640 design shows with 88 pixel bars.
        {"letter-box, left bar", 2, 568, 320, true, {44, 0}, {0, 640}},
        {"letter-box, inside", 2, 568, 320, true, {284, 160}, {480, 320}},
        {"letter-box, right edge", 2, 568, 320, true, {524, 320}, {960, 0}},
        {"letter-box, on the bar", 2, 568, 320, true, {0, 0}, {-88, 640}},
        // An iPad screen of 1024 x 768 points at scale 1: bars at the top and bottom.
        {"tall bars", 1, 1024, 768, true, {512, 384}, {480, 320}},
    };
    for (const Case& c : cases) {
        resetEngine();
        uikit::UIScreen::mainScreen().setScale(c.screenScale);
        auto view = makeView(c.viewWidth, c.viewHeight);
        CCEGLView* glView = CCEGLView::sharedOpenGLView();
        if (c.designResolution) {
            // Has to follow makeView(), since the scale and bars are worked out from the frame
            // size the view has just set.
            glView->setDesignResolutionSize(960, 640, cocos2d::kResolutionShowAll);
        }
        // Comes after the design resolution because the director takes its window size from the
        // view it is given.
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(glView);
        auto* recorder = new TouchRecorder();
        cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->addStandardDelegate(recorder, 0);
        showSceneReadyForTouches();

        // The first value identifies the finger. It is the same in all three calls, which is what
        // ties the move and the end to the touch that began.
        view->touchesBegan({uikit::UITouch{0x1000, c.touch}});
        view->touchesMoved({uikit::UITouch{0x1000, uikit::CGPoint{c.touch.x + 5, c.touch.y + 5}}});
        view->touchesEnded({uikit::UITouch{0x1000, uikit::CGPoint{c.touch.x + 5, c.touch.y + 5}}});

        ASSERT_EQ(recorder->seen.size(), 3u) << c.name;
        EXPECT_EQ(recorder->seen[0].phase, "began") << c.name;
        EXPECT_NEAR(recorder->seen[0].location.x, c.expected.x, 0.01) << c.name;
        EXPECT_NEAR(recorder->seen[0].location.y, c.expected.y, 0.01) << c.name;
        // A touch that has just begun has no earlier place to differ from.
        EXPECT_EQ(recorder->seen[0].delta, cocos2d::CCPointZero) << c.name;
        // Five points right and down: right and down in GL space too.
        const float pointsToDesign =
            static_cast<float>(c.screenScale) / (c.designResolution ? glView->getScaleX() : 1.f);
        // The delta is scaled like a location but has no bar taken off: 5 points are 10 units at
        // scale 2, and 5 / 1.0667 = 4.69 for "tall bars". Its y is negative because GL space
        // counts upwards.
        EXPECT_NEAR(recorder->seen[1].delta.x, 5 * pointsToDesign, 0.01) << c.name;
        EXPECT_NEAR(recorder->seen[1].delta.y, -5 * pointsToDesign, 0.01) << c.name;
        EXPECT_EQ(recorder->seen[2].phase, "ended") << c.name;
        // The dispatcher lets go of the recorder first, then the test gives up the reference it
        // got from new.
        cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(recorder);
        recorder->release();
    }
}

// Slots are the ids the engine sees. A and B take 0 and 1, A's lift frees 0, and D takes it while
// B keeps 1, so ids are not shifted down when a finger leaves.
TEST_F(EGLViewTest, FingersKeepTheirSlotUntilTheyLiftAndUnknownFingersAreLeftOut) {
    uikit::UIScreen::mainScreen().setScale(1);
    auto view = makeView(480, 320);
    CCEGLView* glView = CCEGLView::sharedOpenGLView();
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(glView);
    auto* recorder = new TouchRecorder();
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->addStandardDelegate(recorder, 0);
    showSceneReadyForTouches();

    view->touchesBegan({uikit::UITouch{0xA, {1, 1}}, uikit::UITouch{0xB, {2, 2}}});
    view->touchesMoved({uikit::UITouch{0xC, {3, 3}}});  // never began: nothing is delivered
    view->touchesEnded({uikit::UITouch{0xA, {1, 1}}});
    // A new touch needs the threshold of frames drawn again, or D's start would not be delivered.
    drawFramesBeforeTheNextTouch();
    view->touchesBegan({uikit::UITouch{0xD, {4, 4}}});  // takes the freed first slot
    view->touchesCancelled({uikit::UITouch{0xB, {2, 2}}, uikit::UITouch{0xD, {4, 4}}});

    std::vector<std::string> seen;
    for (const auto& touch : recorder->seen) {
        seen.push_back(touch.phase + ":" + std::to_string(touch.id));
    }
    // C leaves no entry at all. The last two entries also fix the order within one call: B was
    // passed before D, so slot 1 is cancelled before slot 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"began:0", "began:1", "ended:0", "began:0", "cancelled:1",
                                              "cancelled:0"}));
    cocos2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(recorder);
    recorder->release();
}

}  // namespace
