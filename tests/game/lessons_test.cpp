// The teaching cards of the ways of reasoning: the first board of a level that asks for the
// subset rule, or for one step of "what if", opens its card with the frame around the two cats
// that show it; a level that does not ask for it leaves the card for later.

#include "game/lessons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/binary_writer.h"
#include "config/level_fair.h"
#include "framework/single_instance.h"
#include "game/board_fixture.h"

namespace {

class LessonsTest : public testing_support::BoardTest {
protected:
    // The level in play asks for `rule` (as the LevelFair table says).
    void AskFor(int rule) {
        Config::LevelFair record;
        record.id = Main().LevelId;
        record.deduction = rule;
        Config::BinaryWriter writer;
        record.SavePublicData(writer);
        Utils::SingleInstance<Config::LevelFairManager>::instance()->LoadFromBytes(writer.Bytes());
    }

    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }

    // Every card the board opens, by title, with whether its frame holds both cells.
    std::vector<std::pair<std::string, bool>> CardsFraming(std::pair<int, int> a, std::pair<int, int> b) {
        game::Lessons& lessons = *Main().lessons;
        lessons.OfferFor(Main());
        std::vector<std::pair<std::string, bool>> cards;
        while (lessons.Showing()) {
            const engine::Rect frame = lessons.frame->ScreenRect();
            const bool both = lessons.frame->ActiveSelf() &&
                              Inside(Cell(a.first, a.second).GetObject()->ScreenRect(), frame) &&
                              Inside(Cell(b.first, b.second).GetObject()->ScreenRect(), frame);
            cards.push_back({TextAt("/Canvas/UI_lesson/Card/Title"), both});
            lessons.btn_lesson_close();
        }
        return cards;
    }
};

TEST_F(LessonsTest, AWayOfReasoningIsTaughtOnItsFirstLevelAroundTheTwoCatsThatShowIt) {
    using Cards = std::vector<std::pair<std::string, bool>>;
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<int> needs;
        int rule;
        std::pair<int, int> catA, catB;
        std::string title;  // the card of the way of reasoning, or none
    } cases[] = {
        // The left cat's open slots lie inside the right cat's, so the right cat's own slot
        // holds the difference.
        {"the subset rule", {"CSC", "HSS"}, {2, 3}, 2, {1, 1}, {3, 1}, "两只猫一起算"},
        {"the subset rule, not yet asked for", {"CSC", "HSS"}, {2, 3}, 1, {1, 1}, {3, 1}, ""},
        // A 2 above the left cat's shared slot leaves the right cat unable to end exact; no
        // cat's slots lie inside another's.
        {"one step of what if", {"SSS", "CSC"}, {4, 2}, 3, {1, 2}, {3, 2}, "假设一下"},
        {"one step of what if, not yet asked for", {"SSS", "CSC"}, {4, 2}, 2, {1, 2}, {3, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto topic : {game::Lessons::Topic::Subset, game::Lessons::Topic::WhatIf})
            Store().Save(game::Lessons::SeenKey(topic), 0);  // each case a save that has not seen them
        Build(c.rows, c.needs, {1, 2});
        AskFor(c.rule);
        const Cards cards = CardsFraming(c.catA, c.catB);
        bool taught = false;
        for (const auto& [title, framesBoth] : cards) {
            EXPECT_NE(title, c.rule == 2 ? "假设一下" : "两只猫一起算") << "a card the board does not show";
            if (title != c.title) continue;
            taught = true;
            EXPECT_TRUE(framesBoth) << "the frame holds both cats";
        }
        EXPECT_EQ(taught, !c.title.empty());
    }
}

}  // namespace
