/*
 * Gives each test a new engine over a temporary data folder and builds figure components in it. A
 * test writes its figure files first and makes figures from them afterwards, since building a
 * figure needs its file to be there. The data path and the services are shared by the whole
 * program, so they are set again for every test.
 */
#include "anim/anim_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/anim/register.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"

namespace anim_testing {

// "wave" moves the arm from its x of 10 by up to 20, ending at 30; "idle" only turns it in place.
const char* const kToyFigure = R"({
  "startingAnimation": "idle",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10}],
  "slots": [{"name": "box", "bone": "arm", "attachment": "box"}],
  "skins": {
    "default": {"attachments": {"box": {"box": {"type": "rect", "width": 10, "height": 10, "color": "#ff0000"}}}},
    "blue": {"colors": {"box": "#0000ff"}},
    "round": {"attachments": {"box": {"box": {"type": "ellipse", "width": 10, "height": 10, "color": "#00ff00"}}}}
  },
  "animations": {
    "idle": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "wave": {"duration": 0.5, "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 20, "y": 0}]}}}
  }
})";

void AnimTest::SetUp() {
    engine::Paths::SetDataPath(dir.Path());
    engine::Services::ResetAll();
    eng = testing_support::MakeEngine();
    engine::RegisterAnimComponents(eng->Registry());
}

void AnimTest::TearDown() {
    eng.reset();
    engine::Services::ResetAll();
}

void AnimTest::WriteResource(std::string_view path, std::string_view text) {
    const std::filesystem::path file = dir.Path() / "resources" / std::string(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

engine::SkeletonAnimation& AnimTest::MakeFigure(const std::string& figure, const std::string& skin) {
    auto* anim = eng->CreateObject("Cat")->AddComponent<engine::SkeletonAnimation>();
    anim->figure = figure;
    anim->initialSkinName = skin;
    // Forces the build after the fields are set, so callers can use the state without a tick.
    anim->Initialize(true);
    return *anim;
}

void UseShippedData() {
    engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_SOURCE_DIR) / "data");
    engine::Services::ResetAll();
}

}  // namespace anim_testing
