// Loads any bytes as a save file, and any bytes as the deciphered document of an otherwise
// well-formed save file. Every load must end with its callback, and one that restores nothing
// must have logged why; nothing may crash.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "savedata/base64.h"
#include "savedata/des_helper.h"
#include "savedata/rsa_helper.h"
#include "savedata/save_data_helper.h"
#include "savedata/save_documents.h"

namespace fuzz_savefile {
namespace {

class Box : public Utils::ISaveData {
public:
    Utils::SaveStrings GetData() override { return {}; }
    void LoadData(const Utils::SaveStrings&) override { ++loads; }
    int loads = 0;  // written by the load worker, read after its completion
};

const std::vector<std::uint8_t> kKey = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
const std::vector<std::uint8_t> kIV = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};

struct World {
    World() {
        char pattern[] = "/tmp/meowsum-fuzz-savefile-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        dir = pattern;
        engine::Paths::SetPersistentPath(dir);
        engine::Log::SetStderr(false);
        helper->Regist(box);
        wrappedKey = Utils::RSAHelper::Encrypt(kKey);
        wrappedIV = Utils::RSAHelper::Encrypt(kIV);
    }
    ~World() {
        helper.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    engine::Engine engine;
    std::shared_ptr<Box> box = std::make_shared<Box>();
    std::unique_ptr<Utils::SaveDataHelper> helper = std::make_unique<Utils::SaveDataHelper>();
    std::string wrappedKey, wrappedIV;
};

World& TheWorld() {
    static World world;
    return world;
}

void LoadAndCheck(World& w, const std::string& file) {
    std::ofstream(w.dir / "Save" / "fuzz", std::ios::binary | std::ios::trunc) << file;
    engine::LogCapture log;
    const int loadsBefore = w.box->loads;
    bool done = false;
    w.helper->Load("fuzz", [&] { done = true; });
    for (int i = 0; i < 100000 && !done; ++i) {
        w.engine.Tick(0.02);
        if (!done) std::this_thread::yield();
    }
    if (!done) std::abort();  // the callback never came
    if (w.box->loads == loadsBefore && log.Texts(engine::LogLevel::Error).empty())
        std::abort();  // silent failure
}

}  // namespace
}  // namespace fuzz_savefile

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz_savefile;
    World& w = TheWorld();
    std::filesystem::create_directories(w.dir / "Save");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LoadAndCheck(w, bytes);

    Utils::SaveDataBundle bundle{w.wrappedKey, w.wrappedIV,
                                 Utils::Base64::Encode(Utils::DESHelper::Encrypt({data, size}, kKey, kIV))};
    LoadAndCheck(w, bundle.ToJson());
    return 0;
}
