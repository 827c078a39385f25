// artgen: draws every picture the game loads (toy balls, special balls, backgrounds and their
// shop tiles, interface icons) as PNG files under the resource folder, from the shop table.
// The same table always gives the same bytes. Optionally writes a contact sheet of the set.

#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "art_error.h"
#include "contact_sheet.h"
#include "icon_art.h"
#include "picture_plan.h"
#include "picture_run.h"
#include "png_file.h"
#include "shop_art_list.h"
#include "tool_main.h"

namespace {

constexpr const char* kUsageText =
    "usage: artgen --shop SHOP.csv --out RESOURCES_DIR [--sheet SHEET.png]\n"
    "       artgen --app-icons DIR   (the web app's icon-192.png and icon-512.png)\n";

using tools::UsageError;

// Reads the arguments as name and value pairs. A repeated option keeps its last value, and a value
// is taken as it stands, even if it looks like an option name.
std::map<std::string, std::string> ParseOptions(const tools::Arguments& args) {
    const std::set<std::string> known = {"--shop", "--out", "--sheet", "--app-icons"};
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (!known.contains(name)) throw UsageError("unknown argument " + name);
        if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
        // Steps onto the value here, and the loop then steps past it: with "--shop a.csv --out
        // res" the names are read at 0 and 2.
        options[name] = args[++i];
    }
    if (options.contains("--app-icons")) {
        if (options.size() > 1) throw UsageError("--app-icons goes alone");
        return options;
    }
    // Run reads both of these with at(), which would throw for a missing key, so they are checked
    // here first.
    for (const char* needed : {"--shop", "--out"}) {
        if (!options.contains(needed)) throw UsageError(std::string("missing ") + needed);
    }
    return options;
}

void DrawAppIcons(const std::filesystem::path& folder) {
    // Makes missing parent folders too and accepts a folder that already exists.
    std::filesystem::create_directories(folder);
    for (const int size : {192, 512}) {
        artgen::Canvas icon(size, size);
        artgen::DrawAppIcon(icon);
        artgen::SavePng(icon, folder / ("icon-" + std::to_string(size) + ".png"), true);
    }
}

// The app icons need no shop table, so that mode returns before anything is loaded.
void Run(const std::map<std::string, std::string>& options) {
    if (const auto icons = options.find("--app-icons"); icons != options.end())
        return DrawAppIcons(icons->second);
    const artgen::ShopArt shop = artgen::LoadShopArt(options.at("--shop"));
    const std::vector<artgen::PictureJob> jobs = artgen::PlanPictures(shop);
    const auto sheet = options.find("--sheet");
    // Thumbnails are asked for only when a sheet was requested. The sheet takes them together with
    // the same job list, so pass both on unchanged.
    const auto thumbnails = artgen::RenderPictures(jobs, options.at("--out"), sheet != options.end());
    if (sheet != options.end())
        artgen::SavePng(artgen::BuildContactSheet(jobs, thumbnails), sheet->second, true);
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunTool("artgen", kUsageText, argc, argv, [](const tools::Arguments& args) {
        // Parsed first, so a bad argument throws before the image library is started.
        const auto options = ParseOptions(args);
        // Loads the PNG writer once, before any thread saves.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            throw artgen::ArtError(std::string("cannot start the PNG writer: ") + IMG_GetError());
        Run(options);
        IMG_Quit();
        return 0;
    });
}
