/*
 * Turns the shop's lists into one flat list of jobs, then adds the special balls and interface
 * icons that do not depend on the shop. Each job carries a callable that paints its picture later,
 * on a canvas the caller supplies. The finished list is checked for repeated paths before it is
 * returned.
 */
#include "picture_plan.h"

#include <map>

#include "art_error.h"
#include "background_art.h"
#include "icon_art.h"
#include "special_art.h"
#include "toy_art.h"

namespace artgen {
namespace {

constexpr int kBallSize = 160;
constexpr int kIconSize = 96;
constexpr int kHandSize = 160;

}  // namespace

// An empty shop still gives 11 jobs: two special balls and nine icons. Each background adds two
// jobs, each toy one.
std::vector<PictureJob> PlanPictures(const ShopArt& shop) {
    std::vector<PictureJob> jobs;
    for (const BackgroundArt& bg : shop.backgrounds) {
        // Copied so that the lambda holds its own number; a reference to `bg` would tie the job to
        // the lifetime of `shop`.
        const int sid = bg.sid;
        jobs.push_back({bg.path, kBackgroundWidth, kBackgroundHeight, true, SheetRow::Backgrounds,
                        [sid](Canvas& c) { DrawBackground(c, sid); }});
    }
    for (const BackgroundArt& bg : shop.backgrounds) {
        const int sid = bg.sid;
        // The same drawing as the full background, run on a canvas of the tile's size.
        jobs.push_back({bg.tilePath, kTileWidth, kTileHeight, true, SheetRow::Tiles,
                        [sid](Canvas& c) { DrawBackground(c, sid); }});
    }
    for (const ToyArt& toy : shop.toys) {
        const int sid = toy.sid, toyNum = toy.toyNum;
        // `toyNum` is passed on unchecked, since DrawToyBall works out the kind itself when it
        // lies outside 1 to 3.
        jobs.push_back({toy.path, kBallSize, kBallSize, false, SheetRow::Balls,
                        [sid, toyNum](Canvas& c) { DrawToyBall(c, sid, toyNum); }});
    }
    for (const int variant : {1, 2}) {
        jobs.push_back({"pic/balls/special_" + std::to_string(variant), kBallSize, kBallSize, false,
                        SheetRow::Balls, [variant](Canvas& c) { DrawSpecialBall(c, variant); }});
    }
    jobs.push_back({"pic/ui/coin", kIconSize, kIconSize, false, SheetRow::Icons, DrawCoin});
    jobs.push_back({"pic/ui/gear", kIconSize, kIconSize, false, SheetRow::Icons, DrawGear});
    jobs.push_back({"pic/ui/tag", kIconSize, kIconSize, false, SheetRow::Icons, DrawTag});
    jobs.push_back({"pic/ui/check", kIconSize, kIconSize, false, SheetRow::Icons, DrawCheckMark});
    jobs.push_back({"pic/ui/over", kIconSize, kIconSize, false, SheetRow::Icons, DrawOverMark});
    jobs.push_back({"pic/ui/star", kIconSize, kIconSize, false, SheetRow::Icons, DrawStar});
    jobs.push_back({"pic/ui/star_empty", kIconSize, kIconSize, false, SheetRow::Icons, DrawEmptyStar});
    jobs.push_back({"pic/ui/lock", kIconSize, kIconSize, false, SheetRow::Icons, DrawLock});
    jobs.push_back({"pic/ui/hand", kHandSize, kHandSize, false, SheetRow::Icons, DrawPointingHand});
    // A shop path that collides with a fixed picture would be written twice at once.
    std::map<std::string, int> seen;
    for (const PictureJob& job : jobs) {
        // Throws at the second use of a path. A toy whose path is "pic/ui/coin" counts 1, then the
        // coin icon makes it 2, and no list is returned.
        if (++seen[job.path] == 2) throw ArtError("picture path \"" + job.path + "\" is named twice");
    }
    return jobs;
}

}  // namespace artgen
