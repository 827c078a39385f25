/*
 * Sets up and cleans up what engine tests share: a uniquely named temporary folder, and an engine
 * that has its components registered before a test receives it.
 */
#include "support/test_engine.h"

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/register.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const char* tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
    // `mkdtemp` replaces the six X characters in place, so it needs a writable buffer.
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    // With an error code `remove_all` reports a failure there and does not throw out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::Log::SetStderr(false);
    auto e = std::make_unique<engine::Engine>();
    engine::RegisterEngineComponents(e->Registry());
    return e;
}

}  // namespace testing_support
