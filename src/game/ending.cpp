// The card after the table's last level: it follows that level's win card once the card is
// closed, with what this save earned from wins and videos (at least, for a save older than the
// running total), its stars and its cats. Play then goes on past the table's end, on its last
// record, as endless play.

#include "game/count_up.h"
#include "game/level_table.h"
#include "game/main.h"

namespace game {

namespace {
int CatsOwned(const PlayerItems& cats) {
    int owned = 0;
    for (auto& [sid, item] : cats)
        if (item.isBuy) ++owned;
    return owned;
}
}  // namespace

void main::showEnding() {
    if (!std::exchange(m_endingOwed, false)) return;
    const CoinsEarned earned = m_keeper.held.earned.value_or(
        StartedTotal(LevelId, LastLevelId(), [this](int level) { return levelRecord(level); }));
    if (ending_caption) ending_caption->SetKey(earned.exact ? "ending.earned" : "ending.earnedAtLeast");
    ending_textgold->SetText(ShowNumber(earned.total));
    if (ending_count) ending_count->Play(earned.total);
    const int levels = static_cast<int>(TableLevels().size());
    if (ending_stars)
        ending_stars->SetKey("count.stars", {{"stars", ShowNumber(TotalStars(heldStars()))},
                                             {"total", ShowNumber(levels * kMaxStars)}});
    if (ending_cats) ending_cats->SetKey("count.cats", {{"n", ShowNumber(CatsOwned(playerHadCats))}});
    UI_ending->SetActive(true);
}

void main::btn_close_ending() {
    UI_ending->SetActive(false);
    if (std::exchange(m_buildAfterEnding, false)) CreateLevel(LevelId);
}

}  // namespace game
