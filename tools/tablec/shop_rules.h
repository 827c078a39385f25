#pragma once
// The limits the game relies on for shop items: ids unique, kinds 1..3, sid unique per kind,
// toys decorating ball kind 1..3, prices not negative, and the items a first start hands out
// present with the right kinds. Reports faults, changes nothing.

#include <string_view>
#include <vector>

#include "config/shop_def.h"
#include "diagnostics.h"
#include "sheet_records.h"

namespace tablec {

void CheckShop(const std::vector<SourceRecord<Config::ShopDef>>& items, std::string_view file, int headerLine,
               Diagnostics& diagnostics);

}  // namespace tablec
