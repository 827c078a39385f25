#pragma once
// The list of pictures one run produces: every toy and background of the shop table, the special
// balls and the interface icons, each with its resource path, size and drawing. Planning draws
// nothing.

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "shop_art_list.h"

namespace artgen {

// Where a picture goes on the contact sheet.
enum class SheetRow { Balls, Backgrounds, Tiles, Icons };

struct PictureJob {
    std::string path;  // resource path without extension
    int width = 0, height = 0;
    bool opaque = false;
    SheetRow row = SheetRow::Balls;
    std::function<void(Canvas&)> draw;
};

// Largest pictures first, so that parallel drawing finishes together.
std::vector<PictureJob> PlanPictures(const ShopArt& shop);

}  // namespace artgen
