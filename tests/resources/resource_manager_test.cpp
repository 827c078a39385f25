// The resource manager over packed bundles: the index, typed loads at once and in a later pass,
// one loader per bundle and dependency, loads by bundle key, icons, and the failure lines.

#include "resources/resource_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bundle_fixture.h"
#include "engine/io/bundle_writer.h"
#include "engine/io/prefab_asset.h"
#include "resources/resource_index.h"

using engine::LogLevel;
using engine::PrefabAsset;
using engine::TextAsset;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Utils::ResourceManager;
using Utils::SingleInstance;

namespace resources_test {
namespace {

class ResourceManagerTest : public BundleTest {
protected:
    // ui (a.prefab, b.mp3) needs shared, which needs base; texts and icons need nothing.
    void SetUp() override {
        BundleTest::SetUp();
        Source("ui/a.prefab", PrefabJson("A"));
        Source("ui/b.mp3", "mp3 bytes");
        // Dependencies chain, ui to shared to base, so loading one resource of ui involves three
        // bundles.
        Source("ui/DEPENDS", "shared\n");
        Source("shared/Badge.prefab", PrefabJson("Badge"));
        Source("shared/DEPENDS", "base\n");
        Source("base/Words.bytes", "words");
        Source("texts/hello.bytes", "你好");
        Source("texts/about.xml", "<about/>");
        IconAtlasSource("icons");
        Pack();
    }
    // The first access constructs the manager, which reads the manifest and index. SetUp does not
    // call it, so a test can still repack or damage the bundles before they are read.
    std::shared_ptr<ResourceManager> Manager() { return SingleInstance<ResourceManager>::instance(); }
};

TEST(ResourceIndex, SplitsEveryMemberAtEveryBar) {
    // Members keep the order of the text; sorted by name, "one" would come first. A closing bar
    // yields an empty last name, so "c.bytes|" gives "c.bytes" and "".
    const auto members =
        Utils::ParseResourceList(R"({"ui": "a.prefab|b.mp3", "tail": "c.bytes|", "one": "d.xml"})", "t");
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].bundle, "ui");
    EXPECT_THAT(members[0].resources, ElementsAre("a.prefab", "b.mp3"));
    EXPECT_THAT(members[1].resources, ElementsAre("c.bytes", ""));
    EXPECT_THAT(members[2].resources, ElementsAre("d.xml"));
    // In turn: an array instead of an object, a member that is not a string, and text that is no
    // JSON.
    for (const char* bad : {"[1]", "{\"ui\": 3}", "{nope"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Utils::ParseResourceList(bad, "t"), Utils::ResourceError);
    }
}

TEST_F(ResourceManagerTest, SynchronousLoadCallsBackBeforeReturningAsynchronousInALaterPass) {
    std::shared_ptr<const PrefabAsset> now;
    // The last argument chooses the mode: false loads at once, true in a later pass. Names come
    // without their extension, which each typed call adds itself: "a" finds a.prefab here, and
    // "hello" finds hello.bytes below.
    Manager()->LoadGameObject(
        "a", [&](auto p) { now = p; }, false);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->Tree()["name"], "A");

    std::shared_ptr<const TextAsset> later;
    // A separate flag, because a callback with null would leave `later` looking as if none had
    // come.
    bool called = false;
    Manager()->LoadTextAsset(
        "hello",
        [&](auto t) {
            called = true;
            later = t;
        },
        true);
    EXPECT_FALSE(called);
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->Text(), "你好");

    std::shared_ptr<const TextAsset> xml;
    Manager()->LoadXMLAsset(
        "about", [&](auto t) { xml = t; }, false);
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->Text(), "<about/>");
    std::shared_ptr<const engine::SoundClip> clip;
    Manager()->LoadAudioClip(
        "b", [&](auto c) { clip = c; }, false);
    ASSERT_TRUE(clip);
    // The clip holds the file's bytes as they were written: "mp3 bytes" is 9 characters.
    EXPECT_EQ(clip->Bytes().size(), 9u);
}

// A load asked for as synchronous does not call back before returning when an earlier asynchronous
// load is still opening the same bundle. It joins that open, so the callback can come in a later
// pass.
TEST_F(ResourceManagerTest, SynchronousLoadWaitsForABundleStillOpeningAsynchronously) {
    std::vector<std::string> order;
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { order.push_back("async"); }, true);
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { order.push_back(t ? "sync" : "none"); }, false);
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 2; }));
    EXPECT_THAT(order, ElementsAre("async", "sync")) << "both wait for the open, then run in call order";
}

TEST_F(ResourceManagerTest, OneLoaderPerBundleAndDependency) {
    Manager();
    // Construction reads the manifest and index but leaves no loader behind.
    EXPECT_EQ(Manager()->LoaderCount(), 0u);
    Manager()->LoadGameObject(
        "a", [](auto) {}, false);
    EXPECT_EQ(Manager()->LoaderCount(), 3u) << "ui, shared and base";
    Manager()->LoadAudioClip(
        "b", [](auto) {}, false);
    // Badge lies in shared, whose loader already exists as a dependency of ui; Words below reuses
    // the one for base in the same way. The mode of the load makes no difference to the count.
    Manager()->LoadGameObject(
        "Badge", [](auto) {}, true);
    EXPECT_EQ(Manager()->LoaderCount(), 3u);
    Manager()->LoadTextAsset(
        "Words", [](auto) {}, false);
    EXPECT_EQ(Manager()->LoaderCount(), 3u);
}

