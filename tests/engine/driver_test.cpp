/*
 * Sends text commands to a Driver and checks both the JSON it answers and what changed in the
 * engine behind it. The fixture builds a small scene, and a press travels from a command through
 * the engine's input to the button, then to a handler on the canvas that counts it. That count,
 * the engine's clock and the field's text show whether a command really acted or only claimed to.
 */
#include "engine/automation/driver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "support/test_engine.h"

using namespace engine;

namespace {

class Pressed final : public Component {
    ENGINE_COMPONENT(Pressed)
public:
    int count = 0;
    // The name given here must match the button's handler field, since the button finds its
    // handler by that text. The lambda keeps a pointer to this component, so it must not be called
    // after the component is gone.
    void Handlers(HandlerTable& t) override {
        t.Add("press", [this](const HandlerArg&) { ++count; });
    }
};

// A canvas the size of the design canvas with one button in its middle, a text field and a label.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object* canvas = eng->CreateObject("Canvas");
        // Half of 1080 by 1920, so the canvas spans 0 to 1080 and 0 to 1920. A child at local zero
        // then lies at (540, 960), the point the tap test expects.
        canvas->localPosition = {540, 960, 0};
        canvas->size = {1080, 1920};
        pressed = canvas->AddComponent<Pressed>();
        Object* button = canvas->CreateChild("Start");
        button->size = {200, 100};
        auto* b = button->AddComponent<Button>();
        // The press goes to the canvas because that is where the Pressed component sits, not on
        // the button.
        b->target = canvas;
        b->handler = "press";
        Object* name = canvas->CreateChild("Name");
        name->localPosition = {0, 400, 0};
        field = name->AddComponent<InputField>();
        canvas->CreateChild("Label")->AddComponent<Text>()->text = "hello";
        // A tick of zero length leaves the clock at 0, which the test of malformed commands relies
        // on.
        eng->TickMicros(0);
    }
    // For lines that must answer. If none comes, the failure is recorded and a null JSON is
    // returned, so the test goes on instead of reading an empty optional.
    nlohmann::json Run(std::string_view line) {
        auto answer = driver.Execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or(nlohmann::json());
    }

    // Must be declared before the driver, whose initializer uses it; members are also destroyed in
    // reverse order, so the driver goes first.
    std::unique_ptr<Engine> eng = testing_support::MakeEngine();
    Driver driver{*eng};
    Pressed* pressed = nullptr;
    InputField* field = nullptr;
};

TEST_F(DriverTest, BlankAndCommentLinesAnswerNothing) {
    // No answer at all differs from an error answer. The commented tap names a real button, so the
    // count below would show it if it ran.
    for (const char* line : {"", "   ", "\t\r", "# tap /Canvas/Start", "   # indented comment"})
        EXPECT_FALSE(driver.Execute(line).has_value()) << '"' << line << '"';
    EXPECT_EQ(pressed->count, 0);
}

