// One bundle's loader: opening at once or on the worker, the cache, shared asynchronous
// requests, requests that wait for the open, and the cases where no bundle comes.

#include "resources/asset_bundle_loader.h"

#include <gtest/gtest.h>

#include "bundle_fixture.h"
#include "engine/io/bundle_writer.h"
#include "engine/io/prefab_asset.h"
#include "framework/async_operation_manager.h"

using engine::Asset;
using engine::PrefabAsset;
using engine::TextAsset;
using Utils::AssetBundleLoader;
using State = Utils::AssetBundleLoader::LoaderState;

namespace resources_test {
namespace {

// Each test starts with a packed bundle "ui" that holds one prefab and one text asset.
class LoaderTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        Source("ui/menu.prefab", PrefabJson("Menu"));
        Source("ui/hello.bytes", "hello");
        Pack();
    }
    // The returned callback refers to both arguments, so they must live until the last pending
    // open has answered. The counter tells a delivered null from a callback that never ran.
    static std::function<void(AssetBundleLoader::BundlePtr)> Keep(AssetBundleLoader::BundlePtr& into,
                                                                  int& calls) {
        return [&into, &calls](AssetBundleLoader::BundlePtr b) {
            into = std::move(b);
            ++calls;
        };
    }
    // The count belongs to the shared operation manager, not to one loader, so it shows how many
    // operations are registered with it.
    std::size_t Waiting() {
        return Utils::MonoSingleton<Utils::AsyncOperationManager>::instance()->WaitingCount();
    }
};

TEST(RequestRule, FinishedOnlyWhenDoneAndPastNineTenths) {
    struct Case {
        bool done;
        float progress;
        bool finished;
    };
    // The bound is exclusive: 0.9 is unfinished even when done is set, 0.90001 is finished, and
    // full progress without done is not enough.
    for (const Case& c : {Case{false, 1.0f, false}, Case{true, 0.9f, false}, Case{true, 0.90001f, true},
                          Case{true, 1.0f, true}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(Utils::IsRequestFinished(c.done, c.progress), c.finished);
    }
}

TEST_F(LoaderTest, SynchronousLoadsCallBackBeforeReturningAndCache) {
    AssetBundleLoader loader;
    AssetBundleLoader::BundlePtr bundle;
    int opens = 0;
    loader.LoadBundle("ui", false, Keep(bundle, opens));
    ASSERT_EQ(opens, 1);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(loader.State(), State::Normal);

    // Loading an open bundle again does not run the callback at all, whether asked synchronously
    // or not. A caller that waits for that second callback would wait forever.
    loader.LoadBundle("ui", false, Keep(bundle, opens));
    loader.LoadBundle("ui", true, Keep(bundle, opens));
    EXPECT_EQ(opens, 1) << "an open bundle is not opened again";

    std::shared_ptr<const PrefabAsset> first, second;
    loader.LoadResource<PrefabAsset>("menu.prefab", false, [&](auto p) { first = p; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Tree()["name"], "Menu");
    // An asynchronous request for a cached asset answers before it returns, so callers cannot
    // count on a delay.
    loader.LoadResource<PrefabAsset>("menu.prefab", true, [&](auto p) { second = p; });
    EXPECT_EQ(second, first) << "served from the cache, at once";

    // Another kind than asked: absent, but the asset is cached and serves the right kind later.
    bool called = false;
    // Starts as a real asset, so that the null checked below can only have come from the callback.
    std::shared_ptr<const PrefabAsset> wrong = first;
    loader.LoadResource<PrefabAsset>("hello.bytes", false, [&](auto p) {
        called = true;
        wrong = p;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(wrong, nullptr);
    std::shared_ptr<const TextAsset> text;
    loader.LoadResource<TextAsset>("hello.bytes", false, [&](auto t) { text = t; });
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "hello");
}

TEST_F(LoaderTest, ReleaseClosesTheBundleAndKeepsLoadedAssets) {
    AssetBundleLoader loader;
    AssetBundleLoader::BundlePtr bundle;
    int opens = 0;
    loader.LoadBundle("ui", false, Keep(bundle, opens));
    std::shared_ptr<const TextAsset> text;
    loader.LoadResource<TextAsset>("hello.bytes", false, [&](auto t) { text = t; });
    // A weak pointer watches the bundle without holding it. The test's own reference has to go
    // before Release, or the bundle would stay alive and expired() would be false.
    std::weak_ptr<engine::Bundle> closed = bundle;
    bundle.reset();
    loader.Release();
    EXPECT_TRUE(closed.expired());
    // The asset keeps its own content and does not read from the bundle, so it outlives it.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "hello");

    loader.LoadBundle("ui", false, Keep(bundle, opens));
    EXPECT_EQ(opens, 2) << "a released bundle may be opened again";
    EXPECT_TRUE(bundle);
}

TEST_F(LoaderTest, CacheServesWithoutTheBundleFile) {
    AssetBundleLoader loader;
    loader.LoadBundle("ui", false, nullptr);
    std::shared_ptr<const TextAsset> text;
    loader.LoadResource<TextAsset>("hello.bytes", false, [&](auto t) { text = t; });
    std::filesystem::remove(Streaming() / "ui");
    std::shared_ptr<const Asset> again;
    // Asking for the base kind accepts the cached text asset, and the same pointer comes back,
    // which shows that nothing was read a second time.
    loader.LoadResource<Asset>("hello.bytes", false, [&](auto a) { again = a; });
    EXPECT_EQ(again, text);
    // Dispose empties the cache but leaves the bundle open, so the next request has to go to the
    // bundle again.
    loader.Dispose();
    bool called = false;
    loader.LoadResource<Asset>("hello.bytes", false, [&](auto a) {
        called = true;
        again = a;
    });
    // The variable still holds the earlier asset, so only the flag proves that the callback ran
    // and replaced it.
    EXPECT_TRUE(called);
    EXPECT_TRUE(again) << "the open bundle still reads although its file is gone";
}

TEST_F(LoaderTest, AsynchronousRequestsForOneNameShareOneRequestAndCallBackInOrder) {
    AssetBundleLoader loader;
    loader.LoadBundle("ui", false, nullptr);
    std::vector<std::pair<int, std::shared_ptr<const PrefabAsset>>> calls;
    // The second call finds the first still pending and joins it, adding its callback instead of
    // another operation.
    loader.LoadResource<PrefabAsset>("menu.prefab", true, [&](auto p) { calls.emplace_back(1, p); });
    loader.LoadResource<PrefabAsset>("menu.prefab", true, [&](auto p) { calls.emplace_back(2, p); });
    EXPECT_EQ(Waiting(), 1u) << "one registered operation";
    EXPECT_TRUE(calls.empty()) << "asynchronous loads never call back before returning";

    // Waiting for the first callback only, then expecting two, proves that both were delivered in
    // one pass.
    ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); }));
    ASSERT_EQ(calls.size(), 2u) << "both in the same pass";
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    ASSERT_TRUE(calls[0].second);
    EXPECT_EQ(calls[0].second, calls[1].second) << "one platform request, one asset";

    // Once delivered, the result is the cache's.
    std::shared_ptr<const PrefabAsset> cached;
    loader.LoadResource<PrefabAsset>("menu.prefab", false, [&](auto p) { cached = p; });
    EXPECT_EQ(cached, calls[0].second);
}

