#pragma once
// Reads the shop source table for the pictures it names: every toy (ball picture) and every
// background (full picture and shop tile). Only the columns the art needs are read; the rest of
// the table's rules are the table compiler's business. Picture paths must stay inside the
// resource folder: a path that is absolute, climbs out with "..", or holds anything but
// letters, digits, '_', '-' and '.' between '/' is a fault.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct ToyArt {
    int sid = 0;
    int toyNum = 0;    // the ball kind the toy decorates
    std::string path;  // resource path of the ball picture, without extension
};

struct BackgroundArt {
    int sid = 0;
    std::string path;      // the full background
    std::string tilePath;  // the shop tile
};

struct ShopArt {
    std::vector<ToyArt> toys;
    std::vector<BackgroundArt> backgrounds;
};

// Throws ArtError listing every fault as "FILE:LINE: reason", one per line.
ShopArt ReadShopArt(std::string_view text, std::string_view file);
ShopArt LoadShopArt(const std::filesystem::path& file);

// True for a relative path of plain names, which cannot leave the folder it is joined to.
bool IsSafeResourcePath(std::string_view path);

}  // namespace artgen