TEST_F(DriverTest, MalformedCommandsAnswerAnErrorAndChangeNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Errors are matched by a fragment. The limits are tried one step beyond: 86401 is a second
    // more than a day, and 1001 one more than the allowed 1000. The canvas has three children, so
    // #9 names none.
    for (const Case& c :
         {Case{"frobnicate", "unknown command 'frobnicate'"}, Case{"TAP /Canvas/Start", "unknown"},
          Case{"tap", "usage: tap PATH"}, Case{"tap /Canvas/Nope", "no object at /Canvas/Nope"},
          Case{"tapxy 10", "usage: tapxy X Y"}, Case{"tapxy ten 10", "usage: tapxy X Y"},
          Case{"type /Canvas/Label hi", "/Canvas/Label has no InputField"},
          Case{"type /Nope hi", "no object at /Nope"}, Case{"key", "usage: key NAME"},
          Case{"advance", "usage: advance SECONDS"}, Case{"advance -1", "usage: advance SECONDS"},
          Case{"advance inf", "usage: advance SECONDS"}, Case{"advance 1s", "usage: advance SECONDS"},
          Case{"get /Canvas/#9", "no object at /Canvas/#9"},
          Case{"tree /Canvas -2", "usage: tree [PATH] [DEPTH]"}, Case{"find", "usage: find NAME"},
          Case{"log many", "usage: log [N]"}, Case{"screenshot", "usage: screenshot FILE"},
          Case{"screenshot shot.png", "no renderer"},
          // Counts and times beyond what can run: refused with the reason, nothing run.
          Case{"advance 86401", "more than a day of game time"},
          Case{"advance 1e300", "more than a day of game time"},
          Case{"tree / 1001", "depth 1001 is more than 1000"}, Case{"tree / 1e300", "more than 1000"},
          Case{"tree /Canvas 0.5", "usage: tree [PATH] [DEPTH]"}, Case{"log 1001", "more than the log keeps"},
          Case{"log 1e300", "more than the log keeps"}, Case{"log 2.5", "usage: log [N]"}}) {
        const auto answer = Run(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << ": " << answer;
    }
    EXPECT_EQ(pressed->count, 0);
    EXPECT_EQ(eng->TimeMicros(), 0);
    EXPECT_FALSE(driver.Finished());
}

TEST_F(DriverTest, TapsGoThroughInputAndNameWhatTookThem) {
    auto answer = Run("tap /Canvas/Start");
    EXPECT_EQ(answer["hit"], "/Canvas/Start");
    EXPECT_EQ(answer["at"], nlohmann::json({540.0, 960.0}));
    EXPECT_EQ(pressed->count, 1);
    EXPECT_EQ(Run("  tapxy 540 960  ")["hit"], "/Canvas/Start");
    EXPECT_EQ(pressed->count, 2);
    // A tap that lands on nothing is still a command carried out: ok is true and hit is null.
    answer = Run("tapxy 5 5");
    EXPECT_EQ(answer["ok"], true);
    EXPECT_TRUE(answer["hit"].is_null()) << answer;
    EXPECT_EQ(pressed->count, 2);
}

TEST_F(DriverTest, TypeTakesTheRestOfTheLine) {
    // Spaces before and after the text are dropped, but the two between the words are kept.
    const auto answer = Run("type /Canvas/Name   Ann  Lee ");
    EXPECT_EQ(answer["text"], "Ann  Lee");
    EXPECT_EQ(field->text, "Ann  Lee");
}

TEST_F(DriverTest, AdvanceRunsWholeFramesWithoutDrift) {
    EXPECT_EQ(Run("advance 0.5")["time"], 0.5);
    // 0.0166 s is 16,600 microseconds, just under a sixtieth of a second. Sixty such frames must
    // add exactly one second to the 0.5 already run; frames cut to 16,666 microseconds would fall
    // 40 short.
    for (int i = 0; i < 60; ++i) Run("advance 0.0166");  // each rounds up to one frame
    EXPECT_EQ(eng->TimeMicros(), 1'500'000);
    EXPECT_EQ(Run("advance 0")["time"], 1.5);
}

TEST_F(DriverTest, GetTreeAndFindDescribeTheScene) {
    // #2 picks a child by its index from 0: Start, Name, Label. The answer gives the path by name
    // all the same.
    const auto object = Run("get /Canvas/#2")["object"];
    EXPECT_EQ(object["name"], "Label");
    EXPECT_EQ(object["path"], "/Canvas/Label");
    EXPECT_EQ(object["components"][0]["type"], "Text");
    EXPECT_EQ(object["components"][0]["fields"]["text"], "hello");

    const auto tree = Run("tree /Canvas 1")["tree"];
    ASSERT_EQ(tree["children"].size(), 3u);
    EXPECT_EQ(tree["children"][2]["text"], "hello");
    EXPECT_EQ(tree["children"][0]["children"], 0) << "below the depth only the count";

    // The tree is one level deep: any deeper depth answers it whole, as no depth does.
    const auto whole = Run("tree /Canvas")["tree"];
    EXPECT_TRUE(whole["children"][0]["children"].is_array()) << whole;
    for (const char* line : {"tree /Canvas 2", "tree /Canvas 5", "tree /Canvas 1000"})
        EXPECT_EQ(Run(line)["tree"], whole) << line;
    EXPECT_EQ(Run("tree /Canvas/Label 3")["tree"]["children"], nlohmann::json::array()) << "a leaf, whole";

    EXPECT_EQ(Run("find Label")["paths"], nlohmann::json({"/Canvas/Label"}));
    // No object is called InputField, so find also matches the type of a component.
    EXPECT_EQ(Run("find InputField")["paths"], nlohmann::json({"/Canvas/Name"}));
    EXPECT_EQ(Run("find Nobody")["paths"], nlohmann::json::array());
}

TEST_F(DriverTest, LogAnswersTheNewestLinesWithTheirLevels) {
    Log::Warning("driver test: first");
    Log::Error("driver test: second");
    // Asks for the newest two, which come back with the older one first.
    const auto lines = Run("log 2")["lines"];
    EXPECT_EQ(lines, nlohmann::json::parse(R"([{"level":"warning","text":"driver test: first"},
                                               {"level":"error","text":"driver test: second"}])"));
}

TEST_F(DriverTest, QuitEndsTheDriver) {
    EXPECT_EQ(Run("quit")["ok"], true);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(eng->QuitRequested());
}

}  // namespace
