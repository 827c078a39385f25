// sfxgen: writes every sound of the game into a resource folder, from nothing but this code.
//   sfxgen --out DIR [--format ogg|wav] [PATH...]
// Ogg Vorbis ships (a tenth of the bytes); WAV is for listening to and measuring them.
// PATHs pick some of the sounds; without them all are written. The same run writes the same bytes.

#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "sound_files.h"

namespace {

int Usage() {
    std::fputs("usage: sfxgen --out DIR [--format ogg|wav] [PATH...]\n", stderr);
    return 2;
}

// FNV-1a: each file's stream serial number, fixed by its path.
std::uint32_t Serial(const std::string& path) {
    std::uint32_t h = 2166136261u;
    for (char c : path) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, format = "ogg";
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--format" && i + 1 < argc)
            format = argv[++i];
        else if (!a.starts_with("--"))
            only.insert(a);
        else
            return Usage();
    }
    if (out.empty() || (format != "ogg" && format != "wav")) return Usage();
    for (const std::string& path : only) {
        bool known = false;
        for (const auto& entry : sfxgen::Catalogue()) known = known || entry.path == path;
        if (!known) {
            std::fprintf(stderr, "sfxgen: no sound \"%s\"\n", path.c_str());
            return 2;
        }
    }
    try {
        for (const auto& entry : sfxgen::Catalogue()) {
            if (!only.empty() && !only.contains(entry.path)) continue;
            const sfxgen::Samples samples = entry.make();
            const std::string bytes =
                format == "wav" ? sfxgen::WavBytes(samples) : sfxgen::OggBytes(samples, Serial(entry.path));
            sfxgen::WriteFile(std::filesystem::path(out) / (entry.path + "." + format), bytes);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
