// Every catalogue key the code names is in the catalogues, so no player ever reads a raw key: the
// literals passed to Tr, SetKey and callTip, and every key-shaped literal of a namespace the
// catalogues use (a table of keys, a constant), or a prefix the code completes ("month.").

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/catalogue.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSource(MEOWSUM_SOURCE_DIR);

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

engine::Catalogue Locale(const char* language) {
    return engine::Catalogue::Parse(ReadFile(kSource / "locale" / (std::string(language) + ".po")));
}

// The code of a source file without its comments: whole comment lines, and "  // ..." after code.
std::string WithoutComments(const std::string& text) {
    static const std::regex commentLine(R"(^\s*//.*$)");
    static const std::regex trailing(R"(\s//\s.*$)");
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        if (std::regex_match(line, commentLine)) continue;
        out += std::regex_replace(line, trailing, "") + "\n";
    }
    return out;
}

struct Use {
    std::string where;
    std::string key;
};

// The keys `code` names: given to a texts call, or shaped as a key of one of `namespaces`.
std::vector<Use> KeysIn(const std::string& code, const std::string& where,
                        const std::set<std::string>& namespaces) {
    static const std::regex called(R"re(\b(?:Tr|SetKey|callTip)\(\s*"([^"\\]*)")re");
    static const std::regex shaped(R"re("([a-z][A-Za-z0-9]*)\.((?:[A-Za-z0-9]+\.)*[A-Za-z0-9]*)")re");
    static const std::set<std::string> fileEndings{"db",  "json", "jsonl", "csv", "po",
                                                   "png", "ogg",  "pkg",   "txt"};
    std::vector<Use> uses;
    for (std::sregex_iterator m(code.begin(), code.end(), called), end; m != end; ++m)
        uses.push_back({where, (*m)[1]});
    for (std::sregex_iterator m(code.begin(), code.end(), shaped), end; m != end; ++m) {
        const std::string rest = (*m)[2];
        const std::string ending = rest.substr(rest.rfind('.') + 1);
        if (namespaces.contains((*m)[1]) && !fileEndings.contains(ending))
            uses.push_back({where, std::string((*m)[1]) + "." + rest});
    }
    return uses;
}

std::vector<Use> KeysOfSources(const std::set<std::string>& namespaces) {
    std::vector<Use> uses;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string where = fs::relative(entry.path(), kSource).string();
        for (Use& use : KeysIn(WithoutComments(ReadFile(entry.path())), where, namespaces))
            uses.push_back(std::move(use));
    }
    return uses;
}

// A key, or a prefix ending in '.' that at least one key completes.
bool Names(const engine::Catalogue& catalogue, const std::string& key) {
    if (!key.empty() && key.back() == '.') {
        const auto it = catalogue.Entries().lower_bound(key);
        return it != catalogue.Entries().end() && it->first.starts_with(key);
    }
    return catalogue.Find(key) != nullptr;
}

std::set<std::string> NamespacesOf(const engine::Catalogue& catalogue) {
    std::set<std::string> names;
    for (const auto& [key, entry] : catalogue.Entries()) names.insert(key.substr(0, key.find('.')));
    return names;
}

TEST(CatalogueKeysTest, FindsTheKeysOfCallsTablesAndPrefixesAndNoFileNames) {
    const std::set<std::string> namespaces{"tip", "month"};
    const std::string code = R"(
        callTip("tip.typo");
        text->SetKey("anyName");
        Tr("month." + n);
        constexpr const char* kTable[] = {"tip.inTable", "other.notOurs"};
        return dir / "tip.db";
        // Tr("in.a.comment")
    )";
    std::vector<std::string> keys;
    for (const Use& use : KeysIn(WithoutComments(code), "x.cpp", namespaces)) keys.push_back(use.key);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"tip.typo", "anyName", "month.", "tip.inTable"}));
}

TEST(CatalogueKeysTest, EveryKeyTheCodeNamesIsInBothCatalogues) {
    const engine::Catalogue zh = Locale("zh");
    const engine::Catalogue en = Locale("en");
    const std::vector<Use> uses = KeysOfSources(NamespacesOf(zh));
    EXPECT_GT(uses.size(), 50u) << "the scan finds the code's keys";
    for (const Use& use : uses) {
        EXPECT_TRUE(Names(zh, use.key)) << use.where << " names \"" << use.key << "\", not in zh.po";
        EXPECT_TRUE(Names(en, use.key)) << use.where << " names \"" << use.key << "\", not in en.po";
    }
}

}  // namespace
