#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "anim/anim_fixture.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/figure_library.h"
#include "engine/anim/skeleton.h"

using namespace engine;

namespace {

// The skin names of the cat skins (type 1) of the shop table: its `bgpic` column.
std::vector<std::string> ShopCatSkins() {
    std::ifstream in(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "tables" / "shop.csv");
    std::vector<std::string> header, skins;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        auto column = [&](const char* name) {
            for (std::size_t i = 0; i < header.size(); ++i)
                if (header[i] == name) return i < cells.size() ? cells[i] : std::string();
            return std::string();
        };
        if (column("type") == "1") skins.push_back(column("bgpic"));
    }
    return skins;
}

class ShippedCat : public ::testing::Test {
protected:
    void SetUp() override {
        anim_testing::UseShippedData();
        cat = Figures::Load("figures/cat");
        ASSERT_TRUE(cat);
    }
    // Colours of the setup pose in a skin, in draw order.
    std::vector<std::array<int, 4>> Colours(const std::string& skin) {
        Skeleton pose;
        pose.Reset(cat, cat->FindSkin(skin));
        FigureMesh mesh;
        pose.BuildMesh(mesh, Color{});
        std::vector<std::array<int, 4>> out;
        for (const FigureVertex& v : mesh.vertices) out.push_back({v.r, v.g, v.b, v.a});
        return out;
    }
    std::shared_ptr<const FigureData> cat;
};

TEST_F(ShippedCat, HasTheFourAnimationsWithAnIdleLongerThanTheLongestWait) {
    for (const char* name : {"daiji", "fangzhi", "shengli", "shibai"})
        EXPECT_TRUE(cat->FindAnimation(name)) << name;
    // A cell fidgets once its 3 to 6 s wait is over, checked frame by frame; the idle loop must
    // not end first, or its completion would restart the wait.
    EXPECT_GT(cat->FindAnimation("daiji")->duration, 6.1f);
    const float fidget = cat->FindAnimation("fangzhi")->duration;
    EXPECT_GE(fidget, 1.0f);
    EXPECT_LE(fidget, 2.0f);
    // The guide plays the failure once between its cues at 3 s and 4.5 s.
    EXPECT_LE(cat->FindAnimation("shibai")->duration, 1.5f);
    EXPECT_EQ(cat->startingAnimation, "daiji");
    EXPECT_TRUE(cat->startingLoop);
}

TEST_F(ShippedCat, WearsEveryCatSkinOfTheShopEachLookingDifferent) {
    std::vector<std::string> skins = ShopCatSkins();
    ASSERT_FALSE(skins.empty());
    skins.push_back("guide");
    std::set<std::vector<std::array<int, 4>>> looks{Colours("default")};
    for (const std::string& skin : skins) {
        SCOPED_TRACE(skin);
        ASSERT_TRUE(cat->FindSkin(skin));
        // The default skin is the ginger cat itself; every other one must look different.
        const bool isNew = looks.insert(Colours(skin)).second;
        EXPECT_EQ(isNew, skin != "ginger");
    }
}

TEST_F(ShippedCat, StaysInsideItsBoxInEverySkinAndPose) {
    // Its cell is about the size of the box; a little overhang (ears at the top of a hop) is fine.
    const float limitX = cat->size.x / 2 * 1.1f, limitY = cat->size.y / 2 * 1.2f;
    FigureMesh mesh;
    for (const Skin& skin : cat->skins)
        for (const Animation& animation : cat->animations) {
            Skeleton pose;
            pose.Reset(cat, &skin);
            AnimationState state;
            state.Reset(cat);
            ASSERT_TRUE(state.SetAnimation(0, animation.name, true));
            for (std::int64_t us = 0; us < animation.durationUs; us += 20'000) {
                pose.SetToSetupPose();
                state.Apply(pose);
                pose.UpdateWorldTransforms();
                pose.BuildMesh(mesh, Color{});
                for (const FigureVertex& v : mesh.vertices) {
                    ASSERT_LE(std::fabs(v.position.x), limitX)
                        << skin.name << " " << animation.name << " at " << us;
                    ASSERT_LE(std::fabs(v.position.y), limitY)
                        << skin.name << " " << animation.name << " at " << us;
                }
                state.Advance(20'000);
            }
        }
}

}  // namespace
