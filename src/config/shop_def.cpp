/*
 * Reads and writes a shop item field by field. The strings vary in length, so each later field is
 * found only by reading those before it, and both methods must keep one order.
 */
#include "config/shop_def.h"

namespace Config {

void ShopDef::LoadPublicData(BinaryReader& reader) {
    id = reader.ReadInt32();
    sid = reader.ReadInt32();
    name = reader.ReadString();
    type = reader.ReadInt32();
    price = reader.ReadInt32();
    toyNum = reader.ReadInt32();
    bgpic = reader.ReadString();
    spic = reader.ReadString();
}

void ShopDef::SavePublicData(BinaryWriter& writer) const {
    writer.WriteInt32(id);
    writer.WriteInt32(sid);
    writer.WriteString(name);
    writer.WriteInt32(type);
    writer.WriteInt32(price);
    writer.WriteInt32(toyNum);
    writer.WriteString(bgpic);
    writer.WriteString(spic);
}

}  // namespace Config
