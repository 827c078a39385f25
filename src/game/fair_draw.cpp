/*
 * Redraws a level's board until it passes the level's rule or the draws run out. The switch for
 * taking boards as drawn is a single process-wide atomic, so it may be set from another thread.
 */
#include "game/fair_draw.h"

#include <atomic>

#include "game/fair_play.h"
#include "game/puzzle_board.h"

namespace game {
namespace {

std::atomic<BoardDraw> s_draw{BoardDraw::Fair};

}  // namespace

void SetBoardDraw(BoardDraw draw) {
    s_draw = draw;
}

BoardDraw CurrentBoardDraw() {
    return s_draw;
}

bool MeetsRule(const DrawnBoard& drawn, const Config::LevelDef& level, int dnum, Reasoning rule) {
    const std::vector<int> offered = OfferedKinds(level);
    if (FillWins(PlayedBoard(drawn, offered, dnum))) return false;
    return PlayFair(ShownBoard(drawn, offered, dnum), rule).fair;
}

FairDraw DrawFairBoard(const Config::LevelDef& level, Reasoning rule, int skinCount, int dnum) {
    FairDraw out{DrawBoard(level, skinCount, dnum), 1, false};
    if (rule == Reasoning::None || CurrentBoardDraw() == BoardDraw::AsDrawn) return out;
    while (!MeetsRule(out.board, level, dnum, rule)) {
        // The first draw counts as 1, so at most 400 boards are drawn, and the last is tested too
        // before it is kept.
        if (out.draws == kMaxDraws) {
            out.kept = true;
            break;
        }
        out.board = DrawBoard(level, skinCount, dnum);
        ++out.draws;
    }
    return out;
}

}  // namespace game
