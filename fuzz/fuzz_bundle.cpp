// Fuzzes the bundle reader: opens the input as a bundle file and loads every asset it lists.
// A damaged bundle or asset must be a BundleError: any other exception, a crash, a leak or a
// read out of bounds is a finding. The input goes through a memory file, so the reader runs
// exactly as on disk.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/bundle.h"

namespace {

int InputFile() {
    static const int fd = memfd_create("fuzz-bundle", 0);
    if (fd < 0) std::abort();
    return fd;
}

void LoadEvery(const engine::Bundle& bundle) {
    for (const engine::Bundle::Entry& entry : bundle.Entries()) {
        try {
            engine::AssetPtr asset = bundle.LoadAsset(entry.name);
            if (!asset || asset->Name() != entry.name || asset->Type() != entry.type) std::abort();
            if (auto manifest = std::dynamic_pointer_cast<const engine::BundleManifest>(asset))
                for (const std::string& name : manifest->AllBundles()) manifest->GetAllDependencies(name);
        } catch (const engine::BundleError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = InputFile();
    if (ftruncate(fd, 0) != 0) std::abort();
    if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    try {
        std::shared_ptr<engine::Bundle> bundle = engine::Bundle::Open("/proc/self/fd/" + std::to_string(fd));
        if (!bundle) std::abort();  // the file is there, so it is a bundle or an error
        LoadEvery(*bundle);
    } catch (const engine::BundleError&) {
    }
    return 0;
}
