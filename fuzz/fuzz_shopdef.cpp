// Feeds arbitrary bytes to the ShopDef loader. Beyond not crashing: a failure is a TableError at
// an offset inside the input; the records kept hold valid UTF-8 and survive writing and reading
// back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/binary_writer.h"
#include "config/shop_def_manager.h"
#include "config/table_error.h"
#include "config/utf8.h"

namespace {

bool Same(const Config::ShopDef& a, const Config::ShopDef& b) {
    return a.id == b.id && a.sid == b.sid && a.name == b.name && a.type == b.type && a.price == b.price &&
           a.toyNum == b.toyNum && a.bgpic == b.bgpic && a.spic == b.spic;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Config::ShopDefManager table;
    try {
        table.LoadFromBytes({data, size});
    } catch (const Config::TableError& error) {
        if (!error.Offset() || *error.Offset() > size) std::abort();
    }

    Config::BinaryWriter writer;
    for (const auto& [id, item] : table.Data()) {
        if (!Config::IsValidUtf8(item->name) || !Config::IsValidUtf8(item->bgpic) ||
            !Config::IsValidUtf8(item->spic))
            std::abort();
        item->SavePublicData(writer);
    }
    Config::ShopDefManager again;
    again.LoadFromBytes(writer.Bytes());
    if (again.Data().size() != table.Data().size()) std::abort();
    for (const auto& [id, item] : table.Data())
        if (!again.GetDataByID(id) || !Same(*again.GetDataByID(id), *item)) std::abort();
    return 0;
}
