// Level building: the picker and the board's cells, made from the level's draws (level_draw),
// whose hidden balls set each cat's need, so dropping the same balls always solves the board.

#include <algorithm>
#include <map>

#include "config/level_def_manager.h"
#include "config/level_fair.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/single_instance.h"
#include "game/ball_pos.h"
#include "game/fair_draw.h"
#include "game/first_move.h"
#include "game/lessons.h"
#include "game/level_draw.h"
#include "game/main.h"
#include "game/one_c.h"
#include "services/ad_controller.h"

namespace game {

int main::backType(int x, int y, int z, int a) {
    return BackType(x, y, z, a);
}

// An exact id match wins. Otherwise an id above the table's highest gives the highest record, and
// everything else, a gap in the ids included, gives the lowest. With records 1, 2 and 5, asking
// for 9 returns record 5, while 0 or the missing 3 returns record 1. An empty table gives null.
std::shared_ptr<const Config::LevelDef> main::levelRecord(int levelid) const {
    auto table = Utils::SingleInstance<Config::LevelDefManager>::instance();
    if (auto record = table->GetDataByID(levelid)) return record;
    const auto& all = table->Data();
    if (all.empty()) return nullptr;
    std::shared_ptr<const Config::LevelDef> last = all.begin()->second, first = all.begin()->second;
    for (auto& [id, record] : all) {
        if (record->id > last->id) last = record;
        if (record->id < first->id) first = record;
    }
    return levelid > last->id ? last : first;
}

// Each job of a build in the order the draws come: the skins and pictures, the picker, the
// board; the random stream is saved first, so the same board can be dealt again.
void main::CreateLevel(int levelid) {
    m_boardDraws = engine::Random::SaveState();
    loadCatsSkin();
    loadToyPic();
    showPlayScreen(levelid);
    showBoardTitle();
    theC = levelRecord(levelid);
    buildPicker(*theC);
    clearBoard();
    const FairDraw fair = m_playing.kind == Playing::Kind::Daily ? drawDailyBoard(*theC) : drawBoard(*theC);
    placeCells(fair);
    resetHints(levelid);
    if (levelid == 1)
        open_Guide(false);
    else if (lessons)
        lessons->OfferFor(*this);
    if (firstMove) firstMove->OfferFor(*this, levelid, fair.board);
    // The video is asked for now, so it is there when the win card opens.
    theAD->EnsureRewardAd();
}

void main::showPlayScreen(int levelid) {
    UI_Game->SetActive(true);
    UI_main->SetActive(false);
    UI_mask->SetActive(false);
    isLose = false;
    m_takeBackUsed = false;
    m_lastDrop = {};
    text_levelid->SetText(ShowNumber(levelid));
}

// One slot per offered kind; the first one made is chosen.
void main::buildPicker(const Config::LevelDef& level) {
    engine::Engine& eng = *GetObject()->GetEngine();
    std::vector<engine::Object*> oldSlots;
    for (auto& child : shootPos->Children()) oldSlots.push_back(child.get());
    for (engine::Object* slot : oldSlots) eng.Destroy(slot);
    nowChoice = false;
    const std::map<int, const std::vector<engine::Sprite>*> pictures = {
        {1, &Ball_1}, {2, &Ball_2}, {3, &Ball_3}, {kSpecialKind, &Ball_20}};
    for (int kind : OfferedKinds(level)) {
        engine::Object* slot = eng.Instantiate(*Shoots, shootPos.Get());
        auto* ball = slot->GetComponent<BallPos>();
        ball->Posnum = kind;
        ball->piczu = pictures.at(kind);
        ball->updateSelf();
        if (!nowChoice) {
            nowChoiceObj = slot;
            ball->choiceedObj->SetActive(true);
            nowChoice = true;
        } else {
            ball->choiceedObj->SetActive(false);
        }
    }
}

void main::clearBoard() {
    engine::Engine& eng = *GetObject()->GetEngine();
    for (auto& [row, cells] : DicOnesM)
        for (auto& [col, cell] : *cells)
            if (cell) eng.Destroy(cell.Get());
    hadOnes.clear();
    ballG.clear();
    catG.clear();
}

// The board's scale and rows for its size, and a board drawn until it meets the level's rule.
FairDraw main::drawBoard(const Config::LevelDef& level) {
    const int m = std::max(level.heng, level.shu);
    const float g = gameScale[static_cast<std::size_t>(m)];
    UI_gamePosScale->localScale = {g, g, 1};
    for (int r = 1; r <= 9; ++r) oneHeng[r]->SetActive(r <= level.shu);

    const auto rule = static_cast<Reasoning>(
        Utils::SingleInstance<Config::LevelFairManager>::instance()->DeductionOf(level.id));
    FairDraw fair =
        DrawFairBoard(level, rule, static_cast<int>(catsName.size()), Ones->GetComponent<OneC>()->DNum);
    if (fair.kept)
        engine::Log::Warning("level " + std::to_string(level.id) + ": no board of " +
                             std::to_string(fair.draws) +
                             " draws met its fairness rule; the last one is kept");
    return fair;
}

// A cell object for every place of the drawn board, placed on the board in play.
void main::placeCells(const FairDraw& fair) {
    engine::Engine& eng = *GetObject()->GetEngine();
    const DrawnBoard& drawn = fair.board;
    const Config::LevelDef& level = *theC;
    board.Reset(level.heng, level.shu);
    board.Offer(OfferedKinds(level));
    for (int y = 1; y <= level.shu; ++y) {
        for (int x = 1; x <= level.heng; ++x) {
            engine::Object* cellObject = eng.Instantiate(*Ones, oneHeng[y].Get());
            auto* cell = cellObject->GetComponent<OneC>();
            hadOnes.push_back(cell);
            cell->Onex = x;
            cell->Oney = y;
            (*DicOnesM[y])[x] = cellObject;
            board.Place(x, y, *cell);
            const DrawnCell& d = drawn.At(x, y);
            cell->SetKind(d.type);
            cell->addNum = d.addNum;
            if (d.type == CellKind::Cat) {
                cell->catsName = catsName[static_cast<std::size_t>(d.skin)];
                cell->TypeNum = d.need;
                cell->hadNum = 0;
            }
            cellObject->localScale = {1, 1, 1};
        }
    }
    for (int i : drawn.ballG) ballG.push_back(hadOnes[static_cast<std::size_t>(i)]);
    for (int i : drawn.catG) catG.push_back(hadOnes[static_cast<std::size_t>(i)]);
    // Each ball cell's value label is written with its hidden ball's value, then hidden with the
    // ball: the label is the board's own record of the solution.
    for (int i : drawn.ballG) {
        OneC& cell = *hadOnes[static_cast<std::size_t>(i)];
        const DrawnCell& d = drawn.At(cell.Onex, cell.Oney);
        cell.TypeNum = d.hiddenKind == kSpecialKind ? 0 : d.hiddenKind;
        cell.updateballSelf();
        cell.TypeNum = 0;
    }
    for (auto& cell : hadOnes) cell->updateSelf();
}

}  // namespace game
