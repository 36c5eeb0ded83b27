/*
 * Drives the store through a simulated payment queue and product request, and checks who is told
 * of a transaction, in what order, and what the store keeps afterwards. A settled payment goes
 * from the queue to the store, which records it and then tells the native observer, the hand-over
 * for completed purchases and the Lua listener. Native and script parties write into one Lua list,
 * which order() reads back as strings. Store, queue and request are shared by the whole process,
 * so SetUp and TearDown reset them around each test. Script functions are passed as handler ids,
 * and the store has to release each id once its purpose is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCLuaEngine.h"
#include "CCStore.h"
#include "SKPaymentQueue.h"
#include "SKProductsRequest.h"
#include "tests/runtime/engine/lua/LuaHostFixture.h"
#include "toluafix.h"

extern "C" {
#include "lua.h"
}

using cocos2d::extra::CCStore;
using cocos2d::extra::CCStorePaymentTransaction;
using services::SKPaymentQueue;
using services::SKProductsRequest;

namespace {

// Every party the store tells writes into the script's one list "order", so a test reads the
// order across native and script code in one place.
class OrderRecordingObserver : public cocos2d::extra::CCStoreTransactionObserver {
public:
    explicit OrderRecordingObserver(cocos2d::CCLuaEngine* engine) : engine_(engine) {}
    void transactionCompleted(CCStorePaymentTransaction* transaction) override {
        note("completed", transaction);
    }
    void transactionFailed(CCStorePaymentTransaction* transaction) override { note("failed", transaction); }
    void transactionRestored(CCStorePaymentTransaction* transaction) override {
        note("restored", transaction);
    }

private:
    void note(const std::string& what, CCStorePaymentTransaction* transaction) {
        // The store keeps the transaction before anyone hears of it.
        const bool kept =
            CCStore::sharedStore()->getTransaction(transaction->getTransactionIdentifier()) == transaction;
        // The text is pasted into Lua source between single quotes, so it must not contain one. A
        // completed purchase gives 'observer completed kept'.
        engine_->executeString(
            ("order[#order + 1] = 'observer " + what + (kept ? " kept" : " not kept") + "'").c_str());
    }
    // Borrowed from the fixture, not owned.
    cocos2d::CCLuaEngine* engine_;
};

class Store : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        SKPaymentQueue::defaultQueue().resetForTesting();
        SKProductsRequest::resetForTesting();
        // Needs the Lua engine that the base SetUp started. The listener keeps the whole
        // transaction table in events, so a test can look at fields that the order line leaves
        // out.
        ASSERT_TRUE(run(R"(
            order = {}
            events = {}
            function listener(event)
                local t = event.transaction
                order[#order + 1] = 'listener ' .. t.state .. ' ' .. t.productIdentifier
                events[#events + 1] = t
            end
        )"));
    }

    void TearDown() override {
        // The hand-over may hold the fixture's this pointer, so it is dropped before the fixture
        // goes.
        CCStore::setCompletedPurchaseHandOver(nullptr);
        // The purge releases handler ids in the Lua state, so it has to run before the base
        // TearDown.
        CCStore::purgeSharedStore();
        SKPaymentQueue::defaultQueue().resetForTesting();
        SKProductsRequest::resetForTesting();
        LuaHostFixture::TearDown();
    }

    // A new handler id for the script global function.
    int handlerFor(const char* global) const {
        lua_getglobal(L(), global);
        // The function is referenced from the top of the stack, and the pop below leaves the stack
        // as it was.
        const int handler = toluafix_ref_function(L(), lua_gettop(L()), 0);
        lua_pop(L(), 1);
        return handler;
    }

    // Counts the entries of the registry table in which toluafix keeps functions by id. A handler
    // that was not released shows up as one too many.
    int liveHandlers() const {
        lua_pushstring(L(), "toluafix_refid_function_mapping");
        lua_rawget(L(), LUA_REGISTRYINDEX);
        int count = 0;
        lua_pushnil(L());
        while (lua_next(L(), -2) != 0) {
            ++count;
            // Pops the value only; lua_next needs the key to find the next entry.
            lua_pop(L(), 1);
        }
        // The last lua_next has already popped the key, so only the mapping table is left to
        // remove.
        lua_pop(L(), 1);
        return count;
    }

    // Brings the Lua list over as one string joined with '|' and splits it again, so no line may
    // contain that character.
    std::vector<std::string> order() const {
        std::vector<std::string> lines;
        run("orderText = table.concat(order, '|')");
        const std::string text = globalString("orderText");
        size_t start = 0;
        // An empty text gives no lines at all. For "a|b" the first round takes "a" and moves start
        // to 2, and the second finds no further '|', takes "b" and stops.
        while (!text.empty() && start <= text.size()) {
            const size_t end = text.find('|', start);
            lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return lines;
    }

    // The callback captures this and runs script in the fixture's state, so it must not outlive
    // the test.
    void handOverIntoOrder() {
        CCStore::setCompletedPurchaseHandOver([this](const std::string& productIdentifier) {
            run("order[#order + 1] = 'hand-over " + productIdentifier + "'");
        });
    }

    // Sends the request and answers it straight away with one made-up product for each identifier,
    // so the products are loaded when this returns.
    void loadProducts(std::vector<std::string> identifiers) {
        CCStore::sharedStore()->loadProductsLua(identifiers, handlerFor("listener"));
        services::SKProductsResponse response;
        for (const std::string& identifier : identifiers) {
            response.products.push_back(
                {identifier, "title " + identifier, "about " + identifier, "zh_CN", 6});
        }
        ASSERT_TRUE(SKProductsRequest::respond(response));
    }
};

TEST_F(Store, SettledTransactionsReachMapObserverHandOverAndListenerInThatOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        std::string (*settle)(const std::string& product);
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"completed",
         [](const std::string& p) { return SKPaymentQueue::defaultQueue().completePayment(p); },
         {"observer completed kept", "hand-over gem.6", "listener purchased gem.6"}},
        // Failed and restored purchases keep the engine's handling: the adapter hears nothing.
        {"failed",
         [](const std::string& p) { return SKPaymentQueue::defaultQueue().failPayment(p, 2, "cancelled"); },
         {"observer failed kept", "listener failed gem.6"}},
        {"restored",
         [](const std::string& p) { return SKPaymentQueue::defaultQueue().restorePayment(p); },
         {"observer restored kept", "listener restored gem.6"}},
    };
    OrderRecordingObserver observer(engine());
    for (const Case& c : cases) {
        ASSERT_TRUE(run("order = {}")) << c.name;
        handOverIntoOrder();
        CCStore* store = CCStore::sharedStore();
        store->postInitWithTransactionObserver(&observer);
        store->postInitWithTransactionListenerLua(handlerFor("listener"));
        const std::string id = c.settle("gem.6");
        // Settling reports to everyone before it returns, so the order can be read at once.
        EXPECT_EQ(order(), c.order) << c.name;
        // Being reported does not remove the record; it stays until the transaction is finished.
        EXPECT_NE(store->getTransaction(id), nullptr) << c.name;
        // Gives the next case a fresh store, and makes the last one let go of the observer before
        // that local object is destroyed.
        CCStore::purgeSharedStore();
    }
}

TEST_F(Store, TheListenersTableDescribesTheTransaction) {
    CCStore::sharedStore()->postInitWithTransactionListenerLua(handlerFor("listener"));
    const std::string purchased = SKPaymentQueue::defaultQueue().completePayment("gem.6");
    const std::string failed = SKPaymentQueue::defaultQueue().failPayment("gem.30", 2, "Cannot connect");
    // The fields are copied into globals because the fixture's readers look values up by global
    // name.
    ASSERT_TRUE(run(R"(
        a, b = events[1], events[2]
        firstId, firstProduct, firstQuantity, firstReceipt = a.transactionIdentifier, a.productIdentifier, a.quantity, a.receipt
        firstHasError = a.errorCode ~= nil
        secondState, secondCode, secondText = b.state, b.errorCode, b.errorString
        dated = a.dateTime > 0
    )"));
    EXPECT_EQ(globalString("firstId"), purchased);
    EXPECT_EQ(globalString("firstProduct"), "gem.6");
    EXPECT_EQ(globalNumber("firstQuantity"), 1);
    EXPECT_FALSE(globalString("firstReceipt").empty());
    // The error fields are there only for a failed transaction; for a purchased one errorCode is
    // nil.
    EXPECT_FALSE(globalBoolean("firstHasError"));
    EXPECT_EQ(globalString("secondState"), "failed");
    EXPECT_EQ(globalNumber("secondCode"), 2);
    EXPECT_EQ(globalString("secondText"), "Cannot connect");
    EXPECT_TRUE(globalBoolean("dated"));
    EXPECT_NE(failed, purchased);
}

TEST_F(Store, WithoutAHandOverTheListenerStillHearsOfThePurchase) {
    CCStore::sharedStore()->postInitWithTransactionListenerLua(handlerFor("listener"));
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    // With no hand-over set, that step is passed over and the listener is still called.
    EXPECT_EQ(order(), std::vector<std::string>{"listener purchased gem.6"});
}

TEST_F(Store, AReportedTransactionReplacesTheRecordKeptUnderItsIdentifier) {
    services::SKPaymentTransaction settled;
    settled.transactionIdentifier = "1000000000000042";
    settled.productIdentifier = "gem.6";
    settled.transactionState = services::SKPaymentTransactionState::Purchased;
    CCStore* store = CCStore::sharedStore();
    CCStorePaymentTransaction* first = CCStorePaymentTransaction::create(settled);
    // Keeps the first record alive after the store drops it, so its count can still be read.
    first->retain();
    store->transactionCompleted(first);
    EXPECT_EQ(first->retainCount(), 3u);  // ours, the pool's, the store's
    CCStorePaymentTransaction* second = CCStorePaymentTransaction::create(settled);
    store->transactionCompleted(second);
    // One less than before: the store's reference is gone, ours and the pool's remain.
    EXPECT_EQ(first->retainCount(), 2u) << "the replaced record is released";
    EXPECT_EQ(store->getTransaction(settled.transactionIdentifier), second);
    EXPECT_EQ(store->getTransactionCount(), 1u);
    store->transactionCompleted(second);
    // The pool's and the store's. Replacing a record by itself must neither add a reference nor
    // drop the one that keeps it alive.
    EXPECT_EQ(second->retainCount(), 2u) << "the same record again is not retained twice";
    first->release();
}

TEST_F(Store, FinishingTakesTheTransactionOutOfStoreAndQueue) {
    CCStore* store = CCStore::sharedStore();
    store->postInitWithTransactionListenerLua(handlerFor("listener"));
    const std::string id = SKPaymentQueue::defaultQueue().completePayment("gem.6");
    // An unknown identifier and null are both ignored, leaving the record and the queue's finished
    // list as they were.
    store->finishTransactionLua("no-such-transaction");
    store->finishTransactionLua(nullptr);
    EXPECT_EQ(store->getTransactionCount(), 1u);
    EXPECT_TRUE(SKPaymentQueue::defaultQueue().finishedTransactions().empty());
    store->finishTransactionLua(id.c_str());
    EXPECT_EQ(store->getTransactionCount(), 0u);
    // Finishing is passed on to the queue as well, which notes the identifier and drops its
    // transaction.
    EXPECT_EQ(SKPaymentQueue::defaultQueue().finishedTransactions(), std::vector<std::string>{id});
    EXPECT_TRUE(SKPaymentQueue::defaultQueue().transactions().empty());
}

TEST_F(Store, OnlyLoadedProductsCanBeBoughtAndABoughtOneIsQueued) {
    CCStore* store = CCStore::sharedStore();
    // Nothing is loaded yet, so the purchase is turned down; a null identifier is turned down the
    // same way.
    EXPECT_FALSE(store->purchase("gem.6"));
    EXPECT_FALSE(store->purchase(nullptr));
    loadProducts({"gem.6"});
    EXPECT_TRUE(store->isProductLoaded("gem.6"));
    EXPECT_FALSE(store->isProductLoaded("gem.30"));
    // Having some products loaded is not enough, the one asked for has to be among them.
    EXPECT_FALSE(store->purchase("gem.30"));
    EXPECT_TRUE(store->purchase("gem.6"));
    EXPECT_EQ(SKPaymentQueue::defaultQueue().queuedPayments(), std::vector<std::string>{"gem.6"});
    // The queued payment is the one the store settles, reported to the store that queued it.
    store->postInitWithTransactionListenerLua(handlerFor("listener"));
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    // The purchase had already queued a payment for this product. Completing it settles that one,
    // so a single transaction is there and not two.
    EXPECT_EQ(SKPaymentQueue::defaultQueue().transactions().size(), 1u);
    EXPECT_EQ(order(), std::vector<std::string>{"listener purchased gem.6"});
}

TEST_F(Store, HandlerIdsGoWithTheirPurpose) {
    ASSERT_TRUE(run("answers = {} function answer(result) answers[#answers + 1] = result end"));
    // The counts below are relative to this, so handlers that exist already do not disturb them.
    const int before = liveHandlers();
    CCStore* store = CCStore::sharedStore();

    store->postInitWithTransactionListenerLua(handlerFor("listener"));
    store->postInitWithTransactionListenerLua(handlerFor("listener"));
    // Two listeners were registered and one id is left, so setting the second released the first.
    EXPECT_EQ(liveHandlers(), before + 1) << "a replaced listener is released";

    store->loadProductsLua({"gem.6"}, handlerFor("answer"));
    // The first request is still pending, so this one is ignored. Its function goes at once,
    // leaving the listener and the first answer function: before + 2.
    store->loadProductsLua({"gem.30"}, handlerFor("answer"));
    EXPECT_EQ(liveHandlers(), before + 2) << "an ignored request's function is released uncalled";
    services::SKProductsResponse response;
    response.products.push_back({"gem.6", "Gems", "Six gems", "zh_CN", 6});
    response.invalidProductIdentifiers.push_back("gem.bad");
    ASSERT_TRUE(SKProductsRequest::respond(response));
    EXPECT_EQ(liveHandlers(), before + 1) << "an answered request's function is released";
    ASSERT_TRUE(run(R"(
        count = #answers
        local p = answers[1].products[1]
        product = p.productIdentifier .. '/' .. p.localizedTitle .. '/' .. p.localizedDescription .. '/' .. p.priceLocale .. '/' .. p.price
        invalid = answers[1].invalidProductsId[1]
    )"));
    // Only the first request's function was called; the ignored one never gave an answer.
    EXPECT_EQ(globalNumber("count"), 1);
    EXPECT_EQ(globalString("product"), "gem.6/Gems/Six gems/zh_CN/6");
    EXPECT_EQ(globalString("invalid"), "gem.bad");

    store->loadProductsLua({"gem.30"}, handlerFor("answer"));
    store->cancelLoadProducts();
    EXPECT_EQ(liveHandlers(), before + 1) << "a cancelled request's function is released uncalled";
    // False because the cancel left no request to answer.
    EXPECT_FALSE(SKProductsRequest::respond({}));

    store->loadProductsLua({"gem.30"}, handlerFor("answer"));
    ASSERT_TRUE(SKProductsRequest::fail(5, "no network"));
    // The failure is the second answer ever given, since neither the ignored nor the cancelled
    // request called its function. Failure reaches the same function as success, with errorCode
    // and errorString instead of products.
    ASSERT_TRUE(run("failure = answers[2].errorCode .. ' ' .. answers[2].errorString count = #answers"));
    EXPECT_EQ(globalString("failure"), "5 no network");
    EXPECT_EQ(globalNumber("count"), 2);

    store->loadProductsLua({"gem.30"}, handlerFor("answer"));
    CCStore::purgeSharedStore();
    // Two ids go at once here, the listener set at the start and the function of the request just
    // made.
    EXPECT_EQ(liveHandlers(), before) << "the purge releases the listener and the pending request";
    EXPECT_FALSE(SKProductsRequest::hasPendingRequest());
}

TEST_F(Store, AListenerThatPurgesTheStoreDoesNotPullItFromUnderTheCall) {
    ASSERT_TRUE(run("function purging(event) order[#order + 1] = event.transaction.productIdentifier end"));
    CCStore::sharedStore()->postInitWithTransactionListenerLua(handlerFor("purging"));
    // The hand-over runs before the listener, so the store is purged halfway through its own
    // report. It has to stay alive until the report is over, and the listener must still get its
    // call.
    CCStore::setCompletedPurchaseHandOver([](const std::string&) { CCStore::purgeSharedStore(); });
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    // The purge took effect during the report, and nothing afterwards brought a new store into
    // being.
    EXPECT_EQ(CCStore::existingStore(), nullptr);
    EXPECT_EQ(order(), std::vector<std::string>{"gem.6"});
    // The purged store no longer observes the queue.
    SKPaymentQueue::defaultQueue().completePayment("gem.30");
    EXPECT_EQ(order(), std::vector<std::string>{"gem.6"});
}

}  // namespace
