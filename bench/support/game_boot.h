#pragma once
// The real game scene started headless for benchmarks, on a save folder of its own.

#include <filesystem>
#include <memory>

#include "engine/core/engine.h"

namespace bench_support {

// A fresh folder in the temporary directory, named by `tag` and the process.
std::filesystem::path TempFolder(const char* tag);

// Loads build/data's game scene on `screenW` x `screenH` pixels and runs its first frame.
std::unique_ptr<engine::Engine> Boot(const std::filesystem::path& save, int screenW = 1080,
                                     int screenH = 1920);

// Drops the engine and the player's store, then the folder.
void Shutdown(std::unique_ptr<engine::Engine>& eng, const std::filesystem::path& save);

}  // namespace bench_support
