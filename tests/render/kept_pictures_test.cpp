// Figures drawn as kept pictures of their pose, and the still part of the screen kept (a layer,
// or patches under what moves): what the screen shows must be what drawing afresh shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/paths.h"
#include "engine/render/pose_cache.h"
#include "render/render_fixture.h"

namespace {

using namespace engine;
using render_testing::kBlue;
using render_testing::kRed;
using render_testing::kWhite;
using render_testing::Near;
using render_testing::Rgb;

class KeptPictures : public render_testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Paths::SetDataPath(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data");
    }
    SkeletonAnimation& AddCat(Rect rect, const char* skin = "ginger") {
        auto* cat = AddObject("cat", rect).AddComponent<SkeletonAnimation>();
        cat->figure = "figures/cat";
        cat->initialSkinName = skin;
        return *cat;
    }
    std::vector<Rgba> Pixels() const {
        std::vector<Rgba> all;
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x) all.push_back(surface->Pixel(x, y));
        return all;
    }
    static int Difference(Rgba a, Rgba b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
};

TEST_F(KeptPictures, APoseLooksLikeItsMeshDrawnAfresh) {
    AddImage("sky", {0, 0, 1080, 960}, {0.47f, 0.7f, 0.9f, 1});
    AddImage("floor", {0, 960, 1080, 960}, {0.93f, 0.86f, 0.75f, 1});
    AddImage("veil", {0, 700, 1080, 400}, {1, 1, 1, 0.4f});
    // Origins on whole pixels, where a kept picture lands exactly (elsewhere it moves by less
    // than half a pixel to get there).
    AddCat({100, 100, 200, 200});
    AddCat({600, 500, 300, 300}, "tabby");
    AddCat({150, 900, 120, 120}, "grey").GetObject()->localScale = {-1, 1, 1};  // mirrored
    AddCat({650, 1300, 200, 200}, "white").color = {1, 1, 1, 0.55f};            // fading
    eng->TickMicros(0);
    eng->Tick(1.37);  // somewhere inside the idle loop

    Draw();
    const std::vector<Rgba> kept = Pixels();
    surface->SetKeepPictures(false);
    Draw();
    const std::vector<Rgba> fresh = Pixels();

    // Translucent pixels went through a premultiplied picture: a level or three of rounding.
    // Where two triangles share an edge through a pixel's centre, the picture's fill may give
    // that pixel to the other one: a handful of pixels.
    EXPECT_EQ(surface->KeptPoses(), 4u);
    int apart = 0, inked = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (Difference(kept[i], fresh[i]) > 4) ++apart;
        if (fresh[i].r < 80 && fresh[i].g < 80) ++inked;  // the cats' dark outlines
    }
    EXPECT_GT(inked, 1000);
    EXPECT_LE(apart, inked / 200);
}

TEST_F(KeptPictures, CatsInOnePoseShareOnePictureUntilTheyPartWays) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    std::vector<SkeletonAnimation*> cats;
    for (int i = 0; i < 6; ++i) cats.push_back(&AddCat({100.0f + 150 * i, 300, 120, 120}));
    eng->TickMicros(0);
    eng->Tick(0.5);
    Draw();
    EXPECT_EQ(surface->KeptPoses(), 1u);

    cats[0]->initialSkinName = "tabby";
    cats[0]->Initialize(true);
    cats[1]->State().SetAnimation(0, "shengli", false);
    cats[2]->GetObject()->localScale = {0.5f, 0.5f, 1};
    eng->Tick(0.1);
    Draw();
    EXPECT_EQ(surface->KeptPoses(), 1u + 4u);  // the three that part ways, and the rest moving on
}

TEST_F(KeptPictures, TheStillLayerShowsChangesNobodyAnnounced) {
    Image& left = AddImage("left", {0, 0, 540, 1920}, kRed);
    Image& right = AddImage("right", {540, 0, 540, 1920}, kRed);
    AddCat({300, 300, 200, 200});
    eng->TickMicros(0);
    Draw();
    left.color = kBlue;  // a plain field write: no dirty flag, only what the layer lists changed
    right.GetObject()->localPosition.x += 100;
    eng->Tick(0.2);
    Draw();
    EXPECT_TRUE(Near(At(100, 1500), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(580, 1500), Rgb(0, 0, 0)));  // uncovered by the moved half
    EXPECT_TRUE(Near(At(700, 1500), Rgb(255, 0, 0)));
}

