/*
 * Checks level and shop records against fixed limits, gathers what is broken as a list of faults,
 * and turns the first serious one into an exception. CheckLevelLimits and CheckShopLimits take
 * records as a span in file order, and a fault's index is a position in that same span.
 * RequireTableLimits builds the spans from the loaded tables and hands each with its faults to
 * RequireNoFault, which skips the playable ones. Levels are dealt with first, so a refused level
 * hides whatever is wrong in the shop.
 */
#include "config/table_limits.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "config/level_def_manager.h"
#include "config/shop_def_manager.h"
#include "config/table_error.h"

namespace Config {

namespace {

// The message in CheckLevel spells this limit out as 9, so the two change together.
constexpr int kMaxBoardSide = 9;

// Judges one level by its own fields; rules that span records, such as ids, stay in
// CheckLevelLimits. `report` leaves `playable` false, so the fault stops RequireTableLimits, while
// `note` sets it and only the returned list shows it. One level can add several faults.
void CheckLevel(const LevelDef& level, std::size_t index, std::vector<LimitFault>& faults) {
    auto report = [&](std::string reason) { faults.push_back({index, std::move(reason)}); };
    auto note = [&](std::string reason) { faults.push_back({index, std::move(reason), true}); };
    for (const auto& [name, value] : {std::pair{"heng", level.heng}, std::pair{"shu", level.shu}}) {
        if (value < 1 || value > kMaxBoardSide)
            report(std::string(name) + " " + std::to_string(value) + " is outside 1..9");
    }
    const std::pair<const char*, std::int32_t> weights[] = {
        {"ballProbability", level.ballProbability},   {"catProbability", level.catProbability},
        {"emptyProbability", level.emptyProbability}, {"nullProbability", level.nullProbability},
        {"ball1Probability", level.ball1Probability}, {"ball2Probability", level.ball2Probability},
        {"ball3Probability", level.ball3Probability}, {"ballDProbability", level.ballDProbability},
    };
    for (const auto& [name, value] : weights) {
        if (value < 0) report(std::string(name) + " " + std::to_string(value) + " is negative");
    }
    // Ball weights 0, 0, 0, 0 give only the report; 0, 5, 0, 0 give only the note, since the
    // picker still has a kind to offer.
    if (level.ball1Probability < 1 && level.ball2Probability < 1 && level.ball3Probability < 1 &&
        level.ballDProbability < 1) {
        report("no ball kind has a weight of 1 or more: the picker would be empty");
    } else if (level.ball1Probability < 1) {
        // The hidden-ball draw yields kind 1 on its lowest roll whatever the weights, so a board
        // can need a kind-1 ball that the picker would not offer.
        note("ball1Probability must be 1 or more: kind 1 can always be hidden");
    }
    // A win pays nothing then, but the video bonus would take four times it.
    if (level.getGold < 0) report("getGold " + std::to_string(level.getGold) + " is negative");
    if (level.isDouble != 0 && level.isDouble != 1)
        note("isDouble " + std::to_string(level.isDouble) + " is neither 0 nor 1");
    // The fairness rule: 0 draws as is, 1..3 the reasoning a board must yield to.
    if (level.deduction < 0 || level.deduction > 3)
        report("deduction " + std::to_string(level.deduction) + " is outside 0..3");
}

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
    // 0 turns off the ball-kind comparison in CheckShopLimits.
    std::int32_t toyNum;
};
constexpr StarterItem kStarterItems[] = {
    {ShopKind::kCatSkin, 1, 0}, {ShopKind::kToy, 1, 1},        {ShopKind::kToy, 10, 2},
    {ShopKind::kToy, 19, 3},    {ShopKind::kBackground, 1, 0},
};

// The pointers are borrowed from the table's shared records, so the result must not be used after
// the table is reloaded or destroyed. The order holds because the map iterates in insertion order
// and loading inserts records as it reads them.
template <class Record>
std::vector<const Record*> InFileOrder(const typename DefinitionTable<Record>::Map& map) {
    std::vector<const Record*> records;
    records.reserve(map.size());
    for (auto& [id, record] : map) records.push_back(record.get());
    return records;
}

// Callers must name Record, as it can't be deduced from a vector passed for the span. `records`
// must be the span that was checked, or the id in the message belongs to another record.
template <class Record>
void RequireNoFault(const std::string& table, std::span<const Record* const> records,
                    const std::vector<LimitFault>& faults) {
    const auto refused =
        std::find_if(faults.begin(), faults.end(), [](const LimitFault& f) { return !f.playable; });
    if (refused == faults.end()) return;
    const LimitFault& first = *refused;
    // A fault of the whole table has no index to look up. Otherwise places count from 1: index 4
    // holding id 7 reads "record 5 (id 7)".
    if (!first.record) throw TableError(table, first.reason);
    throw TableError(table, "record " + std::to_string(*first.record + 1) + " (id " +
                                std::to_string(records[*first.record]->id) + "): " + first.reason);
}

}  // namespace

