// The card after the table's last level: every level is done, with the coins the levels paid.
// Play then goes on as past the table's end, on its last record.

#include <algorithm>

#include "config/level_def_manager.h"
#include "framework/single_instance.h"
#include "game/main.h"

namespace game {

void main::showEndingAfter(int wonLevel) {
    const auto& levels = Utils::SingleInstance<Config::LevelDefManager>::instance()->Data();
    int last = 0;
    int coins = 0;
    for (auto& [id, record] : levels) {
        last = std::max(last, record->id);
        if (record->getGold >= 1) coins += record->getGold;  // a win pays only a positive amount
    }
    if (levels.empty() || wonLevel != last) return;
    ending_textgold->SetText(ShowNumber(coins));
    UI_ending->SetActive(true);
}

void main::btn_close_ending() {
    UI_ending->SetActive(false);
}

}  // namespace game
