/*
 * Checks shop records in two passes. The first tests each item and indexes it by kind and sid; the
 * second uses that index to look up the items a first start needs. The index must therefore be
 * complete before the second pass begins.
 */
#include "shop_rules.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace tablec {

using Config::ShopDef;
namespace ShopKind = Config::ShopKind;

namespace {

std::string KindName(std::int32_t type) {
    switch (type) {
        case ShopKind::kCatSkin:
            return "cat skin";
        case ShopKind::kToy:
            return "toy";
        case ShopKind::kBackground:
            return "background";
        default:
            return "kind " + std::to_string(type);
    }
}

// What a first start puts in use: {kind, sid, ball kind for toys or 0}.
struct StarterItem {
    std::int32_t type;
    std::int32_t sid;
    std::int32_t toyNum;
};
// Toys 1, 10 and 19 are the starters for ball kinds 1, 2 and 3. The other kinds carry 0, which
// turns the ball kind check off.
constexpr StarterItem kStarterItems[] = {
    {ShopKind::kCatSkin, 1, 0}, {ShopKind::kToy, 1, 1},        {ShopKind::kToy, 10, 2},
    {ShopKind::kToy, 19, 3},    {ShopKind::kBackground, 1, 0},
};

}  // namespace

void CheckShop(const std::vector<SourceRecord<ShopDef>>& items, std::string_view file, int headerLine,
               Diagnostics& diagnostics) {
    std::unordered_map<std::int32_t, int> lineOfId;
    // Points into `items`, which stays unchanged during the check, so the pointers remain valid.
    std::map<std::pair<std::int32_t, std::int32_t>, const SourceRecord<ShopDef>*> byKindAndSid;
    for (const auto& source : items) {
        const auto& [line, item] = source;
        // A repeated id does not end the checks for this item: its kind, sid and price are still
        // looked at.
        if (const auto [it, fresh] = lineOfId.emplace(item.id, line); !fresh)
            diagnostics.Report(
                file, line,
                "id " + std::to_string(item.id) + " is already used on line " + std::to_string(it->second));
        if (item.type < ShopKind::kCatSkin || item.type > ShopKind::kBackground) {
            diagnostics.Report(file, line, "type " + std::to_string(item.type) + " is not 1, 2 or 3");
            // An item of unknown kind stays out of the index, and its remaining checks are
            // skipped.
            continue;
        }
        // The first item with a given kind and sid stays in the index, so the starter check below
        // looks at that one. The same sid under another kind is no clash.
        if (const auto [it, fresh] = byKindAndSid.emplace(std::pair{item.type, item.sid}, &source); !fresh)
            diagnostics.Report(file, line,
                               KindName(item.type) + " sid " + std::to_string(item.sid) +
                                   " is already used on line " + std::to_string(it->second->line));
        if (item.type == ShopKind::kToy && (item.toyNum < 1 || item.toyNum > 3))
            diagnostics.Report(file, line,
                               "toyNum " + std::to_string(item.toyNum) + " is not ball kind 1, 2 or 3");
        if (item.price < 0)
            diagnostics.Report(file, line, "price " + std::to_string(item.price) + " is negative");
    }

    for (const StarterItem& starter : kStarterItems) {
        const std::string what = KindName(starter.type) + " sid " + std::to_string(starter.sid);
        const auto it = byKindAndSid.find({starter.type, starter.sid});
        if (it == byKindAndSid.end()) {
            // A missing item has no line of its own, so the header line stands in for it.
            diagnostics.Report(file, headerLine, "missing " + what + ", which a first start puts in use");
        } else if (starter.toyNum != 0 && it->second->record.toyNum != starter.toyNum) {
            // Reported on the item's own line. Toy sid 10 with toyNum 1 lands here, because the
            // starter list wants 2.
            diagnostics.Report(file, it->second->line,
                               what + " must carry ball kind " + std::to_string(starter.toyNum) +
                                   ": a first start uses it for that kind");
        }
    }
}

}  // namespace tablec
