// Feeds arbitrary text to the art generator's shop-table reader. Beyond not crashing: a failure
// is an ArtError whose message is one or more "FILE:LINE: reason" lines; on success every picture
// path is a safe relative path and no path is named twice.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

// The tool's sources form no library; its reader is compiled in here.
#include "../tools/artgen/shop_art_list.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const artgen::ShopArt art = artgen::ReadShopArt(text, "shop.csv");
        std::set<std::string> paths;
        for (const auto& toy : art.toys) {
            if (!artgen::IsSafeResourcePath(toy.path) || !paths.insert(toy.path).second) std::abort();
        }
        for (const auto& bg : art.backgrounds) {
            for (const std::string* path : {&bg.path, &bg.tilePath}) {
                if (!artgen::IsSafeResourcePath(*path) || !paths.insert(*path).second) std::abort();
            }
        }
    } catch (const artgen::ArtError& error) {
        if (!std::string_view(error.what()).starts_with("shop.csv:")) std::abort();
    }
    return 0;
}
