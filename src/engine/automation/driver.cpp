/*
 * Turns text commands into calls on the engine and their results into JSON. Execute trims a line,
 * splits off its first word and passes both parts to Run, which picks the branch for that command;
 * a standard exception raised there becomes an error answer. The driver moves the game on only
 * through Frame, which `advance`, `drag` and `key` use, so other commands run no frame. Work that
 * needs a renderer goes through two optional callbacks, and commands that depend on them answer an
 * error when they are absent. AnswerLine then makes printable text of an answer.
 */
#include "engine/automation/driver.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/stop_signal.h"
#include "engine/core/text.h"
#include "engine/io/clipboard.h"
#include "engine/io/scene_loader.h"
#include "engine/ui/drag_gesture.h"
#include "engine/ui/widgets.h"

namespace engine {

using json = nlohmann::json;

namespace {
constexpr std::int64_t kFramesPerSecond = 60;

// Cuts off the first word and trims what follows: "drag 10 20 -50" gives "drag" and "10 20 -50",
// and splitting the second part again yields the next argument. A single word leaves the second
// part empty. Both parts are views into the caller's text, which must outlive them.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    s = Trim(s);
    std::size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space + 1))};
}

// The shape shared by failed commands: "ok" false and a message. Run returns it instead of
// throwing.
json Error(const std::string& what) {
    return {{"ok", false}, {"error", what}};
}

constexpr double kMaxAdvanceSeconds = 24 * 60 * 60;

// Accepts a number only if it fills the whole text: "12" passes, "12x" and "1 2" fail because
// strtod stops early. That is also how surplus arguments are refused, since they stay attached to
// the last one. strtod reads "inf" and "nan" too, and turns 1e999 into infinity, so the finite
// check is what keeps those out.
bool ParseNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy.
    std::string text(s);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Four plain numbers in braces make a JSON array, so a rectangle reads as [x, y, w, h].
json RectJson(const Rect& r) {
    return {r.x, r.y, r.w, r.h};
}
}  // namespace

Driver::Driver(Engine& engine, Screenshot screenshot, LayoutOf layoutOf)
    : m_engine(engine), m_screenshot(std::move(screenshot)), m_layoutOf(std::move(layoutOf)) {
    m_frameBaseUs = engine.TimeMicros();
}

// The plain json type sorts its keys, so {"hit":null,"ok":true} would print "hit" first; the
// ordered copy takes "ok" before the rest. An answer lacking "ok" is printed as failed.
std::string Driver::AnswerLine(const json& answer) {
    nlohmann::ordered_json out;
    out["ok"] = answer.value("ok", false);
    for (auto& [key, value] : answer.items())
        if (key != "ok") out[key] = value;
    // Indent -1 keeps the output on one line, and line breaks inside strings are escaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool Driver::Finished() const {
    return m_finished || m_engine.QuitRequested();
}

// Computes both ends of the frame from the frame count and ticks the difference, so rounding never
// adds up. The first three frames last 16666, 16667 and 16667 microseconds, together exactly
// 50000, and sixty frames make exactly one second. A fixed 16666 would lose 40 microseconds each
// second.
void Driver::Frame() {
    const std::int64_t from = m_frame * 1000000 / kFramesPerSecond;
    const std::int64_t to = (m_frame + 1) * 1000000 / kFramesPerSecond;
    ++m_frame;
    m_engine.TickMicros(to - from);
}

// Runs whole frames until the target is reached, so the clock can end up to a frame beyond it:
// from time 0, 0.02 seconds takes two frames and ends at 33333 microseconds. A quit or a stop
// signal ends the loop early, which is why the caller reports the time actually reached.
void Driver::Advance(double seconds) {
    const std::int64_t target = m_engine.TimeMicros() + std::llround(seconds * 1e6);
    while (m_engine.TimeMicros() < target && !m_engine.QuitRequested() && !StopSignal::Received()) Frame();
}

json Driver::DescribeObject(Object& object) {
    json components = json::array();
    for (auto& c : object.Components()) {
        // Components no longer alive may still be in the list and are left out of the answer.
        if (!c->IsAlive()) continue;
        components.push_back(
            {{"type", c->TypeName()}, {"enabled", c->enabled}, {"fields", DescribeFields(*c)}});
    }
    return {{"name", object.Name()},
            {"path", object.Path()},
            {"active", object.ActiveSelf()},
            {"activeInHierarchy", object.ActiveInHierarchy()},
            {"rect", RectJson(object.ScreenRect())},
            {"position", {object.localPosition.x, object.localPosition.y, object.localPosition.z}},
            {"scale", {object.localScale.x, object.localScale.y, object.localScale.z}},
            {"children", object.ChildCount()},
            {"components", components}};
}

// Walks down recursively, with `depth` counting the levels still to open. At 0, "children" holds a
// number instead of an array. A negative depth moves away from 0 with each level, so -1 opens the
// whole tree.
json Driver::DescribeTree(Object& object, int depth) {
    json node = {{"name", object.Name()}, {"active", object.ActiveSelf()}};
    if (auto* text = object.GetComponent<Text>()) node["text"] = text->text;
    if (depth != 0) {
        json children = json::array();
        for (auto& child : object.Children())
            if (child->IsAlive()) children.push_back(DescribeTree(*child, depth - 1));
        node["children"] = children;
    } else {
        node["children"] = object.ChildCount();
    }
    return node;
}