TEST_F(LoaderTest, RequestsDuringAnAsynchronousOpenWaitAndRunInOrder) {
    AssetBundleLoader loader;
    AssetBundleLoader::BundlePtr bundle;
    int opens = 0;
    loader.LoadBundle("ui", true, Keep(bundle, opens));
    EXPECT_EQ(loader.State(), State::Async);
    // The open is still pending, so these requests are queued, even the two synchronous ones.
    // Their answers are noted in one list to check the order across both kinds.
    std::vector<std::string> order;
    loader.LoadResource<PrefabAsset>("menu.prefab", false,
                                     [&](auto p) { order.push_back(p ? "menu" : "none"); });
    loader.LoadResource<TextAsset>("hello.bytes", true,
                                   [&](auto t) { order.push_back(t ? t->Text() : "none"); });
    loader.LoadResource<TextAsset>("ghost.bytes", false,
                                   [&](auto t) { order.push_back(t ? "ghost" : "absent"); });
    EXPECT_TRUE(order.empty());

    ASSERT_TRUE(PumpUntil([&] { return opens == 1; }));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(loader.State(), State::Async) << "the state stays Async after the open";
    // No further pass is made after the open is seen, so the asynchronous request for hello.bytes
    // must also have been answered by then.
    EXPECT_EQ(order, (std::vector<std::string>{"menu", "hello", "absent"}))
        << "deferred requests load at once";

    // Opened again after a release: only the new waiting request runs.
    loader.Release();
    loader.LoadBundle("ui", true, Keep(bundle, opens));
    // The text "again" is pushed once, so a queue that was not emptied after the first open would
    // show up as repeated older entries.
    loader.LoadResource<TextAsset>("hello.bytes", false, [&](auto t) { order.push_back("again"); });
    ASSERT_TRUE(PumpUntil([&] { return opens == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"menu", "hello", "absent", "again"}));
}

TEST_F(LoaderTest, DamagedAssetIsAbsentAndLogged) {
    // The bundle itself is well formed and only the prefab's text is broken, so the open succeeds
    // and the fault appears when the asset is loaded.
    engine::WriteBundleFile(Streaming() / "bad",
                            {engine::PackedText("bad.prefab", "{nope", engine::AssetType::Prefab)});
    AssetBundleLoader loader;
    loader.LoadBundle("bad", false, nullptr);
    int calls = 0;
    for (bool async : {false, true}) {
        // Each round starts with an empty cache, so the synchronous and the asynchronous path both
        // do the load themselves.
        loader.Dispose();
        loader.LoadResource<PrefabAsset>("bad.prefab", async, [&](auto p) {
            EXPECT_EQ(p, nullptr);
            ++calls;
        });
        // The synchronous round has already counted 1 here, while the asynchronous one needs
        // passes to reach 2.
        ASSERT_TRUE(PumpUntil([&] { return calls == (async ? 2 : 1); }));
    }
    // One error for each of the two loads: a damaged asset reaches the callback as null, and the
    // log is where the cause can be found.
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "not valid JSON"));
}

