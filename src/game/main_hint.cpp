// The hint: reads the board as the player sees it (the balls dropped, the bonuses shown, what
// earlier hints marked) and marks one step the deduction models prove: a slot and the kind it
// must take, or a slot that must stay empty. When none follows it says so, and on a board that
// can no longer be won it says that instead; either way it charges nothing. Each level gives
// kFreeHints; later ones cost kHintPrice coins.

#include <string>

#include "engine/core/log.h"
#include "engine/io/save_store.h"
#include "game/ball_pos.h"
#include "game/board_rules.h"
#include "game/deduction.h"
#include "game/main.h"
#include "game/one_c.h"

namespace game {
namespace {

constexpr const char* kHintMark = "emptyPos/hintMark";
constexpr const char* kHintLabel = "emptyPos/hintMark/Label";
constexpr const char* kButtonLabel = "TopBar/btn_hint/Label";

// An empty cell's mark is a word of the catalogue; a ball's, its kind.
void ShowMark(OneC& cell, int kind) {
    engine::Object* mark = cell.GetObject()->FindPath(kHintMark);
    engine::Object* label = cell.GetObject()->FindPath(kHintLabel);
    if (!mark || !label) return;
    auto* text = label->GetComponent<engine::Text>();
    if (kind == 0)
        text->SetKey("hint.markEmpty");
    else
        text->SetText(ShowNumber(kind));
    mark->SetActive(true);
}

}  // namespace

// The free hints are the level's: another board of it (the same one again, or a new one) keeps
// the count, so a retry never refills them; the marks are the board's.
void main::resetHints(int levelid) {
    if (levelid != m_hintsLevel) m_hintsGiven = 0;
    m_hintsLevel = levelid;
    m_hinted.clear();
    showHintButton();
}

void main::hideHint(OneC* cell) {
    if (engine::Object* mark = cell->GetObject()->FindPath(kHintMark)) mark->SetActive(false);
}

void main::showHintMarks() {
    for (auto& [cell, kind] : m_hinted)
        if (cell && !cell->ishadball) ShowMark(*cell, kind);
}

void main::showHintButton() {
    engine::Object* label = UI_Game ? UI_Game->FindPath(kButtonLabel) : nullptr;
    if (!label) return;
    const int free = kFreeHints - m_hintsGiven;
    auto* text = label->GetComponent<engine::Text>();
    if (free > 0)
        text->SetKey("hint.free", {{"n", ShowNumber(free)}});
    else
        text->SetKey("hint.paid", {{"n", ShowNumber(kHintPrice)}});
}

void main::btn_hint() {
    if (!theC || isLose || UI_mask->ActiveSelf()) return;  // the level is decided
    std::vector<int> offered;                              // the kinds the picker offers
    for (auto& slot : shootPos->Children()) offered.push_back(slot->GetComponent<BallPos>()->Posnum);
    const PuzzleBoard shown = board.Puzzle(offered);
    std::vector<int> held = board.Held();
    if (WinIsLeft(shown, held) == WinLeft::No) {
        callTip("tip.hintCannotWin");
        return;
    }
    const bool paid = m_hintsGiven >= kFreeHints;
    if (paid && playerGold < kHintPrice) {
        callTip("tip.hintTooPoor", {{"n", ShowNumber(kHintPrice)}});
        return;
    }

    // What a hint marked is known, whether the player has followed it yet or not.
    for (auto& [cell, kind] : m_hinted) {
        if (!cell || cell->ishadball) continue;
        held[static_cast<std::size_t>((cell->Oney - 1) * shown.heng + (cell->Onex - 1))] =
            kind ? BallValue(kind, cell->addNum, cell->DNum) : 0;
    }

    const auto step = ForcedStep(shown, held);
    if (!step) {
        callTip("tip.hintNoneCertain");
        return;
    }
    if (paid) {
        try {
            addGold(-kHintPrice);
        } catch (const engine::SaveStoreError& e) {
            engine::Log::Error(std::string("a paid hint cannot be saved (") + e.what() +
                               "); it is not given");
            callTip(kChangeNotSavedTip);
            return;
        }
        updateGoldUI();
    }
    ++m_hintsGiven;
    showHintButton();
    OneC& cell = *hadOnes[static_cast<std::size_t>(step->cell)];
    m_hinted.push_back({&cell, step->kind});
    ShowMark(cell, step->kind);
    if (step->kind == 0)
        callTip("tip.hintEmpty");
    else
        callTip("tip.hintBall", {{"kind", ShowNumber(step->kind)}});
    engine::Log::Info("hint: cell (" + std::to_string(cell.Onex) + "," + std::to_string(cell.Oney) +
                      ") kind " + std::to_string(step->kind));
}

}  // namespace game
