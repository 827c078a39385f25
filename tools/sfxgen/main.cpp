// sfxgen: writes every sound of the game into a resource folder, from nothing but this code.
//   sfxgen --out DIR [--format ogg|wav] [PATH...]
// Ogg Vorbis ships (a tenth of the bytes), a loop with the tags that mark it; WAV is for listening
// to and measuring them.
// PATHs pick some of the sounds; without them all are written. The same run writes the same bytes.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "catalogue.h"
#include "sound_files.h"
#include "tool_main.h"

namespace {

constexpr const char* kUsage = "usage: sfxgen --out DIR [--format ogg|wav] [PATH...]\n";

// FNV-1a: each file's stream serial number, fixed by its path.
std::uint32_t Serial(const std::string& path) {
    std::uint32_t h = 2166136261u;
    for (char c : path) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

int Run(const tools::Arguments& args) {
    std::string out, format = "ogg";
    std::set<std::string> only;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--out" || a == "--format") {
            if (i + 1 >= args.size()) throw tools::UsageError("option " + a + " needs a value");
            (a == "--out" ? out : format) = args[++i];
        } else if (a.starts_with("--")) {
            throw tools::UsageError("unknown argument " + a);
        } else {
            only.insert(a);
        }
    }
    if (out.empty()) throw tools::UsageError("missing --out");
    if (format != "ogg" && format != "wav") throw tools::UsageError("no format \"" + format + "\"");
    for (const std::string& path : only) {
        bool known = false;
        for (const auto& entry : sfxgen::Catalogue()) known = known || entry.path == path;
        if (!known) throw tools::UsageError("no sound \"" + path + "\"");
    }
    for (const auto& entry : sfxgen::Catalogue()) {
        if (!only.empty() && !only.contains(entry.path)) continue;
        const sfxgen::SoundFile sound = sfxgen::FileOf(entry.make(), entry.playback);
        const std::string bytes = format == "wav"
                                      ? sfxgen::WavBytes(sound.samples)
                                      : sfxgen::OggBytes(sound.samples, Serial(entry.path), sound.tags);
        sfxgen::WriteFile(std::filesystem::path(out) / (entry.path + "." + format), bytes);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunTool("sfxgen", kUsage, argc, argv, Run);
}
