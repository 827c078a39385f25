/*
 * Loads scenes from JSON built in the tests and checks the objects, component fields and
 * references that come out, then the ways a scene is refused. A fault must surface as a SceneError
 * whose text leads to the place, and must leave the scene already loaded untouched. The later
 * tests cover limits on object depth and on the size and nesting of the JSON, and paths that are
 * not regular files.
 */
#include "engine/io/scene_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/widgets.h"
#include "support/test_engine.h"

using namespace engine;
using nlohmann::json;

namespace {

// Has one field of each kind under test: a reference to a component, one to an object, and a list
// of numbers. Awake records whether the object reference was already filled in by then.
class Holder final : public Component {
    ENGINE_COMPONENT(Holder)
public:
    Ref<Text> label;
    Ref<Object> panel;
    std::vector<float> scales;
    bool sawPanelAtAwake = false;
    void Awake() override { sawPanelAtAwake = static_cast<bool>(panel); }
    void Fields(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("panel", panel);
        v.Field("scales", scales);
    }
};

// Appends the given component to Game through a JSON patch, where "-" means the end of the array.
// The path counts on Game being the second object, so keep that order. Panel is inactive, which
// makes the references to it and to its Title resolve through an inactive parent.
json Scene(json holder) {
    return json::parse(R"({"fixedStep": 0.05, "objects": [
      {"name": "Canvas", "pos": [540, 960], "rect": [1080, 1920], "children": [
        {"name": "Panel", "active": false, "children": [
          {"name": "Title", "components": [{"type": "Text", "text": "喵", "color": "#ff000080"}]}]}]},
      {"name": "Game", "components": []}]})")
        .patch(json::array({{{"op", "add"}, {"path", "/objects/1/components/-"}, {"value", holder}}}));
}

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng = testing_support::MakeEngine();
        // Must come before any load: a type that is not registered is refused as unknown, as
        // "Missing" is below.
        eng->Registry().Register<Holder>();
    }
    std::unique_ptr<Engine> eng;
};

TEST_F(SceneLoaderTest, LoadsTreeFieldsAndReferences) {
    LoadScene(*eng,
              Scene({{"type", "Holder"},
                     {"label", "/Canvas/Panel/Title"},
                     {"panel", "/Canvas/Panel"},
                     {"scales", {1, 0.5}}}),
              "test.json");
    auto* holder = eng->Find("/Game")->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // References have to be resolved before any Awake runs, or components could not use them
    // there.
    EXPECT_TRUE(holder->sawPanelAtAwake);
    EXPECT_EQ(holder->label->text, "喵");
    // The last two hex digits of the colour are alpha: 0x80 is 128, so about 0.502.
    EXPECT_FLOAT_EQ(holder->label->color.a, 128 / 255.0f);
    EXPECT_FALSE(holder->panel->ActiveSelf());
    EXPECT_EQ(holder->scales, (std::vector<float>{1, 0.5}));
    EXPECT_FLOAT_EQ(eng->FixedStep(), 0.05f);
    // A reference is described by the same path the scene file used, even though the field holds a
    // component and not an object.
    EXPECT_EQ(DescribeFields(*holder)["label"], "/Canvas/Panel/Title");
}

// Only the first case spells out the whole prefix of file, object, component and field. The others
// check the part of the message that is particular to them.
TEST_F(SceneLoaderTest, FaultsNameFileObjectAndFieldAndLeaveTheSceneAlone) {
    LoadScene(*eng, Scene({{"type", "Holder"}}), "good.json");
    struct Case {
        json holder;
        const char* message;
    } cases[] = {
        {{{"type", "Holder"}, {"label", "/Canvas/Nope"}},
         "test.json: /Game (Holder): field 'label': no object at '/Canvas/Nope'"},
        {{{"type", "Holder"}, {"label", "/Canvas/Panel"}}, "has no component of the needed type"},
        {{{"type", "Holder"}, {"scales", "x"}}, "field 'scales' must be a list of numbers"},
        {{{"type", "Holder"}, {"typo", 1}}, "unknown field 'typo'"},
        {{{"type", "Missing"}}, "unknown component type 'Missing'"},
    };
    for (auto& c : cases) {
        try {
            LoadScene(*eng, Scene(c.holder), "test.json");
            ADD_FAILURE() << "no error for " << c.holder.dump();
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // A loader that cleared the old scene before finding the fault would leave no Game to
        // find.
        EXPECT_NE(eng->Find("/Game")->GetComponent<Holder>(), nullptr) << "the loaded scene must stay";
    }
}

}  // namespace

