/*
 * Runs the store's script calls against the test payment queue and products request, and reads
 * what happened from two script lists. Purchases are played into the queue; each one goes to the
 * adapter and the registered listener, and both append to the list order, so one text shows who
 * heard what and in which sequence. Product requests are answered by hand through respondWith or
 * fail, and their results collect in answers. The store, the queue and the request are shared by
 * the whole process, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CCLuaEngine.h"
#include "CCStore.h"
#include "CCStoreLuaCalls.h"
#include "SKPaymentQueue.h"
#include "SKProductsRequest.h"
#include "extensions/ios/channel/SDKAbstract.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "extensions/luabinding/cocos2dx_extension_store_luabinding.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "tolua++.h"

using cocos2d::extra::CCStore;
using services::SKPaymentQueue;
using services::SKProductsRequest;

namespace {

// The engine's own store binding, as the engine's script host opens it before the modules.
int openEngineStoreBinding(lua_State* L) {
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // The store class is added to whichever module is open, here the globals, so this call has to
    // stay between the begin and the end.
    cocos2d::luabinding::openStore(L);
    tolua_endmodule(L);
    return 0;
}

// Writes each product identifier it is handed into the script's list "order", so the test reads
// the adapter's place among the script's own entries.
class OrderRecordingAdapter : public SDKAbstract {
public:
    void appStorePostBack(const foundation::Value& productIdentifier) override {
        // The identifier is pasted into Lua source between single quotes, so test products must
        // not contain a quote or a backslash. The chunk runs at once, which puts the entry ahead
        // of any the listener adds later.
        cocos2d::CCLuaEngine::defaultEngine()->executeString(
            ("order[#order + 1] = 'adapter " + productIdentifier.stringValue() + "'").c_str());
    }
};

class StoreBinding : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        // Drops payments and requests an earlier test may have left, before the store can meet
        // them.
        SKPaymentQueue::defaultQueue().resetForTesting();
        SKProductsRequest::resetForTesting();
        ASSERT_TRUE(open(openEngineStoreBinding));
        ASSERT_TRUE(open(luaopen_cocos2dx_extension_store));
        SDKGameManager::sharedManager()->setCrtSDKObject(std::make_shared<OrderRecordingAdapter>());
        // listenerA and listenerB write different letters, so the list tells which one was called.
        // listenerB also keeps the latest transaction's identifier in lastId, which a script needs
        // to finish it.
        ASSERT_TRUE(run(R"(
            order = {}
            answers = {}
            store = CCStore:sharedStore()
            function listenerA(event) order[#order + 1] = 'A ' .. event.transaction.state .. ' ' .. event.transaction.productIdentifier end
            function listenerB(event)
                order[#order + 1] = 'B ' .. event.transaction.state .. ' ' .. event.transaction.productIdentifier
                lastId = event.transaction.transactionIdentifier
            end
            function answer(result) answers[#answers + 1] = result end
        )"));
    }

    void TearDown() override {
        run("store = nil");
        // The purge comes before the base's TearDown, because releasing the listener needs the
        // script engine still in place.
        CCStore::purgeSharedStore();
        // The hand-over is static and survives the purge, so it has to be cleared separately or it
        // would carry into the next test.
        CCStore::setCompletedPurchaseHandOver(nullptr);
        SKPaymentQueue::defaultQueue().resetForTesting();
        SKProductsRequest::resetForTesting();
        ModuleFixture::TearDown();
    }

    std::string order() const {
        // Joins the entries with '|', so two events read as "adapter gem.6|B purchased gem.6".
        run("orderText = table.concat(order, '|')");
        return text("orderText");
    }

    static void respondWith(std::initializer_list<const char*> loaded,
                            std::initializer_list<const char*> invalid) {
        services::SKProductsResponse response;
        for (const char* identifier : loaded) {
            // The title, description, locale and price 6 are the same for each product, so a test
            // can spell out the full expected text from the identifier alone.
            response.products.push_back({identifier, "Gems", "A pile of gems", "zh_CN@currency=CNY", 6});
        }
        for (const char* identifier : invalid) {
            response.invalidProductIdentifiers.push_back(identifier);
        }
        // Fails when no request is waiting for an answer. The assertion leaves only this helper:
        // the test is marked as failed but goes on.
        ASSERT_TRUE(SKProductsRequest::respond(response));
    }
};

TEST_F(StoreBinding, ACompletedPurchaseReachesTheAdapterBeforeTheListener) {
    ASSERT_TRUE(run("store:postInitWithTransactionListenerLua(listenerB)"));
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    SKPaymentQueue::defaultQueue().failPayment("gem.30", 2, "cancelled");
    SKPaymentQueue::defaultQueue().restorePayment("vip.month");
    // Only the completed purchase has an adapter entry; the failed and the restored payment go to
    // the listener alone.
    EXPECT_EQ(order(), "adapter gem.6|B purchased gem.6|B failed gem.30|B restored vip.month");

    // Without an adapter the listener still hears of the purchase.
    SDKGameManager::sharedManager()->setCrtSDKObject(nullptr);
    // Empties the list, so the next check sees only the events that follow.
    ASSERT_TRUE(run("order = {}"));
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    EXPECT_EQ(order(), "B purchased gem.6");
}

TEST_F(StoreBinding, BothNamesShareOneListenerSlot) {
    const int before = liveHandlers();
    ASSERT_TRUE(run("store:postInitWithTransactionListener(listenerA)"));
    ASSERT_TRUE(run("store:postInitWithTransactionListenerLua(listenerB)"));
    EXPECT_EQ(liveHandlers(), before + 1) << "the replaced listener is released";
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    // Registering under the second name removed listenerA, so its letter is missing.
    EXPECT_EQ(order(), "adapter gem.6|B purchased gem.6");

    // The other direction: the name used first must also replace a listener set through the
    // second.
    ASSERT_TRUE(run("order = {} store:postInitWithTransactionListener(listenerA)"));
    EXPECT_EQ(liveHandlers(), before + 1);
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    EXPECT_EQ(order(), "adapter gem.6|A purchased gem.6");
}

TEST_F(StoreBinding, ProductsLoadOnceAtATimeAndOnlyLoadedOnesCanBeBought) {
    SKPaymentQueue::setCanMakePayments(false);
    ASSERT_TRUE(run("allowed = store:canMakePurchases()"));
    EXPECT_FALSE(boolean("allowed"));
    // Set back at once, since the setting is static and the purchases below depend on it.
    SKPaymentQueue::setCanMakePayments(true);

    const int before = liveHandlers();
    // purchase comes before any product is loaded and has to be refused. The list also holds a
    // number and an entry under a text key, and the second request arrives while the first is
    // still waiting, so it is dropped together with its function.
    ASSERT_TRUE(run(R"(
        allowed = store:canMakePurchases()
        early = store:purchase('gem.6')
        store:loadProductsLua({'gem.6', 'gem.bad', 42, key = 'gem.30'}, answer)
        store:loadProducts({'vip.month'}, function() answers.ignored = true end)
    )"));
    EXPECT_TRUE(boolean("allowed"));
    EXPECT_FALSE(boolean("early"));
    EXPECT_EQ(liveHandlers(), before + 1) << "the ignored request's function is released";
    // The answer decides what counts as loaded. gem.30 can be bought from here on, while vip.month
    // cannot, because its request was the ignored one.
    respondWith({"gem.6", "gem.30"}, {"gem.bad"});
    ASSERT_TRUE(run(R"(
        count = #answers
        ignored = answers.ignored == true
        local result = answers[1]
        local first = result.products[1]
        productCount = #result.products
        product = first.productIdentifier .. '/' .. first.localizedTitle .. '/' .. first.localizedDescription .. '/' .. first.priceLocale .. '/' .. first.price
        invalid = table.concat(result.invalidProductsId, ',')
        loaded = store:isProductLoaded('gem.30') and not store:isProductLoaded('vip.month') and not store:isProductLoaded(nil)
        bought = store:purchase('gem.6')
        notLoaded = store:purchase('vip.month')
    )"));
    // One answer for two requests: the function of the ignored request was not called.
    EXPECT_EQ(number("count"), 1);
    EXPECT_FALSE(boolean("ignored"));
    EXPECT_EQ(number("productCount"), 2);
    EXPECT_EQ(text("product"), "gem.6/Gems/A pile of gems/zh_CN@currency=CNY/6");
    EXPECT_EQ(text("invalid"), "gem.bad");
    EXPECT_TRUE(boolean("loaded"));
    EXPECT_TRUE(boolean("bought"));
    EXPECT_FALSE(boolean("notLoaded"));
    // The early attempt and the one for vip.month left nothing behind; only the purchase of the
    // loaded product was queued.
    EXPECT_EQ(SKPaymentQueue::defaultQueue().queuedPayments(), std::vector<std::string>{"gem.6"});
    EXPECT_EQ(liveHandlers(), before) << "the answered request's function is released";

    ASSERT_TRUE(run("store:loadProductsLua({'vip.month'}, answer) store:cancelLoadProducts()"));
    EXPECT_EQ(liveHandlers(), before) << "the cancelled request's function is released";
    // Cancelling took the request away, so there is nothing left to answer.
    EXPECT_FALSE(SKProductsRequest::respond({}));

    ASSERT_TRUE(run("store:loadProductsLua({'vip.month'}, answer)"));
    ASSERT_TRUE(SKProductsRequest::fail(0, "Cannot connect to iTunes Store"));
    // This is the second answer, because the cancelled request never gave one. A failed request
    // brings an error code and text in place of the product lists.
    ASSERT_TRUE(run("failure = answers[2].errorCode .. ' ' .. answers[2].errorString"));
    EXPECT_EQ(text("failure"), "0 Cannot connect to iTunes Store");
}

TEST_F(StoreBinding, FinishingByEitherNameTakesTheTransactionOut) {
    ASSERT_TRUE(run("store:postInitWithTransactionListenerLua(listenerB)"));
    const std::string first = SKPaymentQueue::defaultQueue().completePayment("gem.6");
    // An unknown identifier and a nil are accepted without an error and finish nothing, so the
    // count below stays at 1.
    ASSERT_TRUE(run("store:finishTransactionLua('no-such-id') store:finishTransaction(nil)"));
    EXPECT_EQ(CCStore::sharedStore()->getTransactionCount(), 1u);
    // lastId was set by listenerB during the purchase, so it names the transaction just completed.
    ASSERT_TRUE(run("store:finishTransactionLua(lastId)"));
    const std::string second = SKPaymentQueue::defaultQueue().completePayment("gem.30");
    ASSERT_TRUE(run("store:finishTransaction(lastId)"));
    EXPECT_EQ(CCStore::sharedStore()->getTransactionCount(), 0u);
    // Both identifiers in order of finishing: each name took out the transaction it was given, and
    // the unknown one left no trace.
    EXPECT_EQ(SKPaymentQueue::defaultQueue().finishedTransactions(),
              (std::vector<std::string>{first, second}));
}

TEST_F(StoreBinding, AStoreValueKeptPastThePurgeRaisesInsteadOfReachingFreedMemory) {
    const int before = liveHandlers();
    // The script global store still holds its value after the purge, and that stale value is what
    // the calls below use.
    ASSERT_TRUE(run("store:postInitWithTransactionListenerLua(listenerB) CCStore:purgeSharedStore()"));
    EXPECT_EQ(CCStore::existingStore(), nullptr);
    EXPECT_EQ(liveHandlers(), before) << "the purge releases the listener";
    const char* calls[] = {
        "store:purchase('gem.6')",
        "store:canMakePurchases()",
        "store:postInitWithTransactionListenerLua(listenerA)",
        "store:loadProductsLua({'gem.6'}, answer)",
        "store:finishTransactionLua('1')",
        "store:cancelLoadProducts()",
    };
    for (const char* call : calls) {
        // The text is searched for and not compared whole, because only the reason matters here.
        EXPECT_TRUE(errorOf(call).find("the store was purged") != std::string::npos)
            << call << ": " << errorOf(call);
    }
    EXPECT_EQ(liveHandlers(), before) << "refused calls take no handler ids";
    // Asking for the shared store again makes a new one. Its listener has to be registered anew,
    // because the purge released the old one.
    ASSERT_TRUE(run("store = CCStore:sharedStore() store:postInitWithTransactionListenerLua(listenerB)"));
    SKPaymentQueue::defaultQueue().completePayment("gem.6");
    EXPECT_EQ(order(), "adapter gem.6|B purchased gem.6");
}

TEST_F(StoreBinding, ArgumentErrorsNameTheCall) {
    struct Case {
        const char* statement;
        const char* error;
    };
    // Only the start of each message is compared, enough to show which call is named. A nil
    // receiver has its own wording, while sharedStore called with a dot lacks its class and fails
    // as an ordinary argument error.
    const Case cases[] = {
        {"store:loadProductsLua('gem.6', answer)", "error in function 'loadProductsLua'."},
        {"store:loadProducts({'gem.6'})", "error in function 'loadProducts'."},
        {"store:postInitWithTransactionListenerLua(42)",
         "error in function 'postInitWithTransactionListenerLua'."},
        {"store:purchase({})", "error in function 'purchase'."},
        {"CCStore.purchase(nil, 'gem.6')", "invalid 'self' in function 'purchase'"},
        {"CCStore.sharedStore()", "error in function 'sharedStore'."},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(errorOf(c.statement).starts_with(c.error)) << c.statement << ": " << errorOf(c.statement);
    }
}

}  // namespace
