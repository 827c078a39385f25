/*
 * Filters a stored list while it is being parsed, then decides from the count of records seen
 * which version to decode. An oversized list yields the filtered items and a fault; a list within
 * bounds is decoded whole, with a second parse if the filter dropped something. The two functions
 * at the end check and strip unbought records from a list already loaded.
 */
#include "game/stored_items.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/io/save_store.h"

namespace game {

namespace {
std::set<int> SidsOfKind(const ShopTable& shop, int kind) {
    std::set<int> sids;
    for (auto& [id, def] : shop)
        if (def->type == kind) sids.insert(def->sid);
    return sids;
}

// Each [sid, record] pair is seen as it ends; one whose sid the shop lacks is dropped there,
// so the list is never held whole.
nlohmann::json ParseKeeping(const std::string& text, const std::set<int>* keep, std::size_t& records) {
    records = 0;
    return nlohmann::json::parse(
        text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            // Depth 0 is the whole list and depth 1 a record; arrays nested inside a record must
            // not be counted.
            if (depth != 1 || event != nlohmann::json::parse_event_t::array_end) return true;
            ++records;
            // An entry of another shape is kept, so the decoder gets to see it instead of it
            // silently disappearing.
            if (!keep || !parsed.is_array() || parsed.size() != 2 || !parsed[0].is_number_integer())
                return true;
            return keep->contains(parsed[0].get<int>());
        });
}
}  // namespace

StoredItems LoadStoredItems(engine::SaveStore& store, std::string_view key, int kind, const ShopTable& shop) {
    const std::string text = store.LoadText(key);
    const std::set<int> sids = SidsOfKind(shop, kind);
    try {
        std::size_t records = 0;
        const nlohmann::json kept = ParseKeeping(text, &sids, records);
        // The count includes dropped records. With 40 sids the limit is 1000; with 1200 sids it is
        // 1200.
        if (records > std::max(sids.size(), kOwnedItemsBound)) {
            return {engine::SaveCodec<PlayerItems>::Decode(kept), std::to_string(records) +
                                                                      " records, more than any shop holds (" +
                                                                      std::to_string(kOwnedItemsBound) + ")"};
        }
        // Within the shop's size, records the shop lacks are kept as they are.
        if (kept.size() == records) return {engine::SaveCodec<PlayerItems>::Decode(kept), std::nullopt};
        // With 12 records of which the shop knows 10, the sizes differ and the text is parsed
        // again unfiltered; the check above has already bounded its length.
        return {engine::SaveCodec<PlayerItems>::Decode(ParseKeeping(text, nullptr, records)), std::nullopt};
    } catch (const std::exception& e) {
        // Parse and decode failures both leave as one error type naming file and key; LoadText
        // stands outside the try, so its own errors pass unchanged.
        throw engine::SaveStoreError(store.File().string() + ": key \"" + std::string(key) +
                                     "\" is unreadable: " + e.what());
    }
}

std::optional<std::string> UnboughtFault(const PlayerItems& items) {
    for (auto& [sid, item] : items)
        if (!item.isBuy) return "item " + std::to_string(sid) + " is not bought";
    return std::nullopt;
}

// UnboughtFault finds nothing in the result, which may be empty.
PlayerItems WithoutUnbought(PlayerItems items) {
    PlayerItems out;
    for (auto& [sid, item] : items)
        if (item.isBuy) out.emplace(sid, item);
    return out;
}

}  // namespace game
