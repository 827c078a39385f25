// tablec: compiles the human-edited level and shop sources and checks the texts' catalogues into the files
// the game reads, after checking every limit the game relies on, and dumps a binary table back to CSV. On any
// fault it reports FILE:LINE: reason for each and writes nothing.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue_check.h"
#include "catalogue_outputs.h"
#include "engine/io/atomic_file.h"
#include "engine/io/regular_file.h"
#include "table_compiler.h"
#include "table_dump.h"
#include "table_outputs.h"
#include "tool_main.h"

namespace {

constexpr const char* kUsageText =
    "usage:\n"
    "  tablec build --levels LEVELS.csv --shop SHOP.csv --resources OUT_RES --streaming OUT_STREAM\n"
    "  tablec dump FILE [--kind level|shop]\n"
    "  tablec texts --out OUT_RES [--page PAGE.json] [--characters CHARS.txt] FIRST.po [OTHER.po...]\n";

using tools::UsageError;

// Returned by Build and Texts when the sources have faults. A wrong command line leaves as a
// UsageError instead.
constexpr int kFaults = 1;

// "--name value" pairs after the command; positional arguments in order.
struct Arguments {
    // Keyed by the name without its dashes. An option given twice keeps its last value.
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
};

// Options and positional arguments may be mixed in any order. Each option takes exactly one value,
// the argument after it, even if that begins with "--". Each command passes the names it knows, so
// an option of another command is refused.
Arguments Parse(const std::vector<std::string>& args, const std::vector<std::string>& known) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!args[i].starts_with("--")) {
            parsed.positional.push_back(args[i]);
            continue;
        }
        const std::string name = args[i].substr(2);
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw UsageError("unknown option " + args[i]);
        if (i + 1 >= args.size()) throw UsageError("option " + args[i] + " needs a value");
        parsed.options[name] = args[++i];
    }
    return parsed;
}

// Returns a reference into args, which must outlive its use. Only a missing option is refused; an
// empty value passes.
const std::string& Required(const Arguments& args, const std::string& name) {
    const auto it = args.options.find(name);
    if (it == args.options.end()) throw UsageError("missing --" + name);
    return it->second;
}

int Build(const std::vector<std::string>& rest) {
    const Arguments args = Parse(rest, {"levels", "shop", "resources", "streaming"});
    if (!args.positional.empty()) throw UsageError("unexpected argument " + args.positional.front());
    tablec::Diagnostics diagnostics;
    // The sources are compiled before the output options are looked up, so faults in the tables
    // are reported ahead of a missing --resources or --streaming.
    const auto tables = tablec::CompileTables(Required(args, "levels"), Required(args, "shop"), diagnostics);
    if (!tables) {
        std::cerr << diagnostics.Format() << "tablec: " << diagnostics.Faults().size()
                  << " fault(s); nothing written\n";
        return kFaults;
    }
    // Both folders are looked up before the call begins, so a missing option still throws with
    // nothing written.
    tablec::WriteOutputs(*tables, Required(args, "resources"), Required(args, "streaming"));
    return 0;
}

// Checks the catalogues against each other and the first, then ships each as OUT_RES/texts/<stem>.po;
// --page writes the page's own texts as JSON, --characters every character of every text.
int Texts(const std::vector<std::string>& rest) {
    const Arguments args = Parse(rest, {"out", "page", "characters"});
    if (args.positional.empty()) throw UsageError("texts takes one .po file per language");
    const std::vector<std::filesystem::path> files(args.positional.begin(), args.positional.end());
    // Looked up before any catalogue is read, so a missing --out is reported at once.
    const std::filesystem::path out = std::filesystem::path(Required(args, "out")) / "texts";
    tablec::Diagnostics diagnostics;
    const auto catalogues = tablec::CheckCatalogues(files, diagnostics);
    // Made even without --page, so a page key with plural forms is a fault in every run. The page
    // is absent if either the check or this step failed, so the one test below covers both.
    const auto page = catalogues ? tablec::PageTexts(*catalogues, diagnostics) : std::nullopt;
    if (!page) {
        std::cerr << diagnostics.Format() << "tablec: " << diagnostics.Faults().size()
                  << " fault(s); nothing written\n";
        return kFaults;
    }
    // Writing begins only here, once every check has passed.
    std::filesystem::create_directories(out);
    // Named by language, not by the path given. CheckCatalogues has refused two files of one
    // language, so the names differ.
    for (const auto& c : *catalogues) engine::AtomicFile::Write(out / (c.language + ".po"), c.bytes);
    // An output whose option was not given is skipped.
    const auto write = [&args](const std::string& option, const std::string& text) {
        const auto file = args.options.find(option);
        if (file == args.options.end()) return;
        const std::filesystem::path path = file->second;
        // A bare file name such as page.json has no parent folder to create.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        engine::AtomicFile::Write(path, text);
    };
    write("page", *page);
    write("characters", tablec::TextCharacters(*catalogues));
    return 0;
}

int Dump(const std::vector<std::string>& rest) {
    const Arguments args = Parse(rest, {"kind"});
    if (args.positional.size() != 1) throw UsageError("dump takes one FILE");
    const std::filesystem::path file = args.positional.front();
    const auto kindOption = args.options.find("kind");
    // An explicit --kind wins over the file's name. A kind that is not recognised does not fall
    // back to the name; it ends in the error below.
    const auto kind = kindOption != args.options.end() ? tablec::KindFromName(kindOption->second)
                                                       : tablec::KindFromFileName(file.filename().string());
    if (!kind)
        throw UsageError("cannot tell the table kind of " + file.string() + "; pass --kind level|shop");
    // The kind is settled first, so a file of unknown kind is refused without being read.
    const auto bytes = engine::ReadRegularFile(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    tablec::DumpTable(*kind, *bytes, std::cout);
    return 0;
}

}  // namespace

// Pairs each command's name with its handler, which takes the arguments after the command and
// returns the exit code. A new command needs an entry here and a line in kUsageText.
int main(int argc, char** argv) {
    return tools::RunCommands("tablec", kUsageText, argc, argv,
                              {{"build", Build}, {"dump", Dump}, {"texts", Texts}});
}
