/*
 * Checks the reference counting of engine objects by following exact retain counts and the moment
 * of destruction. A test object adds to a counter in its destructor, so the tests can tell an
 * object that is gone from one still held by the autorelease pool, a container or a node. The pool
 * is drained by hand with pop, which stands for the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCArray.h"
#include "CCNode.h"
#include "CCObject.h"
#include "CCPoolManager.h"
#include "CCSet.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/runtime/engine/core/RecordingScriptEngine.h"

namespace {

using cocos2d::CCObject;

// Counts its own destruction, so a test sees exactly when the last reference went.
class Tracked : public CCObject {
public:
    // Holds a reference to the test's counter, which must outlive the object; several objects may
    // share one counter.
    explicit Tracked(int& destroyed) : m_destroyed(destroyed) {}
    ~Tracked() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

class ObjectTest : public EngineFixture {};

TEST_F(ObjectTest, PoolDrainReleasesOnceForEachAutorelease) {
    int destroyed = 0;
    auto* object = new Tracked(destroyed);
    object->retain();
    object->autorelease();
    object->autorelease();
    EXPECT_EQ(object->retainCount(), 2u) << "autorelease hands references over, it does not take them";

    // A third reference, so the two releases of the drain leave one: 1 from new, 2 and 3 from
    // retain, then 3 - 2 = 1.
    object->retain();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->retainCount(), 1u);

    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, DestructorThatAutoreleasesIsDrainedInTheSamePop) {
    int destroyed = 0;
    // The outer object's destructor gives up the inner one through the pool.
    class Holder : public Tracked {
    public:
        // Takes over the caller's reference without a retain, so the destructor's autorelease
        // gives up the only one.
        Holder(int& destroyed, CCObject* inner) : Tracked(destroyed), m_inner(inner) {}
        ~Holder() override { m_inner->autorelease(); }

    private:
        CCObject* m_inner;
    };
    auto* inner = new Tracked(destroyed);
    (new Holder(destroyed, inner))->autorelease();

    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    // Both the holder and the inner object, although the inner one entered the pool only while it
    // was being drained.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()->count(), 0u);
}

TEST_F(ObjectTest, ObjectDyingInsideThePoolIsForgottenByIt) {
    int destroyed = 0;
    auto* object = new Tracked(destroyed);
    object->autorelease();
    // An owner that releases one time too many: the pool must not touch the dead object later.
    object->release();
    EXPECT_EQ(destroyed, 1);
    // A pointer left in the pool would be released here after its object was freed.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, ScriptReferencedObjectTellsTheScriptEngineWhenItDies) {
    std::vector<std::string> calls;
    RecordingScriptEngine::install(calls);
    auto* pushed = new CCObject();
    pushed->m_nLuaID = 42;
    // Keeps the script id it was constructed with, so its death must not be reported.
    auto* never = new CCObject();
    pushed->release();
    never->release();
    EXPECT_EQ(calls, std::vector<std::string>{"removeObject:42"});
}

TEST_F(ObjectTest, ContainersHoldAReferenceToEachElement) {
    int destroyed = 0;
    auto* element = new Tracked(destroyed);
    auto* array = new cocos2d::CCArray();
    auto* set = new cocos2d::CCSet();
    array->addObject(element);
    array->insertObject(element, 0);
    set->addObject(element);
    set->addObject(element);
    // One reference from new, two from the array, which holds the element twice, and one from the
    // set. The steps below take them away one by one: 3, 2, 1, then 0 when the set goes.
    EXPECT_EQ(element->retainCount(), 4u) << "a set holds an element once";
    element->release();

    array->removeObject(element);
    EXPECT_EQ(array->count(), 1u) << "removeObject takes the first occurrence only";
    array->release();
    EXPECT_EQ(destroyed, 0);
    set->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, ANodeHoldsItsUserObjectUntilReplacedOrGone) {
    int destroyed = 0;
    auto* first = new Tracked(destroyed);
    auto* second = new Tracked(destroyed);
    auto* node = new cocos2d::CCNode();
    node->setUserObject(first);
    first->release();
    EXPECT_EQ(node->getUserObject(), first);
    // The node now holds the only reference, so releasing the old value before retaining the new
    // one would destroy the object.
    node->setUserObject(first);  // setting it again keeps it
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(first->retainCount(), 1u);

    node->setUserObject(second);
    second->release();
    EXPECT_EQ(destroyed, 1) << "the replaced object is released";
    node->release();
    EXPECT_EQ(destroyed, 2) << "the node releases its user object with itself";
}

}  // namespace
