/*
 * Plays small clips on a real engine and checks which handlers a Timeline calls and when, how it
 * moves, scales and fades its object, and how it treats replay, looping, hiding and bad data. Play
 * writes the clip and creates an object with a Recorder and a Timeline; the test then advances
 * time with Tick, and the Recorder notes calls with the engine time for comparison. The final
 * tests run shipped clips the same way, but check order and limits instead of exact times.
 */
#include "engine/anim/timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "anim/anim_fixture.h"
#include "engine/anim/figure_library.h"
#include "engine/anim/json_read.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/ui/widgets.h"

using namespace engine;

namespace {

// Writes down which handler ran when (engine time in microseconds).
class Recorder final : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<std::pair<std::string, std::int64_t>> calls;
    void Handlers(HandlerTable& t) override {
        // The lambda keeps the bare pointer, which stays valid because it points at a string
        // literal.
        for (const char* name : {"playDaiji", "playShibai", "show"})
            t.Add(name, [this, name](const HandlerArg&) { Note(name); });
        // Integer and string arguments both end up as text, so arg 2 is noted as "mark 2" and arg
        // "half" as "mark half".
        t.Add("mark", [this](const HandlerArg& a) { Note("mark " + HandlerTable::AsString(a)); });
        t.Add("destroySelf", [this](const HandlerArg&) {
            // Noted first, while the object is certainly still there: Note reaches the clock
            // through it.
            Note("destroySelf");
            GetObject()->GetEngine()->Destroy(GetObject());
        });
        // Restarts the timeline from inside one of its own events, the case where the list of
        // events still due must be given up.
        t.Add("replay", [this](const HandlerArg&) {
            Note("replay");
            GetObject()->GetComponent<Timeline>()->Play();
        });
    }
    // Engine time stands still within a frame, so calls made in the same frame get equal times and
    // only their order in the list tells them apart.
    void Note(std::string what) {
        calls.emplace_back(std::move(what), GetObject()->GetEngine()->TimeMicros());
    }
};

class TimelineTest : public anim_testing::AnimTest {
protected:
    // An object playing `clipText`, created between frames at the current time.
    Object* Play(const std::string& clipText, bool loop = false, Object* parent = nullptr) {
        // The path is the same on each call, so a second Play in a test replaces the first clip.
        // The write and the reset come before the object exists, so its Timeline starts from the
        // new text.
        WriteResource("timelines/test.json", clipText);
        Services::ResetAll();
        Object* o = eng->CreateObject("Toast", parent);
        recorder = o->AddComponent<Recorder>();
        auto* timeline = o->AddComponent<Timeline>();
        timeline->clip = "timelines/test";
        timeline->loop = loop;
        return o;
    }
    using Calls = std::vector<std::pair<std::string, std::int64_t>>;
    // Belongs to the object made by the latest Play and dangles once that object is destroyed; a
    // test that destroys it must watch it through a Ref.
    Recorder* recorder = nullptr;
};

TEST_F(TimelineTest, EventsCallHandlersAtTheirTimes) {
    Tick(1'000'000);  // the clip's time counts from its creation, between frames
    Play(
        R"({"events": [{"time": 0, "handler": "mark", "arg": 0}, {"time": 0.5, "handler": "mark", "arg": "half"},
                        {"time": 0.5, "handler": "mark", "arg": 2}, {"time": 1.2, "handler": "mark", "arg": 3}]})");
    // Creation was at 1'000'000, so the event at 0.5 is due at 1'500'000 and the one at 1.2 at
    // 2'200'000. The event at 0 waits for the first frame, at 1'100'000. The two events at 0.5
    // share a frame and keep their order in the clip.
    for (int i = 0; i < 15; ++i) Tick(100'000);
    const Calls expected = {
        {"mark 0", 1'100'000}, {"mark half", 1'500'000}, {"mark 2", 1'500'000}, {"mark 3", 2'200'000}};
    EXPECT_EQ(recorder->calls, expected);
    EXPECT_FALSE(recorder->GetObject()->GetComponent<Timeline>()->IsPlaying());
}

