#pragma once
// A fresh engine with the engine's components registered, and a temporary
// folder that the test may use as its persistent data folder.

#include <filesystem>
#include <memory>

// Declared only: a test that needs just a TempDir does not compile engine.h and object.h behind it.
namespace engine {
class Engine;
}

namespace testing_support {

std::filesystem::path MakeTempDir(const char* tag);

class TempDir {
public:
    explicit TempDir(const char* tag = "meowsum") : m_path(MakeTempDir(tag)) {}
    ~TempDir();
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::unique_ptr<engine::Engine> MakeEngine();

}  // namespace testing_support