// Returns faults in record order, with a record's own limits before its id faults. `name` is
// called only to point at the earlier record of a duplicate id.
std::vector<LimitFault> CheckLevelLimits(std::span<const LevelDef* const> levels, const RecordName& name) {
    std::vector<LimitFault> faults;
    if (levels.empty()) {
        faults.push_back({std::nullopt, "no levels: play starts at level 1"});
        return faults;
    }
    std::unordered_map<std::int32_t, std::size_t> indexOfId;
    // 64 bits wide, so that `previous + 1` can't overflow after the largest 32-bit id.
    std::int64_t previous = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& level = *levels[i];
        CheckLevel(level, i, faults);
        // emplace keeps the first index, so a third use of an id still names the first. Records
        // from RequireTableLimits can't get here, as their map is keyed by id.
        if (const auto [it, fresh] = indexOfId.emplace(level.id, i); !fresh) {
            faults.push_back(
                {i, "id " + std::to_string(level.id) + " is already used on " + name(it->second)});
            // A duplicate leaves `previous` alone: ids 1, 2, 2, 3 give one fault, and 3 still
            // follows 2.
            continue;
        }
        if (level.id != previous + 1)
            faults.push_back({i,
                              "id " + std::to_string(level.id) + " breaks the run 1..N: expected " +
                                  std::to_string(previous + 1),
                              true});
        // Taken from the id found, not the one expected, so a gap is noted once: 1, 2, 5, 6 faults
        // 5 and accepts 6.
        previous = level.id;
    }
    return faults;
}

// Checks each item first, then looks up the starter items among those whose kind is known. An
// empty shop therefore yields five faults, one per starter, and none of them is playable.
std::vector<LimitFault> CheckShopLimits(std::span<const ShopDef* const> items, const RecordName& name) {
    std::vector<LimitFault> faults;
    std::unordered_map<std::int32_t, std::size_t> indexOfId;
    // Keyed by the pair because kinds number their items separately: sid 1 is a skin, a toy and a
    // background among the starters alone.
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> byKindAndSid;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ShopDef& item = *items[i];
        auto report = [&](std::string reason) { faults.push_back({i, std::move(reason)}); };
        auto note = [&](std::string reason) { faults.push_back({i, std::move(reason), true}); };
        if (const auto [it, fresh] = indexOfId.emplace(item.id, i); !fresh)
            report("id " + std::to_string(item.id) + " is already used on " + name(it->second));
        if (item.type < ShopKind::kCatSkin || item.type > ShopKind::kBackground) {
            note("type " + std::to_string(item.type) + " is not 1, 2 or 3");
            // An unknown kind is kept out of byKindAndSid, so it can't clash with another item or
            // stand in for a starter; its price goes unchecked too.
            continue;
        }
        // On a clash the first item stays in the map, and the starter check below judges that one.
        if (const auto [it, fresh] = byKindAndSid.emplace(std::pair{item.type, item.sid}, i); !fresh)
            report(KindName(item.type) + " sid " + std::to_string(item.sid) + " is already used on " +
                   name(it->second));
        if (item.type == ShopKind::kToy && (item.toyNum < 1 || item.toyNum > 3))
            note("toyNum " + std::to_string(item.toyNum) + " is not ball kind 1, 2 or 3");
        if (item.price < 0) note("price " + std::to_string(item.price) + " is negative");
    }

    for (const StarterItem& starter : kStarterItems) {
        const std::string what = KindName(starter.type) + " sid " + std::to_string(starter.sid);
        const auto it = byKindAndSid.find({starter.type, starter.sid});
        if (it == byKindAndSid.end()) {
            // Both starter faults leave `playable` false. A toy with sid 10 and toyNum 3 passes
            // the range check above but is refused here, because the starter list wants 2.
            faults.push_back({std::nullopt, "missing " + what + ", which a first start puts in use"});
        } else if (starter.toyNum != 0 && items[it->second]->toyNum != starter.toyNum) {
            faults.push_back({it->second, what + " must carry ball kind " + std::to_string(starter.toyNum) +
                                              ": a first start uses it for that kind"});
        }
    }
    return faults;
}

void RequireTableLimits(const LevelDefManager& levels, const ShopDefManager& shop) {
    // Counts from 1 like RequireNoFault, so both places in a message use the same numbering.
    const RecordName name = [](std::size_t index) { return "record " + std::to_string(index + 1); };
    const auto levelRecords = InFileOrder<LevelDef>(levels.Data());
    RequireNoFault<LevelDef>(levels.fileName, levelRecords, CheckLevelLimits(levelRecords, name));
    const auto shopRecords = InFileOrder<ShopDef>(shop.Data());
    RequireNoFault<ShopDef>(shop.fileName, shopRecords, CheckShopLimits(shopRecords, name));
}

}  // namespace Config
