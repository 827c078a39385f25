#pragma once
// Shared pieces of the resource tests: a fresh engine, data and persistent folders in a
// temporary folder, bundle sources written there and packed with the packer's own code, and a
// bounded frame pump for work that ends on the bundle worker.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/test_engine.h"

namespace resources_test {

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `bytes` to <sources>/<relative>, e.g. "ui/a.prefab" or "ui/DEPENDS".
    void Source(const std::string& relative, std::string_view bytes);
    // Copies the shipped icon pictures into <sources>/<bundle>/<atlas>.spriteatlas/.
    void IconAtlasSource(const std::string& bundle, const std::string& atlas = "UIIcons");
    // Packs every source folder, the manifest and the index into the streaming folder.
    void Pack();
    // Packs the shipped bundle sources of data/bundles instead.
    void PackShipped();

    std::filesystem::path Streaming() const;
    std::filesystem::path Sources() const { return m_dir.Path() / "sources"; }

    // One frame of one fixed step: one pass of the operation manager.
    void Pass() { eng->Tick(0.02); }
    // Runs passes until `done` holds (waiting a little between them for the worker); false
    // when it never does.
    bool PumpUntil(const std::function<bool()>& done, int maxPasses = 2000);

    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::LogCapture> log;

private:
    testing_support::TempDir m_dir{"meowsum-bundles"};
    std::filesystem::path m_oldData;
    std::filesystem::path m_oldPersistent;
};

// A small prefab: one object with a text child.
std::string PrefabJson(const std::string& name, const std::string& text = "喵");

}  // namespace resources_test
