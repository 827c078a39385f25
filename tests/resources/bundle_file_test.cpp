// The bundle file: what the packer writes reads back kind by kind, and a damaged file or asset
// is a BundleError rather than a crash or a partial asset.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "bundle_fixture.h"
#include "engine/core/paths.h"
#include "engine/io/bundle.h"
#include "engine/io/bundle_packer.h"
#include "engine/io/bundle_path.h"
#include "engine/io/bundle_writer.h"
#include "engine/io/prefab_asset.h"

using engine::AssetType;
using engine::Bundle;
using engine::BundleError;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace resources_test {
namespace {

// A file that cannot be opened reads as an empty vector, not as an error.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites width bytes in place, lowest byte first, and never grows the vector, so at + width
// must lie within it. Writing 60000 (0xEA60) with width 2 stores 0x60 and then 0xEA.
void PutLittle(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

template <class Request>
bool WaitDone(const Request& request) {
    // Polls up to 2000 times with a sleep of 1 ms, so a request that never ends fails the test
    // after a few seconds instead of hanging it.
    for (int i = 0; i < 2000 && !request.IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.IsDone();
}

using BundleFileTest = BundleTest;

TEST_F(BundleFileTest, PackedAssetsReadBackByKind) {
    Source("mix/menu.prefab", PrefabJson("Menu"));
    Source("mix/hello.bytes", "你好");
    // The length is given because the sound contains a zero byte, at which a plain literal would
    // end; the three letters and three bytes make 6.
    const std::string sound("ID3\0\x01\xff", 6);
    Source("mix/click.mp3", sound);
    IconAtlasSource("mix", "Icons");
    Pack();

    auto bundle = Bundle::Open((Streaming() / "mix").string());
    ASSERT_TRUE(bundle);
    std::vector<std::pair<std::string, AssetType>> listed;
    for (const auto& e : bundle->Entries()) listed.emplace_back(e.name, e.type);
    EXPECT_THAT(listed, ElementsAre(std::pair{"Icons.spriteatlas", AssetType::SpriteAtlas},
                                    std::pair{"click.mp3", AssetType::SoundClip},
                                    std::pair{"hello.bytes", AssetType::Text},
                                    std::pair{"menu.prefab", AssetType::Prefab}));

    auto prefab = std::dynamic_pointer_cast<const engine::PrefabAsset>(bundle->LoadAsset("menu.prefab"));
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->Tree()["name"], "Menu");
    auto text = std::dynamic_pointer_cast<const engine::TextAsset>(bundle->LoadAsset("hello.bytes"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "你好");
    auto clip = std::dynamic_pointer_cast<const engine::SoundClip>(bundle->LoadAsset("click.mp3"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(std::string(clip->Bytes().begin(), clip->Bytes().end()), sound);
    // A name the bundle does not have is a null result, not a BundleError.
    EXPECT_EQ(bundle->LoadAsset("nothing.bytes"), nullptr);

    auto atlas = std::dynamic_pointer_cast<const engine::SpriteAtlas>(bundle->LoadAsset("Icons.spriteatlas"));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->Sprites().size(), 5u);
    engine::Sprite coin = atlas->GetSprite("coin");
    ASSERT_TRUE(coin);
    EXPECT_FALSE(coin->wholeImage);
    EXPECT_EQ(coin->w, 48);
    EXPECT_EQ(coin->h, 48);
    EXPECT_LE(coin->x + coin->w, atlas->Width());
    // The sprite points to a picture file on disk: the atlas's picture is written unchanged to the
    // cache folder, and the sprite's rect selects its part of it.
    EXPECT_TRUE(std::filesystem::is_regular_file(coin->file));
    EXPECT_EQ(coin->file.parent_path(), engine::AtlasCacheFolder());
    EXPECT_EQ(ReadAll(coin->file), atlas->PictureBytes());
    // Asking twice for one name gives the same sprite object, so sprites can be compared by
    // pointer.
    EXPECT_EQ(atlas->GetSprite("coin"), coin);
    EXPECT_NE(atlas->GetSprite("star"), coin);
    EXPECT_EQ(atlas->GetSprite("dog"), nullptr);
}

TEST_F(BundleFileTest, ManifestListsAllDependenciesDependenciesFirst) {
    Source("a/x.bytes", "a");
    Source("a/DEPENDS", "b  # the middle one\n\nd\n");
    Source("b/x2.bytes", "b");
    Source("b/DEPENDS", "c\n");
    Source("c/x3.bytes", "c");
    Source("d/DEPENDS", "c\n");
    Pack();

    auto bundle = Bundle::Open(engine::Paths::DataPath().string() + "!assets/StreamingAssets");
    ASSERT_TRUE(bundle);
    auto manifest =
        std::dynamic_pointer_cast<const engine::BundleManifest>(bundle->LoadAsset("AssetBundleManifest"));
    ASSERT_TRUE(manifest);
    EXPECT_THAT(manifest->AllBundles(), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(manifest->GetAllDependencies("a"), ElementsAre("c", "b", "d"));
    EXPECT_THAT(manifest->GetAllDependencies("b"), ElementsAre("c"));
    EXPECT_TRUE(manifest->GetAllDependencies("c").empty());
    EXPECT_TRUE(manifest->GetAllDependencies("nobody").empty());
}

TEST_F(BundleFileTest, PackerFaultsNameTheSourceAndWriteNothing) {
    struct Case {
        const char* file;
        const char* bytes;
        const char* says;
    };
    const Case cases[] = {
        {"a/notes.docx", "?", "a/notes.docx: no asset kind"},
        {"a/DEPENDS", "ghost\n", "a/DEPENDS: no bundle named 'ghost'"},
        {"a/DEPENDS", "a\n", "dependency cycle a -> a"},
        {"a/broken.prefab", "{\"name\": ", "broken.prefab: the prefab is not valid JSON"},
        {"a/list.prefab", "[1, 2]", "a prefab must be one JSON object"},
        {"a/inner/x.bytes", "x", "only <name>.spriteatlas folders"},
        {"a/Empty.spriteatlas/readme.txt", "x", "at least one .png"},
        {"StreamingAssets/x.bytes", "x", "cannot be a bundle name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The sources are rebuilt for every row, so the fault of an earlier row cannot be the one
        // reported.
        std::filesystem::remove_all(Sources());
        Source("a/ok.bytes", "fine");
        // A sound asset and a sound dependency stand beside the faulty source, so an empty folder
        // below means the packer stopped before writing even the good bundles.
        Source("b/DEPENDS", "a\n");
        Source(c.file, c.bytes);
        try {
            Pack();
            ADD_FAILURE() << "packed without a fault";
        } catch (const BundleError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
        EXPECT_TRUE(std::filesystem::is_empty(Streaming()));
    }
}

TEST_F(BundleFileTest, MissingFileIsAbsentAtOnceAndAsynchronously) {
    EXPECT_EQ(Bundle::Open((Streaming() / "nothing").string()), nullptr);
    auto request = Bundle::OpenAsync((Streaming() / "nothing").string());
    ASSERT_TRUE(request);
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetResult(), nullptr);
    // A missing file is not a fault: the request ends with a null bundle, full progress and an
    // empty error, unlike a damaged file, which sets the error.
    EXPECT_EQ(request->Error(), "");
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    // For an empty path no request is created at all, so callers have to check the pointer before
    // waiting on it.
    EXPECT_EQ(Bundle::OpenAsync(""), nullptr);
}

TEST_F(BundleFileTest, AsyncOpenAndLoadsEndWithTheResult) {
    Source("mix/hello.bytes", "hi");
    Source("mix/menu.prefab", PrefabJson("Menu"));
    Pack();
    auto open = Bundle::OpenAsync((Streaming() / "mix").string());
    ASSERT_TRUE(open);
    ASSERT_TRUE(WaitDone(*open));
    EXPECT_FLOAT_EQ(open->Progress(), 1.0f);
    std::shared_ptr<Bundle> bundle = open->GetResult();
    ASSERT_TRUE(bundle);

    struct Case {
        const char* name;
        std::optional<AssetType> kind;
        bool present;
    };
    // Without a kind, any asset of that name is accepted. A wrong kind and an unknown name both
    // end as null without an error, so the request alone does not tell them apart.
    for (const Case& c :
         {Case{"hello.bytes", AssetType::Text, true}, Case{"hello.bytes", std::nullopt, true},
          Case{"hello.bytes", AssetType::Prefab, false}, Case{"ghost.bytes", AssetType::Text, false}}) {
        SCOPED_TRACE(c.name);
        auto load = bundle->LoadAssetAsync(c.name, c.kind);
        ASSERT_TRUE(load);
        ASSERT_TRUE(WaitDone(*load));
        EXPECT_EQ(load->GetResult() != nullptr, c.present);
        EXPECT_EQ(load->Error(), "");
        EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    }
    // The worker keeps what it reads from alive.
    auto late = bundle->LoadAssetAsync("menu.prefab", AssetType::Prefab);
    // The caller's reference goes while the load may still be running, and the result must arrive
    // all the same.
    bundle.reset();
    ASSERT_TRUE(WaitDone(*late));
    EXPECT_TRUE(late->GetResult());
}

TEST_F(BundleFileTest, BangAssetsPathsPointIntoTheStreamingFolder) {
    const std::string data = engine::Paths::DataPath().string();
    // The data path followed by !assets/ stands for the streaming folder, with or without a slash
    // before the mark.
    EXPECT_EQ(engine::ResolveBundlePath(data + "!assets/StreamingAssets"), Streaming() / "StreamingAssets");
    EXPECT_EQ(engine::ResolveBundlePath(data + "/!assets/ui"), Streaming() / "ui");
    // The mark means something only after the data path; any other path comes back unchanged.
    EXPECT_EQ(engine::ResolveBundlePath("/elsewhere!assets/ui"),
              std::filesystem::path("/elsewhere!assets/ui"));
    // What follows the mark must stay inside the streaming folder, so a rest that climbs with ..
    // or is absolute, as /etc/passwd here, gives no path.
    EXPECT_EQ(engine::ResolveBundlePath(data + "!assets/../secret"), std::nullopt);
    EXPECT_EQ(engine::ResolveBundlePath(data + "!assets//etc/passwd"), std::nullopt);
    EXPECT_EQ(engine::ResolveBundlePath(""), std::nullopt);
}

// A valid two-asset bundle, then one damage at a time.
TEST_F(BundleFileTest, DamagedFilesAreErrorsNamingTheFile) {
    const std::vector<std::uint8_t> good =
        engine::EncodeBundle({engine::PackedText("a.bytes", "alpha"), engine::PackedText("b.bytes", "beta")});
    const std::size_t entry =
        engine::kBundleHeaderSize;  // first index entry: u16 7, "a.bytes", type, offset, size
    // Steps over the first entry: 2 bytes of name length, 7 of name, 1 of type, 8 of offset and 8
    // of size, 26 in all. The type is therefore at entry + 9, the offset at entry + 10 and the
    // size at entry + 18.
    const std::size_t second = entry + 2 + 7 + 1 + 8 + 8;
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* says;
    };
    // The header holds the version at byte 8, the asset count at 12 and the index size at 16. In
    // the row where the size wraps, offset plus size overflows 64 bits to three less than the
    // offset, so comparing the plain sum with the file's length would let it through. The repeated
    // name comes from turning the b of b.bytes, two bytes into its entry, into an a.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"short header", [](auto& b) { b.resize(20); }, "too short"},
        {"magic", [](auto& b) { b[0] = 'X'; }, "not a bundle file"},
        {"version", [](auto& b) { b[8] = 2; }, "version 2 is not supported"},
        {"index past the end", [](auto& b) { PutLittle(b, 16, 1ull << 40, 8); }, "index runs past the end"},
        {"count beyond the index", [](auto& b) { PutLittle(b, 12, 0xffffffffu, 4); },
         "too small for its asset count"},
        {"count below the entries", [](auto& b) { PutLittle(b, 12, 1, 4); },
         "bytes after the last index entry"},
        {"empty name", [=](auto& b) { PutLittle(b, entry, 0, 2); }, "asset name is empty"},
        {"name past the index", [=](auto& b) { PutLittle(b, entry, 60000, 2); },
         "asset name runs past the end"},
        {"unknown type", [=](auto& b) { b[entry + 9] = 77; }, "unknown type 77"},
        {"offset outside", [=](auto& b) { PutLittle(b, entry + 10, ~0ull, 8); },
         "'a.bytes' lies outside the file"},
        {"size wraps", [=](auto& b) { PutLittle(b, entry + 18, ~0ull - 2, 8); },
         "'a.bytes' lies outside the file"},
        {"data cut short", [](auto& b) { b.pop_back(); }, "'b.bytes' lies outside the file"},
        {"repeated name", [=](auto& b) { b[second + 2] = 'a'; }, "'a.bytes' stands twice"},
    };
    const std::filesystem::path file = Streaming() / "damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row damages its own copy, so that exactly one fault is present and the expected
        // message is the only one that fits.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        WriteAll(file, bytes);
        try {
            Bundle::Open(file.string());
            ADD_FAILURE() << "opened";
        } catch (const BundleError& e) {
            // The message names the file as well as the fault, since the caller may have many
            // bundles open.
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
        // The asynchronous open does not throw to the caller: the same fault ends the request with
        // a null result and its text in Error.
        auto request = Bundle::OpenAsync(file.string());
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_EQ(request->GetResult(), nullptr);
        EXPECT_THAT(request->Error(), HasSubstr(c.says));
    }
}

TEST_F(BundleFileTest, DamagedPayloadsFailTheirLoadOnly) {
    const std::vector<std::uint8_t> png = ReadAll(std::filesystem::path(MEOWSUM_SOURCE_DIR) /
                                                  "data/bundles/icons/UIIcons.spriteatlas/coin.png");
    // Encodes an atlas straight from the given numbers, so sizes and sprite rects can contradict
    // the picture in ways the packer would not produce from a folder.
    auto atlas = [&](int w, int h, std::vector<engine::AtlasSprite> sprites,
                     std::vector<std::uint8_t> picture) {
        return engine::PackedAsset{"x.spriteatlas", AssetType::SpriteAtlas,
                                   engine::EncodeSpriteAtlas(w, h, sprites, picture)};
    };
    std::vector<std::uint8_t> manifest = engine::EncodeManifest({{"ui", {"shared"}}});
    // Dropping three bytes ends the data inside the last name, "shared", whose stored length still
    // promises six.
    manifest.resize(manifest.size() - 3);
    struct Case {
        const char* name;
        engine::PackedAsset asset;
        const char* says;
    };
    // The picture is 48 x 48. A sprite at x 10 with width 48 would reach 58 and is outside, a
    // width of 0 is refused with the same message, and a declared width of 64 disagrees with the
    // picture.
    const Case cases[] = {
        {"sprite outside", atlas(48, 48, {{"coin", 10, 0, 48, 48}}, png),
         "'coin' lies outside the atlas picture"},
        {"empty sprite", atlas(48, 48, {{"coin", 0, 0, 0, 48}}, png), "'coin' lies outside"},
        {"sprite twice", atlas(48, 48, {{"coin", 0, 0, 8, 8}, {"coin", 8, 8, 8, 8}}, png),
         "'coin' stands twice"},
        {"picture size differs", atlas(64, 48, {{"coin", 0, 0, 8, 8}}, png), "size differs"},
        {"picture not a PNG", atlas(48, 48, {{"coin", 0, 0, 8, 8}}, {1, 2, 3}), "not a PNG"},
        {"atlas too large", atlas(1 << 20, 48, {}, png), "out of range"},
        {"manifest cut short", {"m", AssetType::Manifest, manifest}, "dependency name runs past the end"},
        {"prefab not JSON", engine::PackedText("p.prefab", "{oops", AssetType::Prefab), "not valid JSON"},
    };
    const std::filesystem::path file = Streaming() / "payloads";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sound asset is packed beside the damaged one: the bundle must open and this asset must
        // load, since payloads are checked only when they are loaded.
        engine::WriteBundleFile(file, {engine::PackedText("fine.bytes", "ok"), c.asset});
        auto bundle = Bundle::Open(file.string());
        ASSERT_TRUE(bundle);
        EXPECT_TRUE(bundle->LoadAsset("fine.bytes"));
        try {
            bundle->LoadAsset(c.asset.name);
            ADD_FAILURE() << "loaded";
        } catch (const BundleError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.says));
        }
        // No kind is given, so the damaged asset cannot be passed over as a mismatch and its own
        // fault has to be reported.
        auto request = bundle->LoadAssetAsync(c.asset.name, std::nullopt);
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_EQ(request->GetResult(), nullptr);
        EXPECT_THAT(request->Error(), HasSubstr(c.says));
    }
}

TEST_F(BundleFileTest, FileCutAfterOpeningFailsTheLoad) {
    const std::filesystem::path file = Streaming() / "shrinking";
    engine::WriteBundleFile(file, {engine::PackedText("a.bytes", std::string(5000, 'a'))});
    auto bundle = Bundle::Open(file.string());
    ASSERT_TRUE(bundle);
    // The index was checked against the full length when the bundle was opened. The file now ends
    // before the 5000 bytes of the asset do, so the load itself has to notice the short read.
    std::filesystem::resize_file(file, 100);
    // EXPECT_THROW checks the type but hides the message, so the inner catch checks the text and
    // throws on.
    EXPECT_THROW(
        {
            try {
                bundle->LoadAsset("a.bytes");
            } catch (const BundleError& e) {
                EXPECT_THAT(e.what(), HasSubstr("truncated"));
                throw;
            }
        },
        BundleError);
}

}  // namespace
}  // namespace resources_test
