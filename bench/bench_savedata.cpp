// Time of one save and one load of a small box (two records of three fields) from the request
// to its completion, ciphers and file work included; the key pair already exists.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/key_store.h"
#include "savedata/save_data_helper.h"

namespace bench_savedata {
namespace {

class TestRecords : public Utils::ISaveData {
public:
    Utils::SaveStrings GetData() override { return strings; }
    void LoadData(const Utils::SaveStrings& bss) override { strings = bss; }
    Utils::SaveStrings strings = {R"({"id":1,"name":"Tom","age":7})",
                                  R"({"id":2,"name":"Ann","income":3000})"};
};

class SaveDataBench : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        char pattern[] = "/tmp/meowsum-bench-savedata-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        m_dir = pattern;
        engine::Paths::SetPersistentPath(m_dir);
        engine::Log::SetStderr(false);
        m_engine = std::make_unique<engine::Engine>();
        m_helper = std::make_unique<Utils::SaveDataHelper>();
        m_helper->Regist(std::make_shared<TestRecords>());
        engine::KeyStore::OpenRsa("tarnwick", 1024);  // key generation is a one-time cost
        Run(true);
    }
    void TearDown(const benchmark::State&) override {
        m_helper.reset();
        m_engine.reset();
        std::filesystem::remove_all(m_dir);
    }

    // One request, with frames run as fast as they go until its completion arrives.
    void Run(bool save) {
        bool done = false;
        if (save)
            m_helper->Save("testsav", [&] { done = true; });
        else
            m_helper->Load("testsav", [&] { done = true; });
        while (!done) {
            m_engine->Tick(0.02);
            std::this_thread::yield();
        }
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<Utils::SaveDataHelper> m_helper;
};

BENCHMARK_DEFINE_F(SaveDataBench, SaveSmallBox)(benchmark::State& state) {
    for (auto _ : state) Run(true);
}

BENCHMARK_DEFINE_F(SaveDataBench, LoadSmallBox)(benchmark::State& state) {
    for (auto _ : state) Run(false);
}

BENCHMARK_REGISTER_F(SaveDataBench, SaveSmallBox)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_REGISTER_F(SaveDataBench, LoadSmallBox)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bench_savedata
