#pragma once
// The headless driver: one command per line, one JSON answer per command.
//   tap PATH | tapxy X Y | drag X Y DY | wheel X Y CLICKS | type PATH TEXT | key NAME |
//   advance SECONDS | get PATH | tree [PATH] [DEPTH] | find NAME | log [N] | sounds | clipboard |
//   screenshot FILE | layout PATH | pause | resume | quit
// `layout` answers how the renderer laid out PATH's text when it last drew it (after a
// screenshot): the size asked and the size drawn, the text's size and its box, in pixels.
// `sounds` answers what played since the last `sounds`, also when the program runs silent;
// `clipboard` the last text the game handed to the clipboard.
// `tree` answers the whole tree below PATH for any DEPTH at or beyond the tree's own depth, and
// refuses only a DEPTH above kMaxTreeDepth.
// Frames advance in steps of 1/60 s without drift. Knows nothing of the game.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Object;
class Text;

// Far deeper than any object tree: scenes and prefabs nest at most 100 levels (scene_loader.h).
inline constexpr int kMaxTreeDepth = 1000;

class Driver {
public:
    // Writes a PNG of the current frame; absent when there is no renderer.
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

    // How a text was last laid out, as the `layout` command answers it; absent when not drawn.
    using LayoutOf = std::function<std::optional<nlohmann::json>(const Text& text)>;

    explicit Driver(Engine& engine, Screenshot screenshot = {}, LayoutOf layoutOf = {});

    // Runs one command line; answers its JSON, or nothing for blank and comment lines.
    std::optional<nlohmann::json> Execute(std::string_view line);
    // After `quit`, or once the program itself has quit.
    bool Finished() const;

    // Runs 1/60 s frames until `seconds` of game time have passed.
    void Advance(double seconds);
    void Frame();

    // An answer as its one output line (no newline), "ok" first as readers expect it.
    static std::string AnswerLine(const nlohmann::json& answer);

    static nlohmann::json DescribeObject(Object& object);
    static nlohmann::json DescribeTree(Object& object, int depth);

private:
    nlohmann::json Run(std::string_view command, std::string_view rest);
    nlohmann::json TapAt(float x, float y);
    nlohmann::json Drag(float x, float y, float dy);

    Engine& m_engine;
    Screenshot m_screenshot;
    LayoutOf m_layoutOf;
    std::int64_t m_frame = 0;
    std::int64_t m_frameBaseUs = 0;
    bool m_finished = false;
};

}  // namespace engine
