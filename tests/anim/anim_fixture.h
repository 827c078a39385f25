#pragma once
// A fresh engine with the engine's and the animation components registered, and a temporary
// resource folder for figure and clip files written by the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "support/test_engine.h"

namespace anim_testing {

// A figure small enough to reason about: one box on an arm bone, three skins, two animations.
extern const char* const kToyFigure;

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to the resource folder at `path` (with extension).
    void WriteResource(std::string_view path, std::string_view text);
    // A figure component on a new object under the scene root, built from `figure`.
    engine::SkeletonAnimation& MakeFigure(const std::string& figure, const std::string& skin = "");
    void Tick(std::int64_t us) { eng->TickMicros(us); }

    testing_support::TempDir dir{"meowsum-anim"};
    std::unique_ptr<engine::Engine> eng;
};

// Uses the data folder of the source tree, for the shipped figures and clips.
void UseShippedData();

}  // namespace anim_testing
