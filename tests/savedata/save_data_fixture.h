#pragma once
// Shared pieces of the save-data tests: a fresh engine and persistent folder per test, a facade
// of its own, boxes that are safe to call from the workers, and a bounded frame pump.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "savedata/save_data.h"
#include "savedata/save_data_helper.h"
#include "support/test_engine.h"

namespace savedata_test {

// A box whose strings the test sets and reads while the workers call it.
class RecordBox : public Utils::ISaveData {
public:
    explicit RecordBox(Utils::SaveStrings strings = {}) : m_strings(std::move(strings)) {}

    Utils::SaveStrings GetData() override {
        std::lock_guard lock(m_mutex);
        ++m_gets;
        return m_strings;
    }
    void LoadData(const Utils::SaveStrings& bss) override {
        std::lock_guard lock(m_mutex);
        m_strings = bss;
        ++m_loads;
    }

    void Set(Utils::SaveStrings strings) {
        std::lock_guard lock(m_mutex);
        m_strings = std::move(strings);
    }
    Utils::SaveStrings Get() const {
        std::lock_guard lock(m_mutex);
        return m_strings;
    }
    int Gets() const {
        std::lock_guard lock(m_mutex);
        return m_gets;
    }
    int Loads() const {
        std::lock_guard lock(m_mutex);
        return m_loads;
    }

private:
    mutable std::mutex m_mutex;
    Utils::SaveStrings m_strings;
    int m_gets = 0;
    int m_loads = 0;
};

// Distinct classes, so distinct data codes.
class OtherBox : public RecordBox {
public:
    using RecordBox::RecordBox;
};
class LateBox : public RecordBox {
public:
    using RecordBox::RecordBox;
};

// Where a worker waits inside a box until the test opens it.
class WorkerGate {
public:
    // Called by the worker: tells the test it is inside, then waits for Open.
    void EnterAndWait() {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    bool WaitEntered() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_entered; });
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
};

// Holds the save worker inside GetData until the test opens the gate.
class GatedBox : public RecordBox, public WorkerGate {
public:
    using RecordBox::RecordBox;

    Utils::SaveStrings GetData() override {
        EnterAndWait();
        return RecordBox::GetData();
    }
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class SaveDataTest : public ::testing::Test {
protected:
    SaveDataTest() { engine::Paths::SetPersistentPath(m_dir.Path()); }

    const std::filesystem::path& Persistent() const { return m_dir.Path(); }
    std::filesystem::path SaveFile(const std::string& name) const { return m_dir.Path() / "Save" / name; }

    // Runs frames until `done` holds; false when it never did.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            if (done()) return true;
            m_engine->Tick(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) m_engine->Tick(0.02);
    }

    // Save or load and wait for the callback; false when it never came.
    bool SaveAndWait(const std::string& name) {
        bool done = false;
        helper->Save(name, [&] { done = true; });
        return RunUntil([&] { return done; });
    }
    bool LoadAndWait(const std::string& name) {
        bool done = false;
        helper->Load(name, [&] { done = true; });
        return RunUntil([&] { return done; });
    }

    testing_support::TempDir m_dir{"meowsum-savedata"};
    std::unique_ptr<engine::Engine> m_engine = testing_support::MakeEngine();
    engine::LogCapture log;
    // Last, so that its workers have ended before the rest goes.
    std::unique_ptr<Utils::SaveDataHelper> helper = std::make_unique<Utils::SaveDataHelper>();
};

}  // namespace savedata_test