namespace {
// The json library throws its own type errors when a member has the wrong type. The loader has to
// turn them into SceneError, the one type callers are shown to catch.
TEST(SceneLoaderShapeTest, MembersOfTheWrongTypeAreSceneErrors) {
    auto eng = testing_support::MakeEngine();
    for (const char* doc :
         {R"({"objects": [{"name": ["x"]}]})", R"({"objects": [{"name": "a", "survives": 1}]})",
          R"({"objects": [{"name": "a", "pos": "x"}]})", R"({"objects": [{}]})",
          R"({"objects": [{"name": "a", "components": [{"type": 3}]}]})"}) {
        EXPECT_THROW(LoadScene(*eng, json::parse(doc), "t.json"), SceneError) << doc;
        // One engine serves all the documents, so an object left half built by any of them would
        // be counted here.
        EXPECT_EQ(eng->Root().ChildCount(), 0u);
    }
}
}  // namespace

namespace {
// Objects `depth` levels deep, as text: a JSON value that deep cannot be built by copying.
std::string NestedScene(int depth) {
    // Both loops run depth - 1 times around one innermost object. Depth 2 gives {"objects":
    // [{"name": "n", "children": [{"name": "n"}]}]}.
    std::string doc = R"({"objects": [)";
    for (int i = 1; i < depth; ++i) doc += R"({"name": "n", "children": [)";
    doc += R"({"name": "n"})";
    for (int i = 1; i < depth; ++i) doc += "]}";
    return doc + "]}";
}

TEST(SceneLoaderLimitsTest, ObjectsNestedDeeperThanTheLimitAreRefused) {
    auto eng = testing_support::MakeEngine();
    // Exactly 100 levels must still load. It then serves as the scene that the refused ones may
    // not disturb.
    LoadScene(*eng, json::parse(NestedScene(100)), "deep.json");
    EXPECT_NE(eng->Find("/n/n/n"), nullptr);
    for (int depth : {101, 10000}) {
        try {
            LoadScene(*eng, json::parse(NestedScene(depth)), "deeper.json");
            ADD_FAILURE() << depth << " levels were loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("deeper.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("deeper than 100 levels"), std::string::npos) << e.what();
        }
        EXPECT_NE(eng->Find("/n/n/n"), nullptr) << "the loaded scene must stay";
        // The parsed document is a temporary that lasts until the end of this statement, so the
        // element taken from it stays valid during the call. Prefabs are held to the same depth as
        // scenes.
        EXPECT_THROW(LoadPrefab(*eng, json::parse(NestedScene(depth))["objects"][0], nullptr, "p.prefab"),
                     SceneError);
    }
}

// A scene file is parsed only within its bounds: each is reached and not passed, and a file one
// past it (or not JSON at all) is refused naming the file, whatever its shape.
TEST(SceneLoaderLimitsTest, ASceneFileBeyondTheParseBoundsIsRefusedNamingIt) {
    // Builds only the brackets, so the number of levels is exactly the argument: 3 gives [[[]]].
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const auto values = [](std::size_t count) {  // an array and count - 1 numbers in it
        std::string text = "[0";
        // Counting starts at 2 because the array and its first 0 are already two values: a count
        // of 4 gives [0,0,0].
        for (std::size_t i = 2; i < count; ++i) text += ",0";
        return text + "]";
    };
    // A null refusal means the text must parse. The nesting bound leaves room for the object
    // limit: 100 nested objects take 2 * 100 + 1 = 201 JSON levels, counting the outer object and
    // each list, which is under 208.
    const std::pair<std::string, const char*> cases[] = {
        {nested(kMaxSceneNesting), nullptr},
        {nested(kMaxSceneNesting + 1), "nests deeper than 208 JSON levels"},
        {values(kMaxSceneElements), nullptr},
        {values(kMaxSceneElements + 1), "has more than 250000 JSON values and keys"},
        {"{\"objects\": [", "not valid JSON"},
    };
    for (const auto& [text, refusal] : cases) {
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                  text.size());
        try {
            ParseSceneJson(bytes, "bounded.json");
            EXPECT_EQ(refusal, nullptr) << text.substr(0, 40) << " was parsed";
        } catch (const SceneError& e) {
            ASSERT_NE(refusal, nullptr) << e.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file's name.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("bounded.json: ") + refusal, 0), 0u)
                << e.what();
        }
    }
}

TEST(SceneLoaderLimitsTest, ASceneFileThatIsNotARegularFileIsRefusedUnread) {
    testing_support::TempDir dir("meowsum-scene");
    // Opening a FIFO to read blocks until someone opens it to write, and nobody does here. The
    // kind of file has to be checked first, or this test would hang and not fail.
    ASSERT_EQ(::mkfifo((dir.Path() / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path() / "folder.json");
    auto eng = testing_support::MakeEngine();
    for (const char* name : {"fifo.json", "folder.json"}) {
        try {
            LoadSceneFile(*eng, dir.Path() / name);
            ADD_FAILURE() << name << " was loaded";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
    }
}
}  // namespace
