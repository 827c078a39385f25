// bundlepack: packs the bundle source folders into the bundles the game reads (one bundle per
// folder, the manifest bundle "StreamingAssets" and the index bundle "resourcelist"), and lists
// what a bundle holds. On any fault it names the file and writes nothing.

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/bundle.h"
#include "engine/io/bundle_packer.h"
#include "resources/resource_index.h"

namespace {

constexpr int kFaults = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage:\n"
    "  bundlepack build --source SOURCE_DIR --out STREAMING_DIR\n"
    "  bundlepack list FILE\n";

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int Build(const std::vector<std::string>& args) {
    std::filesystem::path source, out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) throw UsageError("option " + args[i] + " needs a value");
        if (args[i] == "--source")
            source = args[++i];
        else if (args[i] == "--out")
            out = args[++i];
        else
            throw UsageError("unknown option " + args[i]);
    }
    if (source.empty() || out.empty()) throw UsageError("build needs --source and --out");
    const std::vector<engine::BundleBuild> bundles = engine::ReadBundleSources(source);
    Utils::ComposeResourceList(bundles);  // an index the game cannot read fails before anything is written
    engine::WriteBundles(bundles, out);
    Utils::WriteResourceListBundle(bundles, out);
    return 0;
}

int List(const std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError("list takes one FILE");
    const std::shared_ptr<engine::Bundle> bundle = engine::Bundle::Open(args.front());
    if (!bundle) throw std::runtime_error(args.front() + ": no such bundle file");
    for (const engine::Bundle::Entry& entry : bundle->Entries())
        std::cout << entry.name << '\t' << engine::AssetTypeName(entry.type) << '\t' << entry.size << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty()) throw UsageError("no command");
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (args.front() == "build") return Build(rest);
        if (args.front() == "list") return List(rest);
        if (args.front() == "--help" || args.front() == "help") {
            std::cout << kUsageText;
            return 0;
        }
        throw UsageError("unknown command " + args.front());
    } catch (const UsageError& error) {
        std::cerr << "bundlepack: " << error.what() << "\n" << kUsageText;
        return kUsage;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << "bundlepack: " << error.what() << "\n";
        return kFaults;
    }
}
