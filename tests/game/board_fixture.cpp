/*
 * Puts a hand-written board into the running game scene and plays balls on it the way the game
 * does. Build comes first: it has the game create a real level, then swaps in its own level
 * records, cells and picker. Choose and Drop act on that picker and board through the game's own
 * calls, and Cell, Animation and Coordinates read the result.
 */
#include "game/board_fixture.h"

#include "config/binary_writer.h"
#include "config/level_def_manager.h"
#include "framework/single_instance.h"
#include "game/lessons.h"

namespace testing_support {

void BoardTest::Build(const std::vector<std::string>& rows, const std::vector<int>& needs,
                      std::vector<int> kinds, int getGold, int isDouble) {
    game::main& m = Main();
    m.CreateLevel(2);  // screens and lists as a real level has them; the board is replaced below
    // The lists are the way to the old cells, so the objects are destroyed before the lists are
    // cleared.
    for (auto& cell : m.hadOnes) Eng().Destroy(cell->GetObject());
    m.hadOnes.clear();
    m.ballG.clear();
    m.catG.clear();
    m.UI_guide->SetActive(false);
    m.lessons->panel->SetActive(false);  // the teaching cards level 2's own board called for
    m.UI_Win->SetActive(false);
    m.UI_Lose->SetActive(false);

    // The level table holds this board's record under the current level and the next one.
    Config::LevelDef level = *m.theC;
    level.id = m.LevelId;
    // The first row sets the width, so rows must not be empty and each must be at least as long as
    // the first.
    level.heng = static_cast<int>(rows[0].size());
    level.shu = static_cast<int>(rows.size());
    level.getGold = getGold;
    level.isDouble = isDouble;
    Config::BinaryWriter writer;
    level.SavePublicData(writer);
    // A win moves LevelId on by one, so the same board is also filed under the next id for the
    // game to find.
    Config::LevelDef next = level;
    next.id = level.id + 1;
    next.SavePublicData(writer);
    auto table = Utils::SingleInstance<Config::LevelDefManager>::instance();
    table->LoadFromBytes(writer.Bytes());
    // Looked up again after the load, so that the game's current record is the one from the new
    // table.
    m.theC = table->GetDataByID(level.id);
    // The scene has nine row objects, so a board can be at most nine rows high.
    for (int r = 1; r <= 9; ++r) m.oneHeng[r]->SetActive(r <= level.shu);

    m.board.Reset(level.heng, level.shu);
    m.board.Offer(kinds);
    std::size_t nextNeed = 0;
    for (int y = 1; y <= level.shu; ++y) {
        for (int x = 1; x <= level.heng; ++x) {
            engine::Object* o = Eng().Instantiate(*m.Ones, m.oneHeng[y].Get());
            auto* c = o->GetComponent<game::OneC>();
            c->Onex = x;
            c->Oney = y;
            (*m.DicOnesM[y])[x] = o;
            m.board.Place(x, y, *c);
            m.hadOnes.push_back(c);
            // Board coordinates start at 1 and the strings at 0, hence the minus one on both.
            switch (rows[y - 1][x - 1]) {
                case 'C':
                    c->SetKind(game::CellKind::Cat);
                    // Needs are taken in reading order; at() throws if there are fewer of them
                    // than cats.
                    c->TypeNum = needs.at(nextNeed++);
                    c->catsName = "ginger";
                    m.catG.push_back(c);
                    break;
                case 'H':
                    c->SetKind(game::CellKind::Hole);
                    break;
                default:
                    c->SetKind(game::CellKind::Slot);
                    break;
            }
        }
    }
    for (auto& c : m.hadOnes) c->updateSelf();

    std::vector<engine::Object*> old;
    // Gathered first, so that destroying does not disturb the child list while it is being walked.
    for (auto& child : m.shootPos->Children()) old.push_back(child.get());
    for (auto* o : old) Eng().Destroy(o);
    m.nowChoiceObj = nullptr;
    for (int kind : kinds) {
        engine::Object* o = Eng().Instantiate(*m.Shoots, m.shootPos.Get());
        auto* b = o->GetComponent<game::BallPos>();
        b->Posnum = kind;
        // Kinds other than 1, 2 and 3 get the picture of kind 20.
        b->piczu = kind == 1 ? &m.Ball_1 : kind == 2 ? &m.Ball_2 : kind == 3 ? &m.Ball_3 : &m.Ball_20;
        b->updateSelf();
        // The first slot starts out chosen, since nowChoiceObj is still null only for that one.
        b->choiceedObj->SetActive(!m.nowChoiceObj);
        if (!m.nowChoiceObj) m.nowChoiceObj = o;
    }
}

game::OneC& BoardTest::Cell(int x, int y) {
    return *(*Main().DicOnesM[y])[x]->GetComponent<game::OneC>();
}

void BoardTest::Choose(int kind) {
    // Slots destroyed by Build may still be listed among the children, so only live ones are
    // considered.
    for (auto& child : Main().shootPos->Children())
        if (child->IsAlive() && child->GetComponent<game::BallPos>()->Posnum == kind) {
            Main().changeChoice(child.get());
            return;
        }
    FAIL() << "no picker slot of kind " << kind;
}

// Takes the kind first and then the column and row, both counted from 1.
void BoardTest::Drop(int kind, int x, int y) {
    Choose(kind);
    Main().addBall(x, y);
}

std::string BoardTest::Animation(game::OneC& cat) {
    return cat.CatAnime->State().CurrentName(0);
}

std::vector<std::pair<int, int>> BoardTest::Coordinates(const std::vector<game::OneC*>& cells) {
    std::vector<std::pair<int, int>> out;
    for (auto* c : cells) out.push_back({c->Onex, c->Oney});
    return out;
}

}  // namespace testing_support
