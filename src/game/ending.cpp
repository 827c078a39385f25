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
    if (ending_caption) ending_caption->SetText(earned.exact ? "这一路赢得" : "这一路至少赢得");
    ending_textgold->SetText(ShowNumber(earned.total));
    if (ending_count) ending_count->Play(earned.total);
    const int levels = static_cast<int>(TableLevels().size());
    if (ending_stars)
        ending_stars->SetText("星星 " + ShowNumber(TotalStars(heldStars())) + "/" +
                              ShowNumber(levels * kMaxStars));
    if (ending_cats) ending_cats->SetText("猫咪 " + ShowNumber(CatsOwned(playerHadCats)) + " 只");
    UI_ending->SetActive(true);
}

void main::btn_close_ending() {
    UI_ending->SetActive(false);
    if (std::exchange(m_buildAfterEnding, false)) CreateLevel(LevelId);
}

}  // namespace game
