/*
 * Holds four fixed app names with their title lines, built on the first call and shared by
 * reference afterwards.
 */
#include "engine/sdk/ad_catalogue.h"

namespace engine::sdk {

const std::vector<AdCreative>& AdCatalogue() {
    static const std::vector<AdCreative> catalogue{
        {"星星农场", "星星农场：种菜、养鸡、开小店"},
        {"方块大师", "方块大师：三分钟一局的益智挑战"},
        {"旅行手帐", "旅行手帐：记下每一段旅程"},
        {"小镇厨房", "小镇厨房：经营你的街角餐馆"},
    };
    return catalogue;
}

}  // namespace engine::sdk
