/*
 * Turns the argument list into one Options value in a single left-to-right pass, and supplies the
 * help text as a fixed string. An option that takes a value consumes the argument after it, and
 * the first bad argument ends the pass with an exception, so no half-filled result is returned.
 * Options that depend on each other are checked after the pass, when their order no longer
 * matters. Parsing only records choices: it prints nothing and opens no file.
 */
#include "app/options.h"

#include <stdexcept>

#include "engine/core/text.h"

namespace app {

// One string literal with static lifetime, so the caller frees nothing. The parser does not read
// it: an option added or renamed there has to be changed here by hand.
const char* UsageText() {
    return "usage: meowsum [options]\n"
           "  --headless        run without a window; read driver commands\n"
           "  --script FILE     driver commands from FILE instead of standard input\n"
           "  --seed N          seed the random generator (reproducible boards)\n"
           "  --save-dir DIR    persistent data folder (default $XDG_DATA_HOME/meowsum)\n"
           "  --data DIR        data folder (default: data/ beside the program)\n"
           "  --scene NAME      scene to start (default game)\n"
           "  --sound-file FILE with --headless: render the mix to FILE (16-bit stereo WAV) in game\n"
           "                    time, written when the run ends; refused at the start where it\n"
           "                    cannot be written\n"
           "  --renderer KIND   auto, software or gpu (default auto: the GPU only when it renders\n"
           "                    in hardware; MEOWSUM_RENDERER says the same)\n"
           "  --debug-tools     the log window's key (` or F1) shows it; a debug build always does\n"
           "  --boards KIND     fair (default: each level's fairness rule) or drawn (every\n"
           "                    board exactly as drawn)\n"
           "  --date YYYY-MM-DD today's date for the daily board, in place of the clock's\n"
           "  --system-language TAG  the system's language or locale (zh-CN, en_US.UTF-8), in place\n"
           "                    of LC_ALL, LC_MESSAGES and LANG; a language kept by the settings\n"
           "                    card comes first\n"
           "  --version         print the version\n"
           "  --help            print this help\n";
}

// Each element must be an argument proper: a program name in args[0] would be refused as an
// unknown option. When an option is repeated the last value wins, so "--seed 1 --seed 2" leaves 2.
Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then passes over it: for {"--seed", "7"} i
        // goes 0, 1, 2. The next argument is taken whatever it looks like, so "--script
        // --headless" names a script "--headless" and sets no flag. `a` stays bound to the
        // option's name, which keeps the message right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Does not stop the pass: a bad option further on still throws, even after --help.
            o.help = true;
        } else if (a == "--debug-tools") {
            o.debugTools = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--seed") {
            const std::string& v = value();
            const auto seed = engine::ParseInt<std::uint64_t>(v);
            // Tests whether a number was parsed, not its value, so a seed of 0 is accepted.
            if (!seed) throw std::invalid_argument("--seed needs a whole number, not '" + v + "'");
            o.seed = *seed;
        } else if (a == "--save-dir") {
            o.saveDir = value();
            if (o.saveDir->empty())
                throw std::invalid_argument("--save-dir needs a folder, not an empty name");
        } else if (a == "--sound-file") {
            o.soundFile = value();
            if (o.soundFile->empty()) throw std::invalid_argument("--sound-file needs a file name");
        } else if (a == "--data") {
            o.dataDir = value();
        } else if (a == "--scene") {
            o.scene = value();
            // Keeps the name free of folder parts. The test for ".." looks anywhere in the name,
            // so "a..b" is refused as well as "../a".
            if (o.scene.empty() || o.scene.find('/') != std::string::npos ||
                o.scene.find("..") != std::string::npos)
                throw std::invalid_argument("--scene needs a scene name, not '" + o.scene + "'");
        } else if (a == "--renderer") {
            const std::string& v = value();
            const std::optional<engine::RendererKind> kind = engine::ParseRendererKind(v);
            if (!kind) throw std::invalid_argument("--renderer needs auto, software or gpu, not '" + v + "'");
            o.renderer = *kind;
        } else if (a == "--boards") {
            const std::string& v = value();
            // The match is exact, so "Fair" is refused.
            if (v != "fair" && v != "drawn")
                throw std::invalid_argument("--boards needs fair or drawn, not '" + v + "'");
            // Assigns the result of the comparison, so a later "--boards fair" undoes an earlier
            // "drawn".
            o.boardsAsDrawn = v == "drawn";
        } else if (a == "--date") {
            const std::string& v = value();
            o.date = engine::ParseDate(v);
            if (!o.date) throw std::invalid_argument("--date needs a date as YYYY-MM-DD, not '" + v + "'");
        } else if (a == "--system-language") {
            // Stored as given, with no check of its form here.
            o.systemLanguage = value();
        } else {
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    // Waits until every argument is read, so --sound-file may come before or after --headless.
    if (o.soundFile && !o.headless) throw std::invalid_argument("--sound-file needs --headless");
    return o;
}

}  // namespace app
