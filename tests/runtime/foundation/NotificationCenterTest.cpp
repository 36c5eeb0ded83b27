/*
 * Registers observers with the default notification centre, posts notifications, and compares the
 * log of calls with an expected list. The centre is one shared object, so the fixture resets it
 * before and after each test; otherwise callbacks that capture a finished fixture would remain
 * registered. The cases cover matching by name and sender, delivery order, changes made from
 * inside a callback, and the different ways of removing an observer.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "runtime/foundation/NotificationCenter.h"

namespace foundation {
namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { center_.resetForTesting(); }
    void TearDown() override { center_.resetForTesting(); }

    // Builds a callback that appends "observer:notification" to calls_, for example "A:login". It
    // captures this, so it may only be called while the fixture lives.
    std::function<void(const Notification&)> recorder(std::string observerName) {
        return [this, observerName = std::move(observerName)](const Notification& notification) {
            calls_.push_back(observerName + ":" + notification.name);
        };
    }

    NotificationCenter& center_ = NotificationCenter::defaultCenter();
    std::vector<std::string> calls_;
    // Observers and senders are identified by address alone. These integers exist to give distinct
    // addresses, and their values are never read.
    int observerA_ = 0;
    int observerB_ = 0;
    int observerC_ = 0;
    int senderX_ = 0;
    int senderY_ = 0;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderByNameAndSender) {
    center_.addObserver(&observerA_, "login", nullptr, recorder("A"));
    center_.addObserver(&observerB_, "login", &senderX_, recorder("B"));
    center_.addObserver(&observerC_, "", nullptr, recorder("C"));
    center_.addObserver(&observerA_, "pay", nullptr, recorder("A"));

    center_.postNotification("login", &senderX_);
    center_.postNotification("login", &senderY_);
    center_.postNotification("pay");
    // The first post comes from senderX_ and reaches A, B and C. The second comes from senderY_,
    // so B, which asked for senderX_ only, is skipped. For "pay", C comes before A because it was
    // registered earlier, although A already had a registration for "login".
    const std::vector<std::string> expected = {"A:login", "B:login", "C:login", "A:login",
                                               "C:login", "C:pay",   "A:pay"};
    EXPECT_EQ(calls_, expected);
}

TEST_F(NotificationCenterTest, CarriesSenderAndUserInfo) {
    Notification received;
    center_.addObserver(&observerA_, "result", nullptr,
                        [&received](const Notification& notification) { received = notification; });
    center_.postNotification("result", &senderX_, Value(Dictionary{{"code", Value(0)}}));
    EXPECT_EQ(received.name, "result");
    EXPECT_EQ(received.sender, &senderX_);
    EXPECT_EQ(received.userInfo["code"].intValue(), 0);
    EXPECT_TRUE(received.userInfo["code"].isInteger());
}

TEST_F(NotificationCenterTest, RemovalDuringDeliveryStopsLaterCalls) {
    // A runs first and changes the list during delivery. B is removed before its turn and must not
    // be called any more; C is added too late for this post and is first called by the next one.
    center_.addObserver(&observerA_, "close", nullptr, [this](const Notification&) {
        calls_.push_back("A");
        center_.removeObserver(&observerB_);
        center_.addObserver(&observerC_, "close", nullptr, recorder("C"));
    });
    center_.addObserver(&observerB_, "close", nullptr, recorder("B"));
    center_.postNotification("close");
    EXPECT_EQ(calls_, std::vector<std::string>{"A"});

    calls_.clear();
    // A has to go before the second post, or its callback would run again and register C once
    // more.
    center_.removeObserver(&observerA_, "close");
    center_.postNotification("close");
    EXPECT_EQ(calls_, std::vector<std::string>{"C:close"});
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfWhileCalled) {
    int calls = 0;
    center_.addObserver(&observerA_, "once", nullptr, [&](const Notification&) {
        ++calls;
        // The callback removes its own registration while it is running, so the centre has to keep
        // the callable alive until it returns.
        center_.removeObserver(&observerA_);
    });
    center_.postNotification("once");
    center_.postNotification("once");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center_.observerCountForTesting(), 0u);
}

TEST_F(NotificationCenterTest, RemovingByNameKeepsTheObserversOtherNames) {
    center_.addObserver(&observerA_, "login", nullptr, recorder("A"));
    // The token stands for this single registration, whereas removal by observer and name matches
    // on the observer's address.
    const ObserverToken pay = center_.addObserver(&observerA_, "pay", nullptr, recorder("A"));
    center_.addObserver(&observerB_, "pay", nullptr, recorder("B"));
    center_.removeObserver(&observerA_, "login");
    center_.postNotification("login");
    center_.postNotification("pay");
    // Only A's "pay" registration goes. B listens to the same name and still gets the last post,
    // which gives the second "B:pay".
    center_.removeObserver(pay);
    center_.postNotification("pay");
    const std::vector<std::string> expected = {"A:pay", "B:pay", "B:pay"};
    EXPECT_EQ(calls_, expected);
}

}  // namespace
}  // namespace foundation
