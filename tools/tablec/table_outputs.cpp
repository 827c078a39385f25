/*
 * Encodes validated tables in memory and puts the results on disk. Each binary encoder appends its
 * records to one BinaryWriter in vector order, with no count or header added here, while
 * LevelDataCsv builds text from the leading level columns. WriteOutputs runs them in turn and
 * hands each result to WriteFile, which replaces one file at a time, so a throw leaves the files
 * before it already replaced.
 */
#include "table_outputs.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

#include "columns.h"
#include "config/binary_writer.h"
#include "config/level_fair.h"

namespace tablec {
namespace {

// LevelData has the level's columns up to ballDProbability; getGold and isDouble are binary-only.
constexpr std::size_t kLevelDataColumns = 11;
constexpr std::string_view kLineEnd = "\r\n";

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    // The error is not checked here: if the folder is still missing, the stream below fails to
    // open and the flush test throws.
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    // Appends to the whole name, so LevelData.csv becomes LevelData.csv.tmp in the same folder.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // One test covers a failed open, write or flush, since the stream keeps its failed state.
        // The enclosing block then closes the file before the rename.
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file, error);
    if (error) throw std::runtime_error("cannot write " + file.string() + ": " + error.message());
}

// Returns a view that owns nothing, so the bytes must outlive it; in WriteOutputs the temporary
// vector lasts until the WriteFile call ends.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::vector<std::uint8_t> EncodeLevels(const std::vector<Config::LevelDef>& levels) {
    Config::BinaryWriter writer;
    for (const auto& level : levels) level.SavePublicData(writer);
    return writer.Bytes();
}

std::vector<std::uint8_t> EncodeLevelFair(const std::vector<Config::LevelDef>& levels) {
    Config::BinaryWriter writer;
    for (const auto& level : levels) Config::LevelFair{level.id, level.deduction}.SavePublicData(writer);
    return writer.Bytes();
}

std::vector<std::uint8_t> EncodeShop(const std::vector<Config::ShopDef>& items) {
    Config::BinaryWriter writer;
    for (const auto& item : items) item.SavePublicData(writer);
    return writer.Bytes();
}

std::string LevelDataCsv(const std::vector<Config::LevelDef>& levels) {
    // Takes columns by position, so the order of LevelColumns decides what is exported, and it
    // must hold at least kLevelDataColumns entries.
    const auto columns = LevelColumns().first(kLevelDataColumns);
    std::string text;
    auto line = [&](auto cell) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) text += ',';
            text += cell(columns[i]);
        }
        text += kLineEnd;
    };
    line([](const auto& column) { return std::string(column.name); });
    line([](const auto& column) { return std::string(column.description); });
    for (const auto& level : levels) line([&](const auto& column) { return FieldText(level, column); });
    return text;
}

void WriteOutputs(const CompiledTables& tables, const std::filesystem::path& resourcesDir,
                  const std::filesystem::path& streamingDir) {
    WriteFile(resourcesDir / "LevelDef", AsText(EncodeLevels(tables.levels)));
    WriteFile(resourcesDir / "LevelFair", AsText(EncodeLevelFair(tables.levels)));
    WriteFile(resourcesDir / "ShopDef", AsText(EncodeShop(tables.shop)));
    WriteFile(streamingDir / "LevelData.csv", LevelDataCsv(tables.levels));
}

}  // namespace tablec