TEST_F(KeptPictures, WhatLiesOverAMovingFigureStaysOverIt) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    AddCat({300, 300, 400, 400});
    AddImage("label", {350, 450, 300, 100}, kBlue);
    eng->TickMicros(0);
    for (int frame = 0; frame < 5; ++frame) {
        eng->Tick(0.25);
        Draw();
        EXPECT_TRUE(Near(At(500, 500), Rgb(0, 0, 255))) << frame;
    }
}

TEST_F(KeptPictures, AFigureThatMovesOrGoesLeavesNoTrace) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    SkeletonAnimation& cat = AddCat({100, 100, 300, 300});
    const auto ink = [](Rgba c) { return !Near(c, Rgb(255, 255, 255)); };
    eng->TickMicros(0);
    Draw();
    ASSERT_GT(CountIn({100, 100, 300, 300}, ink), 1000);
    cat.GetObject()->localPosition.x += 500;
    eng->Tick(0.1);
    Draw();
    EXPECT_EQ(CountIn({0, 0, 500, 500}, ink), 0);
    EXPECT_GT(CountIn({600, 100, 300, 300}, ink), 1000);
    cat.GetObject()->SetActive(false);
    eng->Tick(0.1);
    Draw();
    EXPECT_EQ(CountIn({0, 0, 1080, 1920}, ink), 0);
}

TEST_F(KeptPictures, PosesThatDoNotComeRoundSoonAreNotHoardedAndAreRemadeAlike) {
    AddImage("white", {0, 0, 1080, 1920}, kWhite);
    SkeletonAnimation& cat = AddCat({300, 600, 400, 400});
    eng->TickMicros(0);
    Draw();
    const std::vector<Rgba> first = Pixels();
    for (int frame = 0; frame < 60; ++frame) {  // a pose at each refresh: a new picture each frame
        eng->TickMicros(1000000 / 60);
        Draw();
    }
    EXPECT_LE(surface->KeptPoses(), 8u);

    cat.State().SetAnimation(0, "daiji", true);  // back to the first pose, whose picture is gone
    eng->TickMicros(0);
    Draw();
    EXPECT_TRUE(Pixels() == first);
}

TEST_F(KeptPictures, TheSoftwareScreenKeepsOnlyWhatLiesUnderWhatMovesAndRepairsItAlike) {
    for (int band = 0; band < 8; ++band)  // a still part with something to show under the cats
        AddImage("band", {0, 240.0f * band, 1080, 240}, {0.1f * band, 0.5f, 1 - 0.1f * band, 1});
    AddImage("veil", {0, 0, 1080, 1920}, {1, 1, 1, 0.3f});  // over the cats: drawn again with them
    AddCat({300, 600, 300, 300});
    AddCat({700, 1400, 200, 200}, "tabby");
    eng->TickMicros(0);
    for (int frame = 0; frame < 30; ++frame) {
        eng->TickMicros(1000000 / 60);
        Draw();
    }
    const std::size_t screenBytes = static_cast<std::size_t>(surface->Width()) * surface->Height() * 4;
    EXPECT_GT(surface->KeptScreenBytes(), 0u);
    EXPECT_LT(surface->KeptScreenBytes(), screenBytes / 8);
    const std::vector<Rgba> repaired = Pixels();

    surface->DropKeptPictures();  // the same moment composed whole
    Draw();
    EXPECT_TRUE(Pixels() == repaired);
}

TEST(PoseCache, KeepsTheMostRecentlyUsedWithinItsBudgetButNeverWhatAFrameUses) {
    PoseCache cache(2 * 10 * 10 * 4);
    PoseKey keys[4];
    for (int i = 0; i < 4; ++i) keys[i].samples = {{nullptr, i}};
    const auto put = [&](int i) {
        return cache.Insert(static_cast<std::uint64_t>(i), keys[i], {nullptr, {0, 0, 10, 10}});
    };
    cache.BeginFrame();
    for (int i = 0; i < 3; ++i) put(i);
    EXPECT_EQ(cache.Count(), 3u);  // all three are drawn this frame

    cache.BeginFrame();
    EXPECT_NE(cache.Find(0, keys[0]), nullptr);
    put(3);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_NE(cache.Find(0, keys[0]), nullptr);
    EXPECT_NE(cache.Find(3, keys[3]), nullptr);
    EXPECT_EQ(cache.Find(1, keys[1]), nullptr);
    EXPECT_EQ(cache.Find(3, keys[0]), nullptr) << "a key of another pose under the same hash";
    EXPECT_LE(cache.Bytes(), 2u * 10 * 10 * 4);
}

}  // namespace
