/*
 * Gives each resource test a private bundle tree and a running engine. SetUp points the process's
 * paths into a temporary folder, a test writes sources there, and packing turns them into the
 * bundle files and index that the loading code reads from the streaming folder. Frames advance
 * when a test asks for them through Pass or PumpUntil, so asynchronous results can be checked
 * before and after.
 */
#include "bundle_fixture.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "engine/io/bundle_packer.h"
#include "resources/resource_index.h"

namespace resources_test {

void BundleTest::SetUp() {
    m_oldData = engine::Paths::DataPath();
    m_oldPersistent = engine::Paths::PersistentPath();
    engine::Paths::SetDataPath(m_dir.Path() / "data");
    engine::Paths::SetPersistentPath(m_dir.Path() / "persistent");
    std::filesystem::create_directories(Streaming());
    std::filesystem::create_directories(Sources());
    eng = testing_support::MakeEngine();
    log = std::make_unique<engine::LogCapture>();
    engine::Services::ResetAll();
}

void BundleTest::TearDown() {
    // Undoes SetUp in reverse: services are reset while the engine and log still exist, and the
    // paths go back last.
    engine::Services::ResetAll();
    log.reset();
    eng.reset();
    engine::Paths::SetDataPath(m_oldData);
    engine::Paths::SetPersistentPath(m_oldPersistent);
}

std::filesystem::path BundleTest::Streaming() const {
    return engine::Paths::StreamingPath();
}

void BundleTest::Source(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path file = Sources() / relative;
    // An ofstream creates no folders, so "ui/a.prefab" needs ui made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BundleTest::IconAtlasSource(const std::string& bundle, const std::string& atlas) {
    const std::filesystem::path from =
        std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data/bundles/icons/UIIcons.spriteatlas";
    const std::filesystem::path to = Sources() / bundle / (atlas + ".spriteatlas");
    std::filesystem::create_directories(to);
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

namespace {
void PackFrom(const std::filesystem::path& sources, const std::filesystem::path& out) {
    // One read feeds both writers, so the index is built from the same list as the bundle files.
    const auto bundles = engine::ReadBundleSources(sources);
    engine::WriteBundles(bundles, out);
    Utils::WriteResourceListBundle(bundles, out);
}
}  // namespace

void BundleTest::Pack() {
    PackFrom(Sources(), Streaming());
}

void BundleTest::PackShipped() {
    PackFrom(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data/bundles", Streaming());
}

bool BundleTest::PumpUntil(const std::function<bool()>& done, int maxPasses) {
    // The condition is tested before the first pass, so one already met costs no frame. It runs up
    // to twice per pass and must have no side effects.
    for (int i = 0; i < maxPasses; ++i) {
        if (done()) return true;
        Pass();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

std::string PrefabJson(const std::string& name, const std::string& text) {
    // Both strings go in unescaped, so they must already be valid inside JSON quotes.
    return R"({"name": ")" + name +
           R"(", "rect": [100, 50], "children": [{"name": "Label", "components": [{"type": "Text", "text": ")" +
           text + R"("}]}]})";
}

}  // namespace resources_test
