/*
 * Maps a toy's sid to a motif and a motif to the function that paints it. ToyMotif looks in the
 * shop table first and falls back on arithmetic over the spares, so the choice depends on the sid
 * alone. DrawMotif passes the canvas straight on and sets no view, so the caller must have done
 * so.
 */
#include "motif_art.h"

#include <algorithm>
#include <array>
#include <map>

#include "motif_parts.h"

namespace artgen {
namespace {

const std::map<int, Motif> kShopToyMotifs = {
    {1, Motif::Yarn},     {2, Motif::DriedFish}, {3, Motif::Bell},         {4, Motif::TeaserWand},
    {10, Motif::Mouse},   {11, Motif::Feather},  {12, Motif::Catnip},      {13, Motif::Box},
    {19, Motif::FishCan}, {20, Motif::PingPong}, {21, Motif::Caterpillar}, {22, Motif::Goldfish},
};

// Nine spares, so that nine consecutive sids never share one.
constexpr std::array kSpareMotifs = {Motif::PawPrint, Motif::Star,     Motif::Heart,
                                     Motif::Flower,   Motif::Fishbone, Motif::Moon,
                                     Motif::Cloud,    Motif::Crown,    Motif::CatFace};
constexpr int kSidsPerKind = 9;

}  // namespace

Motif ToyMotif(int sid) {
    if (const auto it = kShopToyMotifs.find(sid); it != kShopToyMotifs.end()) return it->second;
    // Each kind's block of sids starts three spares further on, so every kind gets other spares.
    const int shift = 3 * (std::max(sid - 1, 0) / kSidsPerKind);
    // Sid 5 has shift 0 and gives spare 5, the moon; sid 14 has shift 3, and 17 % 9 gives spare 8,
    // the cat's face. The modulo keeps the index inside the array.
    return kSpareMotifs[static_cast<std::size_t>(sid + shift) % kSpareMotifs.size()];
}

void DrawMotif(Canvas& canvas, Motif motif) {
    using Draw = void (*)(Canvas&);
    // Built once, on the first call. A new motif needs a row here, or at() below throws
    // std::out_of_range.
    static const std::map<Motif, Draw> draws = {
        {Motif::Yarn, motifs::Yarn},
        {Motif::DriedFish, motifs::DriedFish},
        {Motif::Bell, motifs::Bell},
        {Motif::TeaserWand, motifs::TeaserWand},
        {Motif::Mouse, motifs::Mouse},
        {Motif::Feather, motifs::Feather},
        {Motif::Catnip, motifs::Catnip},
        {Motif::Box, motifs::Box},
        {Motif::FishCan, motifs::FishCan},
        {Motif::PingPong, motifs::PingPong},
        {Motif::Caterpillar, motifs::Caterpillar},
        {Motif::Goldfish, motifs::Goldfish},
        {Motif::PawPrint, motifs::PawPrint},
        {Motif::Star, motifs::Star},
        {Motif::Heart, motifs::Heart},
        {Motif::Flower, motifs::Flower},
        {Motif::Fishbone, motifs::Fishbone},
        {Motif::Moon, motifs::Moon},
        {Motif::Cloud, motifs::Cloud},
        {Motif::Crown, motifs::Crown},
        {Motif::CatFace, motifs::CatFace},
    };
    draws.at(motif)(canvas);
}

}  // namespace artgen