// Gives nothing for lines that ask nothing, so a caller can tell them from a command that failed.
// The command and its arguments are views into `line`, which must stay alive during the call.
std::optional<json> Driver::Execute(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return std::nullopt;
    auto [command, rest] = SplitWord(line);
    try {
        return Run(command, rest);
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

// "hit" is the path of the object the engine says took the tap, or null when there was none; a
// miss still answers "ok" true.
json Driver::TapAt(float x, float y) {
    Object* hit = m_engine.Tap(x, y);
    return {{"ok", true}, {"hit", hit ? json(hit->Path()) : json(nullptr)}};
}

// A finger put down at (x, y) and moved `dy` in ten steps, a frame apart, then lifted: what
// the window makes of it, a scroll or a tap.
json Driver::Drag(float x, float y, float dy) {
    bool scrolled = false;
    // The gesture calls this when it wants to scroll by some amount. The engine's reply goes back
    // to the gesture, while `scrolled` remembers whether at least one of the calls was taken, even
    // if later ones are refused.
    DragGesture press([&](Vec2 at, float by) {
        const bool taken = m_engine.Scroll(at.x, at.y, by);
        scrolled = scrolled || taken;
        return taken;
    });
    constexpr int kSteps = 10;
    press.Down({x, y});
    for (int i = 1; i <= kSteps; ++i) {
        // Positions are computed from the start and not added up: with dy -50 the finger is at y -
        // 5 after the first step and at y - 50 after the tenth. The frame after each move lets the
        // game run while the finger is down.
        press.Move({x, y + dy * static_cast<float>(i) / kSteps});
        Frame();
    }
    // Up answering true means the press counts as a tap, which lands where the finger was lifted,
    // not where it went down.
    if (press.Up({x, y + dy})) {
        json answer = TapAt(x, y + dy);
        answer["scrolled"] = false;
        return answer;
    }
    return {{"ok", true}, {"scrolled", scrolled}};
}

json Driver::Run(std::string_view command, std::string_view rest) {
    if (command == "tap") {
        if (rest.empty()) return Error("usage: tap PATH");
        // The rectangle read below must match the present state of the objects, so the layout is
        // refreshed before it is used.
        m_engine.UpdateLayout();
        Object* target = m_engine.Find(rest);
        if (!target) return Error("no object at " + std::string(rest));
        const Rect r = target->ScreenRect();
        // Aims at the middle of the rectangle: x 100 and width 40 give 120. The tap goes by
        // position, so "hit" may name a different object from the one asked for; "at" tells where
        // it landed.
        json answer = TapAt(r.x + r.w / 2, r.y + r.h / 2);
        answer["at"] = {r.x + r.w / 2, r.y + r.h / 2};
        return answer;
    }
    if (command == "tapxy") {
        auto [xs, ys] = SplitWord(rest);
        double x, y;
        if (!ParseNumber(xs, x) || !ParseNumber(ys, y)) return Error("usage: tapxy X Y");
        return TapAt(static_cast<float>(x), static_cast<float>(y));
    }
    if (command == "drag" || command == "wheel") {
        auto [xs, after] = SplitWord(rest);
        auto [ys, amount] = SplitWord(after);
        double x, y, by;
        if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !ParseNumber(amount, by))
            return Error(command == "drag" ? "usage: drag X Y DY" : "usage: wheel X Y CLICKS");
        // A wheel turn scrolls in a single call, with no gesture and no frames, and the clicks are
        // scaled by kWheelStep.
        if (command == "wheel")
            return {{"ok", true},
                    {"scrolled", m_engine.Scroll(static_cast<float>(x), static_cast<float>(y),
                                                 static_cast<float>(by) * kWheelStep)}};
        return Drag(static_cast<float>(x), static_cast<float>(y), static_cast<float>(by));
    }
    if (command == "clipboard") {
        const auto& copied = LastCopied();
        return {{"ok", true}, {"text", copied ? json(*copied) : json(nullptr)}};
    }
    if (command == "type") {
        // Only the first blank run separates path and text: blanks within the text stay, those
        // around it are trimmed. With no text given, the field is set to an empty string. The
        // answer reads the field back after the change.
        auto [path, text] = SplitWord(rest);
        Object* target = m_engine.Find(path);
        if (!target) return Error("no object at " + std::string(path));
        auto* field = target->GetComponent<InputField>();
        if (!field) return Error(std::string(path) + " has no InputField");
        field->SetText(std::string(text));
        return {{"ok", true}, {"text", field->text}};
    }
    if (command == "key") {
        if (rest.empty()) return Error("usage: key NAME");
        m_engine.PressKey(std::string(rest));
        // One frame runs before the answer, so the next command finds the game a frame after the
        // key press.
        Frame();
        return {{"ok", true}};
    }
    if (command == "advance") {
        double seconds;
        if (!ParseNumber(rest, seconds) || seconds < 0) return Error("usage: advance SECONDS");
        // A day of game time is over five million frames: more would run for hours (and the game
        // clock's 64-bit microseconds are far from their end).
        if (seconds > kMaxAdvanceSeconds)
            return Error("advance: " + std::string(rest) +
                         " seconds is more than a day of game time (86400)");
        Advance(seconds);
        return {{"ok", true}, {"time", m_engine.Time()}};
    }
    if (command == "get") {
        m_engine.UpdateLayout();
        Object* target = m_engine.Find(rest);
        if (!target) return Error("no object at " + std::string(rest));
        return {{"ok", true}, {"object", DescribeObject(*target)}};
    }
    if (command == "tree") {
        auto [path, depthText] = SplitWord(rest);
        Object* target = path.empty() ? &m_engine.Root() : m_engine.Find(path);
        if (!target) return Error("no object at " + std::string(path));
        // Without a depth, -1 makes DescribeTree open all levels.
        int depth = -1;
        if (!depthText.empty()) {
            double d;
            if (!ParseNumber(depthText, d) || d < 0 || d != std::floor(d))
                return Error("usage: tree [PATH] [DEPTH]");
            // What the tree is deep right now changes with what shows: any depth a tree may have
            // answers the tree as it stands, whole when it is shallower.
            if (d > kMaxTreeDepth)
                return Error("tree: depth " + std::string(depthText) + " is more than " +
                             std::to_string(kMaxTreeDepth) +
                             ", deeper than any object tree (scenes and prefabs nest at most " +
                             std::to_string(kMaxObjectDepth) + " levels)");
            // The checks above leave a whole number from 0 to kMaxTreeDepth, so the conversion to
            // int loses nothing.
            depth = static_cast<int>(d);
        }
        return {{"ok", true}, {"tree", DescribeTree(*target, depth)}};
    }
    if (command == "find") {
        if (rest.empty()) return Error("usage: find NAME");
        json paths = json::array();
        // A std::function because the lambda has to call itself by name. Objects match on their
        // exact name or on the type name of a live component, and are listed once even if both
        // fit. The starting root itself is not tested, and children that are not alive are skipped
        // with everything below them.
        std::function<void(Object&)> walk = [&](Object& o) {
            for (auto& child : o.Children()) {
                if (!child->IsAlive()) continue;
                bool match = child->Name() == rest;
                for (auto& c : child->Components())
                    if (c->IsAlive() && rest == c->TypeName()) match = true;
                if (match) paths.push_back(child->Path());
                walk(*child);
            }
        };
        walk(m_engine.Root());
        return {{"ok", true}, {"paths", paths}};
    }
    if (command == "log") {
        double n = 20;
        if (!rest.empty() && (!ParseNumber(rest, n) || n < 0 || n != std::floor(n)))
            return Error("usage: log [N]");
        // Checked before the conversion to size_t below, which is undefined for a double too large
        // for that type.
        if (n > static_cast<double>(Log::kRecentLimit))
            return Error("log: " + std::string(rest) + " lines is more than the log keeps (" +
                         std::to_string(Log::kRecentLimit) + ")");
        json lines = json::array();
        for (auto& l : Log::Recent(static_cast<std::size_t>(n)))
            lines.push_back({{"level", LogLevelName(l.level)}, {"text", l.text}});
        return {{"ok", true}, {"lines", lines}};
    }
    if (command == "sounds") {
        json sounds = json::array();
        for (const SoundEvent& e : Audio().TakeEvents()) {
            json entry = {{"kind", e.kind}, {"time", e.time}};
            if (!e.path.empty()) entry["path"] = e.path;
            sounds.push_back(entry);
        }
        return {{"ok", true}, {"sounds", sounds}};
    }
    if (command == "screenshot") {
        if (rest.empty()) return Error("usage: screenshot FILE");
        if (!m_screenshot) return Error("no renderer");
        std::string error;
        if (!m_screenshot(std::string(rest), error)) return Error(error);
        return {{"ok", true}, {"file", std::string(rest)}};
    }
    if (command == "layout") {
        if (!m_layoutOf) return Error("no renderer");
        Object* target = m_engine.Find(rest);
        if (!target) return Error("no object at " + std::string(rest));
        const Text* text = target->GetComponent<Text>();
        if (!text) return Error(std::string(rest) + " has no text");
        std::optional<json> layout = m_layoutOf(*text);
        if (!layout) return Error(std::string(rest) + "'s text is not drawn as it reads now");
        return {{"ok", true}, {"layout", *layout}};
    }
    if (command == "pause" || command == "resume") {
        m_engine.Pause(command == "pause");
        return {{"ok", true}};
    }
    if (command == "quit") {
        m_engine.Quit();
        // Kept here as well, so Finished answers true from now on without depending on the
        // engine's own flag.
        m_finished = true;
        return {{"ok", true}};
    }
    return Error("unknown command '" + std::string(command) + "'");
}

}  // namespace engine