TEST_F(ResourceManagerTest, LoadByKeyLoadsEveryResourceOfTheBundleAsTheKind) {
    std::vector<std::string> names;
    // The callback runs once per resource of the bundle, in index order.
    Manager()->LoadAssetByKey<engine::Asset>(
        "ui", [&](auto a) { names.push_back(a ? a->Name() : "absent"); }, false);
    EXPECT_THAT(names, ElementsAre("a.prefab", "b.mp3"));
    names.clear();
    // A resource of another kind is not skipped: it calls back with null, so the number of
    // callbacks still matches the number of resources.
    Manager()->LoadAssetByKey<PrefabAsset>(
        "ui", [&](auto a) { names.push_back(a ? a->Name() : "absent"); }, false);
    EXPECT_THAT(names, ElementsAre("a.prefab", "absent")) << "b.mp3 is no prefab";
    names.clear();
    // The key is a bundle name. A resource name matches no bundle, and then there is no callback
    // at all.
    Manager()->LoadAssetByKey<engine::Asset>(
        "a.prefab", [&](auto) { names.push_back("x"); }, false);
    EXPECT_TRUE(names.empty());
}

TEST_F(ResourceManagerTest, IconsComeFromTheUIIconsAtlas) {
    engine::Sprite paw;
    Manager()->LoadIconAsset(
        "paw", [&](engine::Sprite s) { paw = s; }, false);
    ASSERT_TRUE(paw);
    EXPECT_EQ(paw->path, "UIIcons.spriteatlas/paw");
    EXPECT_TRUE(std::filesystem::is_regular_file(paw->file));
    // Starts false, so it turns true only if the callback ran and brought an empty sprite.
    bool unknown = false;
    Manager()->LoadIconAsset(
        "dog", [&](engine::Sprite s) { unknown = !s; }, false);
    EXPECT_TRUE(unknown) << "the atlas came, the sprite did not";
}

TEST_F(ResourceManagerTest, IconsWithoutTheAtlasNeverCallBack) {
    std::filesystem::remove_all(Sources() / "icons");
    // Repacking before the first Manager() call means the index it reads no longer lists the
    // atlas. Unlike an unknown sprite, which calls back empty, a missing atlas gives no callback,
    // so a caller must not wait for one.
    Pack();
    bool called = false;
    Manager()->LoadIconAsset(
        "paw", [&](engine::Sprite) { called = true; }, false);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "资源UIIcons.spriteatlas未找到"));
}

TEST_F(ResourceManagerTest, MissesAndFailuresAreLoggedAndCallBackAbsent) {
    int absent = 0;
    // Each callback with null adds 1 to `absent`, so the counter shows both that a callback came
    // and that it brought nothing.
    Manager()->LoadTextAsset(
        "nothing", [&](auto t) { absent += !t; }, false);
    EXPECT_EQ(absent, 1);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "资源nothing.bytes未找到"));

    // Indexed, but its bundle file is gone.
    std::filesystem::remove(Streaming() / "texts");
    Manager()->LoadXMLAsset(
        "about", [&](auto t) { absent += !t; }, true);
    // Still 1: the failure of an asynchronous load is delivered in a later pass, not inside the
    // call. Its log line also differs from that of a name missing from the index.
    EXPECT_EQ(absent, 1);
    ASSERT_TRUE(PumpUntil([&] { return absent == 2; }));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "资源about.xml加载失败"));
}

TEST_F(ResourceManagerTest, AfterDisposeEveryLoadReportsNotFound) {
    std::shared_ptr<const TextAsset> before;
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { before = t; }, false);
    ASSERT_TRUE(before);
    Manager()->Dispose();
    EXPECT_EQ(Manager()->LoaderCount(), 0u);
    // hello was loaded before Dispose and Words was not. Both are now unknown, so neither an
    // earlier load nor an untouched index entry survives.
    for (const char* name : {"hello", "Words"}) {
        bool absent = false;
        Manager()->LoadTextAsset(
            name, [&](auto t) { absent = !t; }, false);
        EXPECT_TRUE(absent);
        EXPECT_TRUE(log->Contains(LogLevel::Info, std::string("资源") + name + ".bytes未找到"));
    }
    bool called = false;
    // The key still leads to the bundle's list of names, but each name is then looked up in the
    // emptied table and calls back with null.
    Manager()->LoadAssetByKey<TextAsset>(
        "texts", [&](auto t) { called = !t; }, false);
    EXPECT_TRUE(called) << "the bundle key list stays, the names are gone";
}

