// Any bytes as a catalogue of texts: refused with a line inside the input, or read into entries
// whose every form can be chosen and filled.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view po(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (const char c : po) lines += c == '\n';
    try {
        const engine::Catalogue catalogue = engine::Catalogue::Parse(po);
        for (const auto& [key, entry] : catalogue.Entries()) {
            if (key.empty() || entry.forms.empty() || entry.line < 1) std::abort();
            for (const char* n : {"0", "1", "2", "x"}) {
                const engine::TextArgs args{{"n", n}};
                const std::string filled = engine::Fill(catalogue.FormFor(entry, args), args);
                if (filled.empty()) std::abort();  // every form has a text
            }
        }
    } catch (const engine::CatalogueError& e) {
        if (e.Line() < 1 || static_cast<std::size_t>(e.Line()) > lines) std::abort();
    }
    return 0;
}
