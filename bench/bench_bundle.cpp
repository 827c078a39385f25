// Opening a 10 MB bundle and loading every asset of it at once, against reading the same file
// with plain read() into one buffer, on the same run. The mix is what bundles mostly carry:
// sound clips and texts by size, a few small prefabs and one sprite atlas.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/bundle.h"
#include "engine/io/bundle_writer.h"

namespace {

// A throwaway bundle is written to the temporary folder and then read in two ways: through
// Bundle::Open with LoadAsset on each entry, and with bare open, read and close. Bundle() builds
// it on the first call and hands the same file to both benchmarks. Both report bytes as iterations
// times the size of that file, so their throughputs can be compared directly.
constexpr std::size_t kSoundClips = 32, kSoundSize = 256 * 1024;
// The clips make 32 x 256 KiB = 8 MiB and the texts 32 x 56 KiB = 1.75 MiB, so 9.75 MiB are there
// before the prefabs and the atlas.
constexpr std::size_t kTexts = 32, kTextSize = 56 * 1024;
constexpr std::size_t kPrefabs = 8;

// The icon atlas of the shipped bundles, as packed.
engine::PackedAsset ShippedAtlas() {
    const std::string icons = std::string(MEOWSUM_BUILD_DIR) + "/data/streaming/icons";
    auto bundle = engine::Bundle::Open(icons);
    auto atlas =
        bundle
            ? std::dynamic_pointer_cast<const engine::SpriteAtlas>(bundle->LoadAsset("UIIcons.spriteatlas"))
            : nullptr;
    // A bundle that did not open and an asset of another type both arrive here as null, so one
    // check covers them.
    if (!atlas) throw std::runtime_error(icons + ": no icon atlas; build game_data first");
    return {
        atlas->Name(), engine::AssetType::SpriteAtlas,
        engine::EncodeSpriteAtlas(atlas->Width(), atlas->Height(), atlas->Sprites(), atlas->PictureBytes())};
}

class BenchBundle {
public:
    // The process id in the folder name keeps runs going on at the same time out of each other's
    // files.
    BenchBundle()
        : m_dir(std::filesystem::temp_directory_path() /
                ("meowsum-bench-bundle-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_dir);
        std::vector<engine::PackedAsset> assets;
        // Clip i is filled with the byte i, so the clips differ from one another though each is
        // uniform inside.
        for (std::size_t i = 0; i < kSoundClips; ++i)
            assets.push_back({"clip" + std::to_string(i) + ".mp3", engine::AssetType::SoundClip,
                              std::vector<std::uint8_t>(kSoundSize, static_cast<std::uint8_t>(i))});
        // The letters wrap after 26 texts: text 25 is all 'z' and text 26 is all 'a' again, like
        // text 0.
        for (std::size_t i = 0; i < kTexts; ++i)
            assets.push_back(engine::PackedText("text" + std::to_string(i) + ".bytes",
                                                std::string(kTextSize, 'a' + i % 26)));
        for (std::size_t i = 0; i < kPrefabs; ++i)
            assets.push_back(engine::PackedText(
                "panel" + std::to_string(i) + ".prefab",
                R"({"name": "Panel", "children": [{"name": "Label", "components": [{"type": "Text", "text": "喵"}]}]})",
                engine::AssetType::Prefab));
        assets.push_back(ShippedAtlas());
        engine::WriteBundleFile(File(), assets);
    }
    ~BenchBundle() {
        // With an error code remove_all reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::filesystem::path File() const { return m_dir / "big"; }

private:
    std::filesystem::path m_dir;
};

const BenchBundle& Bundle() {
    // Made on the first call and destroyed at normal program exit, which removes the folder. If
    // the constructor throws, the static stays unmade and the next call tries again.
    static const BenchBundle bundle;
    return bundle;
}

void BM_BundleOpenAndLoadAll(benchmark::State& state) {
    // Asking for the path here also forces the bundle to be written before timing starts.
    const std::string file = Bundle().File().string();
    for (auto _ : state) {
        // Opened anew in each iteration and released at its end, so the cost of opening is counted
        // every time.
        auto bundle = engine::Bundle::Open(file);
        for (const auto& entry : bundle->Entries()) benchmark::DoNotOptimize(bundle->LoadAsset(entry.name));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(file)));
}
BENCHMARK(BM_BundleOpenAndLoadAll)->Unit(benchmark::kMillisecond);

void BM_BundlePlainRead(benchmark::State& state) {
    const std::string file = Bundle().File().string();
    const std::size_t size = std::filesystem::file_size(file);
    std::vector<char> buffer(size);  // allocated once: the floor is the read itself
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::size_t done = 0;
        // read() may return less than was asked for, so each call continues at offset done with
        // the size - done bytes left. A result of 0 (end of file) or -1 (error) ends the loop.
        while (done < size) {
            const ssize_t got = ::read(fd, buffer.data() + done, size - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_BundlePlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
