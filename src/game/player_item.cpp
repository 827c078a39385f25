/*
 * Writes a PlayerItem as a JSON object of two booleans and reads it back.
 */
#include "game/player_item.h"

#include <nlohmann/json.hpp>

namespace game {

void to_json(nlohmann::json& j, const PlayerItem& p) {
    j = {{"isBuy", p.isBuy}, {"isUse", p.isUse}};
}

// A missing or non-boolean flag throws; isBuy may already be assigned by then.
void from_json(const nlohmann::json& j, PlayerItem& p) {
    p.isBuy = j.at("isBuy").get<bool>();
    p.isUse = j.at("isUse").get<bool>();
}

}  // namespace game