TEST_F(LoaderTest, NoBundleAtOnceOrNoRequestAtAllLeavesRequestsUnanswered) {
    struct Case {
        const char* bundle;
        bool async;
        State state;
    };
    // A missing file opened at once, and a name no request can start for.
    for (const Case& c : {Case{"ghost", false, State::None}, Case{"../ui", true, State::Failed}}) {
        SCOPED_TRACE(c.bundle);
        AssetBundleLoader loader;
        // A real bundle stands here first, so the null expected below shows that the callback
        // overwrote it.
        AssetBundleLoader::BundlePtr bundle = engine::Bundle::Open((Streaming() / "ui").string());
        int opens = 0;
        loader.LoadBundle(c.bundle, c.async, Keep(bundle, opens));
        EXPECT_EQ(opens, 1) << "told at once";
        EXPECT_EQ(bundle, nullptr);
        EXPECT_EQ(loader.State(), c.state);
        bool called = false;
        loader.LoadResource<TextAsset>("hello.bytes", false, [&](auto) { called = true; });
        loader.LoadResource<TextAsset>("hello.bytes", true, [&](auto) { called = true; });
        // Twenty passes give a late answer time to arrive; without them the check would only prove
        // that nothing came at once.
        for (int i = 0; i < 20; ++i) Pass();
        EXPECT_FALSE(called);
    }
}

TEST_F(LoaderTest, AnAsynchronousOpenWithoutBundleAnswersEveryRequestAbsent) {
    AssetBundleLoader loader;
    AssetBundleLoader::BundlePtr bundle;
    int opens = 0;
    // Unlike a synchronous open of the same missing file, this one has a request that completes.
    // The loader stays Async and answers asset requests with null instead of leaving them
    // unanswered.
    loader.LoadBundle("ghost", true, Keep(bundle, opens));
    std::vector<std::string> order;
    // The tag is copied into each callback because it is used after note returns. A "!" is added
    // only when an asset came, so a bare tag means absent.
    auto note = [&order](std::string tag) {
        return [&order, tag](std::shared_ptr<const TextAsset> t) { order.push_back(tag + (t ? "!" : "")); };
    };
    loader.LoadResource<TextAsset>("a.bytes", false, note("a"));
    loader.LoadResource<TextAsset>("b.bytes", true, note("b"));
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(PumpUntil([&] { return opens == 1; }));
    EXPECT_EQ(bundle, nullptr);
    EXPECT_EQ(loader.State(), State::Async);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"})) << "in call order, absent";

    // The open has finished by now, so even a request marked asynchronous is answered before the
    // call returns.
    loader.LoadResource<TextAsset>("c.bytes", true, note("c"));
    EXPECT_EQ(order.back(), "c") << "a later request is answered at once";
}

TEST_F(LoaderTest, AsynchronousRequestAfterDisposeLoadsAgain) {
    AssetBundleLoader loader;
    loader.LoadBundle("ui", false, nullptr);
    std::vector<std::shared_ptr<const TextAsset>> got;
    loader.LoadResource<TextAsset>("hello.bytes", true, [&](auto t) { got.push_back(t); });
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
    loader.Dispose();
    loader.LoadResource<TextAsset>("hello.bytes", true, [&](auto t) { got.push_back(t); });
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    // A second delivery of either request would come in a later pass, so a few more run before the
    // callbacks are counted.
    for (int i = 0; i < 5; ++i) Pass();
    ASSERT_EQ(got.size(), 2u) << "each callback once";
    ASSERT_TRUE(got[1]);
    // The first asset is still held in the list, so its address cannot be reused and different
    // pointers do mean different loads.
    EXPECT_NE(got[1], got[0]) << "a fresh load";
    EXPECT_EQ(got[1]->Text(), "hello");
}

TEST_F(LoaderTest, DroppedLoaderStillFinishesItsWork) {
    std::shared_ptr<const TextAsset> text;
    AssetBundleLoader::BundlePtr bundle;
    int opens = 0;
    {
        // The loader is destroyed while both the open and the asset request are pending. The
        // callbacks write to variables outside this scope, which is why they may still run
        // afterwards.
        AssetBundleLoader loader;
        loader.LoadBundle("ui", true, Keep(bundle, opens));
        loader.LoadResource<TextAsset>("hello.bytes", true, [&](auto t) { text = t; });
    }
    ASSERT_TRUE(PumpUntil([&] { return text != nullptr; }));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(text->Text(), "hello");
}

}  // namespace
}  // namespace resources_test
