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
#include "tool_main.h"

namespace {

constexpr const char* kUsageText =
    "usage:\n"
    "  bundlepack build --source SOURCE_DIR --out STREAMING_DIR\n"
    "  bundlepack list FILE\n";

using tools::UsageError;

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
    return tools::RunCommands("bundlepack", kUsageText, argc, argv, {{"build", Build}, {"list", List}});
}
