// Level building: a fresh random board from the level's record, with hidden balls that set
// each cat's need, so dropping the same balls into the same cells always solves it.

#include "config/level_def_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/single_instance.h"
#include "game/ball_pos.h"
#include "game/main.h"
#include "game/one_c.h"

namespace game {

int main::backType(int x, int y, int z, int a) {
    const int r = engine::Random::Range(0, x + y + z + a + 1);
    if (r <= x) return 1;
    if (r <= x + y) return 2;
    if (r <= x + y + z) return 3;
    return 4;
}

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

void main::CreateLevel(int levelid) {
    engine::Engine& eng = *GetObject()->GetEngine();
    loadCatsSkin();
    loadToyPic();

    UI_Game->SetActive(true);
    UI_main->SetActive(false);
    UI_mask->SetActive(false);
    isLose = false;
    text_levelid->SetText(ShowNumber(levelid));

    theC = levelRecord(levelid);
    const Config::LevelDef& level = *theC;

    // Picker: one slot per offered kind; the first one made is chosen.
    std::vector<engine::Object*> oldSlots;
    for (auto& child : shootPos->Children()) oldSlots.push_back(child.get());
    for (engine::Object* slot : oldSlots) eng.Destroy(slot);
    nowChoice = false;
    const std::pair<int, const std::vector<engine::Sprite>*> kinds[] = {
        {level.ball1Probability, &Ball_1}, {level.ball2Probability, &Ball_2},
        {level.ball3Probability, &Ball_3}, {level.ballDProbability, &Ball_20}};
    const int kindNumbers[] = {1, 2, 3, 20};
    for (int i = 0; i < 4; ++i) {
        if (kinds[i].first < 1) continue;
        engine::Object* slot = eng.Instantiate(*Shoots, shootPos.Get());
        auto* ball = slot->GetComponent<BallPos>();
        ball->Posnum = kindNumbers[i];
        ball->piczu = kinds[i].second;
        ball->updateSelf();
        if (!nowChoice) {
            nowChoiceObj = slot;
            ball->choiceedObj->SetActive(true);
            nowChoice = true;
        } else {
            ball->choiceedObj->SetActive(false);
        }
    }

    // Shares of the four cell kinds, in single precision.
    const int B = level.ballProbability, C = level.catProbability, E = level.emptyProbability,
              N = level.nullProbability;
    const int S = B + C + E + N;
    const bool defined = S != 0;
    const float sB = defined ? static_cast<float>(B) / static_cast<float>(S) : 0.0f;
    const float sC = defined ? static_cast<float>(C) / static_cast<float>(S) : 0.0f;
    const float sE = defined ? static_cast<float>(E) / static_cast<float>(S) : 0.0f;
    const float sN = defined ? static_cast<float>(N) / static_cast<float>(S) : 0.0f;

    for (auto& [row, cells] : DicOnesM)
        for (auto& [col, cell] : *cells)
            if (cell) eng.Destroy(cell.Get());
    hadOnes.clear();

    const int m = std::max(level.heng, level.shu);
    const float g = gameScale[static_cast<std::size_t>(m)];
    UI_gamePosScale->localScale = {g, g, 1};

    for (int r = 1; r <= 9; ++r) oneHeng[r]->SetActive(r <= level.shu);
    ballG.clear();
    catG.clear();

    float k = 0, nB = 0, nC = 0, nE = 0, nN = 0;
    auto weight = [&](float n, float share, int X) {
        if (!defined) return 0;
        return static_cast<int>((k / (n + 1)) * (share * static_cast<float>(X)));
    };
    for (int y = 1; y <= level.shu; ++y) {
        for (int x = 1; x <= level.heng; ++x) {
            engine::Object* cellObject = eng.Instantiate(*Ones, oneHeng[y].Get());
            auto* cell = cellObject->GetComponent<OneC>();
            hadOnes.push_back(cell);
            cell->Onex = x;
            cell->Oney = y;
            (*DicOnesM[y])[x] = cellObject;

            k += 1;
            const int wB = weight(nB, sB, B), wC = weight(nC, sC, C), wE = weight(nE, sE, E), wN = weight(nN, sN, N);
            switch (backType(wB, wC, wE, wN)) {
                case 1:
                    ballG.push_back(cell);
                    cell->Type = OneC::kSlot;
                    nB += 1;
                    break;
                case 2:
                    catG.push_back(cell);
                    cell->Type = OneC::kCat;
                    cell->catsName =
                        catsName[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(catsName.size())))];
                    nC += 1;
                    break;
                case 3:
                    cell->Type = OneC::kSlot;
                    nE += 1;
                    break;
                default:
                    cell->Type = OneC::kHole;
                    nN += 1;
                    break;
            }
            cellObject->localScale = {1, 1, 1};
        }
    }

    // Hidden balls set the needs, then leave again.
    for (auto& cell : ballG) {
        const int t = backType(level.ball1Probability, level.ball2Probability, level.ball3Probability,
                               level.ballDProbability);
        if (t <= 3) {
            cell->TypeNum = t;
        } else {
            cell->TypeNum = 0;
            for (OneC* cat : backNearByOneC(OneC::kCat, cell->Onex, cell->Oney)) cat->addNum += 1;
        }
    }
    for (auto& cell : ballG) cell->updateballSelf();
    for (auto& cat : catG) {
        int need = 0;
        for (OneC* slot : backNearByOneC(OneC::kSlot, cat->Onex, cat->Oney)) need += slot->outNum;
        cat->TypeNum = need;
        cat->hadNum = 0;
    }
    for (auto& cell : ballG) cell->TypeNum = 0;
    for (auto& cell : hadOnes) cell->updateSelf();

    if (levelid == 1) open_Guide(false);
}

}  // namespace game