TEST_F(TimelineTest, AHandlerMayDestroyTheObjectOrReplayTheTimeline) {
    // Two events are due in one frame and the first destroys the object, so the Timeline must cope
    // with losing its owner halfway through the list.
    Object* o = Play(
        R"({"events": [{"time": 0.2, "handler": "destroySelf"}, {"time": 0.2, "handler": "mark", "arg": "late"}]})");
    Ref<Object> alive(o);
    Ref<Recorder> rec(recorder);
    for (int i = 0; i < 5; ++i) Tick(100'000);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(rec);

    // Created at 500'000, so the replay at 0.3 falls on 800'000. Play runs the event at 0 in that
    // same frame and drops "skipped", which was still due in the old round; the next replay
    // follows 0.3 s later, at 1'100'000.
    Play(R"({"events": [{"time": 0, "handler": "mark", "arg": "start"}, {"time": 0.3, "handler": "replay"},
                        {"time": 0.3, "handler": "mark", "arg": "skipped"}]})");
    for (int i = 0; i < 7; ++i) Tick(100'000);
    const Calls expected = {{"mark start", 600'000},
                            {"replay", 800'000},
                            {"mark start", 800'000},
                            {"replay", 1'100'000},
                            {"mark start", 1'100'000}};
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(TimelineTest, TracksMoveScaleAndFadeRelativeToTheStart) {
    Object* o = Play(R"({"position": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, -150]}],
                         "scale": [{"time": 0, "value": 1}, {"time": 1, "value": [2, 3]}],
                         "alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]})");
    // Set after Play but before the first frame, which shows that the starting values are read
    // when the timeline starts and not when it is added.
    o->localPosition = {100, 50, 0};
    o->localScale = {2, 2, 1};
    auto* back = o->AddComponent<Image>();
    back->color = {0, 0, 0, 0.8f};
    Object* word = o->CreateChild("Word");
    word->SetActive(false);  // hidden parts fade alike
    auto* text = word->AddComponent<Text>();
    text->color = {1, 1, 1, 1};

    Tick(1);  // starts here
    // The two ticks add up to 500'000, exactly half the clip. Position adds to the start (50 - 75
    // = -25), while scale and alpha multiply it: 2 * 1.5 = 3, 2 * 2 = 4 and 0.8 * 0.5 = 0.4.
    Tick(499'999);
    EXPECT_FLOAT_EQ(o->localPosition.y, -25);
    EXPECT_FLOAT_EQ(o->localPosition.x, 100);
    EXPECT_FLOAT_EQ(o->localScale.x, 3);
    EXPECT_FLOAT_EQ(o->localScale.y, 4);
    EXPECT_FLOAT_EQ(back->color.a, 0.4f);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    // Runs 0.1 s past the end; the values must stop at the last key, such as 50 - 150 = -100 and 2
    // * 3 = 6, without overshooting.
    Tick(600'000);
    EXPECT_EQ(o->localPosition.y, -100);
    EXPECT_EQ(o->localScale.y, 6);
    EXPECT_EQ(back->color.a, 0);
    EXPECT_EQ(text->color.a, 0);
}

TEST_F(TimelineTest, ALoopCallsItsEventsEveryRound) {
    Play(
        R"({"duration": 0.5, "events": [{"time": 0, "handler": "mark", "arg": "a"}, {"time": 0.25, "handler": "mark", "arg": "b"}]})",
        true);
    // The calls fall at 50, 250, 500, 750 and 1000 ms: the frame that reaches the end of a round
    // already runs the event at 0 of the next.
    for (int i = 0; i < 20; ++i) Tick(50'000);  // 1 s: two rounds and the start of a third
    std::vector<std::string> names;
    for (auto& [name, at] : recorder->calls) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"mark a", "mark b", "mark a", "mark b", "mark a"}));
}

TEST_F(TimelineTest, ItPlaysAgainWhenItsObjectIsShownAgain) {
    Object* panel = eng->CreateObject("Panel");
    Play(R"({"events": [{"time": 0, "handler": "mark", "arg": "start"}, {"time": 0.2, "handler": "show"}]})",
         false, panel);
    for (int i = 0; i < 5; ++i) Tick(100'000);
    panel->SetActive(false);
    for (int i = 0; i < 5; ++i) Tick(100'000);
    // Showing the panel runs the event at 0 at once, without a tick, hence "mark start" at exactly
    // 1'000'000. After creation the same event waits for the first frame, at 100'000.
    panel->SetActive(true);
    for (int i = 0; i < 5; ++i) Tick(100'000);
    // It starts over the moment it is shown, also when hidden and shown within one frame.
    panel->SetActive(false);
    // No tick lies between hiding and showing, yet the clip restarts at 1'500'000 and "show"
    // follows 0.2 s later.
    panel->SetActive(true);
    for (int i = 0; i < 3; ++i) Tick(100'000);
    const Calls expected = {{"mark start", 100'000}, {"show", 200'000},         {"mark start", 1'000'000},
                            {"show", 1'200'000},     {"mark start", 1'500'000}, {"show", 1'700'000}};
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(TimelineTest, MissingHandlersAndClipsAreLoggedAndFaultyClipsThrow) {
    LogCapture log;
    Play(R"({"events": [{"time": 0, "handler": "wave"}]})");
    Tick(100'000);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "timelines/test.json on /Toast: no handler 'wave'"));

    auto* silent = eng->CreateObject("Silent")->AddComponent<Timeline>();
    silent->clip = "timelines/none";
    Tick(100'000);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Timeline on /Silent: no clip 'timelines/none'"));
    EXPECT_FALSE(silent->IsPlaying());

    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"alpha": [{"time": 0, "value": 2}]})", "clip.json: alpha[0].value: must be between 0 and 1"},
        {R"({"events": [{"time": 1, "handler": "a"}, {"time": 0, "handler": "b"}]})",
         "clip.json: events[1].time: must not come before the one above it"},
        {R"({"events": [{"time": 1, "handler": "a", "arg": [1]}]})",
         "clip.json: events[0].arg: must be an integer or a string"},
        {R"({"duration": 1, "position": [{"time": 2, "value": [0, 0]}]})",
         "clip.json: duration: ends before the last key or event"},
        {R"({"positon": []})", "clip.json: top level: unknown member 'positon'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The second argument is only the name used in messages. The whole text is compared,
            // so the member path, such as alpha[0].value, is part of what the parser must keep.
            ParseTimelineClip(c.text, "clip.json");
            ADD_FAILURE() << "accepted";
        } catch (const AnimDataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

class ShippedTimelines : public TimelineTest {
protected:
    Object* PlayShipped(const char* clip) {
        anim_testing::UseShippedData();
        Object* o = eng->CreateObject("Shipped");
        recorder = o->AddComponent<Recorder>();
        o->AddComponent<Timeline>()->clip = clip;
        return o;
    }
};

// A toast holds its place, so the next one at the anchor covers it whole.
TEST_F(ShippedTimelines, TheToastHoldsStillStaysReadableFadesAndDestroysItself) {
    Object* toast = PlayShipped("timelines/tip_toast");
    auto* word = toast->AddComponent<Text>();
    Ref<Object> alive(toast);
    float farthest = 0;
    std::int64_t readableUs = 0;
    float lastAlpha = 1;
    // The time limit ends the loop if the toast never destroys itself; the assertion after it then
    // fails instead of the test hanging.
    while (alive && eng->TimeMicros() < 10'000'000) {
        // Read before the tick, because the tick may destroy the toast and its Text with it. After
        // the loop this holds the alpha of the last frame the toast lived through, so 0 means the
        // fade was complete by then.
        lastAlpha = word->color.a;
        farthest = std::max({farthest, std::abs(toast->localPosition.x), std::abs(toast->localPosition.y)});
        Tick(16'667);
        if (alive && word->color.a >= 0.99f) readableUs += 16'667;
    }
    ASSERT_FALSE(alive);  // its destroySelf ran
    EXPECT_EQ(farthest, 0);
    // At 16'667 us a frame this takes at least 84 frames of nearly full alpha.
    EXPECT_GE(readableUs, 1'400'000);
    EXPECT_LE(eng->TimeMicros(), 3'000'000);
    EXPECT_EQ(lastAlpha, 0);
}

TEST_F(ShippedTimelines, TheGuideIdlesFailsOnceThenShowsItsButton) {
    PlayShipped("timelines/guide");
    for (int i = 0; i < 6 * 60; ++i) Tick(16'667);
    std::vector<std::string> names;
    std::map<std::string, std::int64_t> last;
    for (auto& [name, at] : recorder->calls) {
        names.push_back(name);
        // A repeated name keeps its latest time, so "playDaiji" ends up as the second call, the
        // one after the failure.
        last[name] = at;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"playDaiji", "playShibai", "playDaiji", "show"}));
    const std::int64_t shibaiAt = last["playShibai"];
    EXPECT_GE(shibaiAt, 2'500'000);  // time to read the tip first
    const float shibai = Figures::Load("figures/cat")->FindAnimation("shibai")->duration;
    EXPECT_GE(last["show"],
              shibaiAt + static_cast<std::int64_t>(shibai * 1e6));  // after the failure has played
    // Equal times mean that the return to idling and the button belong to the same frame.
    EXPECT_EQ(last["playDaiji"], last["show"]);
}

}  // namespace
