#pragma once
// One item of the "ShopDef" table: a cat skin, a toy (ball pictures) or a board background.
// A plain record: fields are stored as read, never checked here (the table compiler checks).

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/binary_reader.h"
#include "config/binary_writer.h"

namespace Config {

// Values of ShopDef::type.
namespace ShopKind {
constexpr std::int32_t kCatSkin = 1;
constexpr std::int32_t kToy = 2;
constexpr std::int32_t kBackground = 3;
}  // namespace ShopKind

class ShopDef {
public:
    // Five int32 and three empty strings.
    static constexpr std::size_t kMinRecordSize = 23;

    std::int32_t id = 0;
    std::int32_t sid = 0;  // number within its kind; the key of the player's owned-item records
    std::string name;
    std::int32_t type = 0;
    std::int32_t price = 0;
    std::int32_t toyNum = 0;  // toys: the ball kind they decorate
    std::string bgpic;        // cat skins: skin name; backgrounds: board picture
    std::string spic;         // toys and backgrounds: tile picture (toys: also the ball picture)

    void LoadPublicData(BinaryReader& reader);
    void SavePublicData(BinaryWriter& writer) const;
    std::int32_t GetKey() const { return id; }
    // The catalogue key of the name the player reads; the Chinese catalogue holds `name` there.
    std::string NameKey() const { return "shop.item." + std::to_string(id); }
};

}  // namespace Config
