#pragma once
// Reads a binary LevelDef or ShopDef through the game's own loaders and prints it as a CSV
// source that `tablec build` accepts. A damaged file prints the records read before the fault.

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace tablec {

enum class TableKind { Level, Shop };

// From a --kind value ("level", "shop").
std::optional<TableKind> KindFromName(std::string_view name);
// From a file name that holds "LevelDef" or "ShopDef".
std::optional<TableKind> KindFromFileName(std::string_view fileName);

// Throws Config::TableError after printing what was read, when the bytes are damaged.
void DumpTable(TableKind kind, std::span<const std::uint8_t> bytes, std::ostream& out);

}  // namespace tablec