TEST_F(ResourceManagerTest, DelTextAssetDropsItsBundleLoaderOnly) {
    Manager()->LoadGameObject(
        "a", [](auto) {}, false);
    Manager()->LoadTextAsset(
        "hello", [](auto) {}, false);
    // ui, shared and base come from the prefab, texts from hello.
    EXPECT_EQ(Manager()->LoaderCount(), 4u);
    Manager()->DelTextAsset("hello");
    EXPECT_EQ(Manager()->LoaderCount(), 3u);
    // Words lies in base, so this drops the loader of base although ui still depends on it through
    // shared: 3 becomes 2. An unknown name changes nothing.
    Manager()->DelTextAsset("Words");
    EXPECT_EQ(Manager()->LoaderCount(), 2u) << "a dependency's loader goes when asked by its own name";
    Manager()->DelTextAsset("ghost");
    EXPECT_EQ(Manager()->LoaderCount(), 2u);

    std::shared_ptr<const TextAsset> again;
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { again = t; }, false);
    EXPECT_TRUE(again) << "a fresh loader opens the bundle again";
}

TEST_F(ResourceManagerTest, FreeEmptiesTheCachesOnly) {
    std::shared_ptr<const TextAsset> first, second;
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { first = t; }, false);
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { second = t; }, false);
    // Equal pointers show that the second load came from the cache.
    EXPECT_EQ(first, second);
    Manager()->Free();
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { second = t; }, false);
    ASSERT_TRUE(second);
    // `first` still holds the old asset, so its address cannot have been reused, and a different
    // pointer proves a new object.
    EXPECT_NE(first, second);
    // The loader of texts outlives Free; only the loaded assets were let go.
    EXPECT_EQ(Manager()->LoaderCount(), 1u);
}

TEST_F(ResourceManagerTest, ConstructionFailsOnAMissingOrBrokenIndexAndIsRetried) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* says;
    };
    // Each case damages a freshly packed folder and names a piece of the message it must cause.
    // The last one cuts the manifest down to 30 bytes.
    const Case cases[] = {
        {"no manifest", [](const auto& s) { std::filesystem::remove(s / "StreamingAssets"); },
         "no manifest bundle"},
        {"no index", [](const auto& s) { std::filesystem::remove(s / "resourcelist"); },
         "no bundle named resourcelist"},
        {"not an object",
         [](const auto& s) {
             engine::WriteBundleFile(s / "resourcelist", {engine::PackedText("resourcelist", "[]")});
         },
         "must be a JSON object"},
        {"a name twice",
         [](const auto& s) {
             // Both lists end in a bar, so each contributes an empty name: "x.bytes|" gives
             // "x.bytes" and "". The duplicate is that empty name, now claimed by bundles a and b.
             engine::WriteBundleFile(
                 s / "resourcelist",
                 {engine::PackedText("resourcelist", R"({"a": "x.bytes|", "b": "y.bytes|"})")});
         },
         "resource '' stands twice"},
        {"damaged manifest", [](const auto& s) { std::filesystem::resize_file(s / "StreamingAssets", 30); },
         "StreamingAssets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pack();
        c.damage(Streaming());
        try {
            Manager();
            ADD_FAILURE() << "constructed";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
        // Repairs the files. A failed construction leaves no instance behind, so the next access
        // constructs again.
        Pack();
        EXPECT_TRUE(Manager()) << "the next access tries again";
        // Without this the next case would get the live manager back, and its damage would never
        // be read.
        SingleInstance<ResourceManager>::Release();
    }
}

TEST_F(ResourceManagerTest, IndexWithoutItsTextIsEmpty) {
    // The bundle opens but has no text named resourcelist. That counts as an empty index and does
    // not throw, unlike a missing bundle file.
    engine::WriteBundleFile(Streaming() / "resourcelist", {engine::PackedText("other", "{}")});
    bool absent = false;
    Manager()->LoadTextAsset(
        "hello", [&](auto t) { absent = !t; }, false);
    EXPECT_TRUE(absent);
}

TEST_F(ResourceManagerTest, ShippedBundlesLoad) {
    PackShipped();
    std::shared_ptr<const PrefabAsset> menu;
    std::shared_ptr<const TextAsset> greeting;
    engine::Sprite coin;
    Manager()->LoadGameObject(
        "MainMenu", [&](auto p) { menu = p; }, false);
    Manager()->LoadTextAsset(
        "Greeting", [&](auto t) { greeting = t; }, true);
    Manager()->LoadIconAsset(
        "coin", [&](engine::Sprite s) { coin = s; }, true);
    // Waits for the two asynchronous loads; the menu was loaded synchronously and is already set.
    // An absent result would leave its variable empty and let the pump run out.
    ASSERT_TRUE(PumpUntil([&] { return greeting && coin; }));
    ASSERT_TRUE(menu);
    EXPECT_EQ(Manager()->LoaderCount(), 4u) << "ui with shared, texts, icons";
    EXPECT_THAT(greeting->Text(), HasSubstr("喵数"));
    // Checks errors only, so Info lines are allowed here.
    EXPECT_TRUE(log->Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace resources_test
