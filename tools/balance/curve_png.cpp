#include "curve_png.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art_error.h"
#include "canvas.h"
#include "png_file.h"

namespace balance {
namespace {

using artgen::Canvas;
using artgen::Capsule;
using artgen::Color;
using artgen::Hex;
using artgen::RoundRect;
using artgen::Vec2;

constexpr int kWidth = 1400, kHeight = 700;
constexpr float kLeft = 90, kRight = 90, kTop = 70, kBottom = 70;
const Color kPaper = Hex(0xfffaf2), kBand = Hex(0xf3e6d3), kInk = Hex(0x4a3728), kGrid = Hex(0x4a3728, 0.12f);
const Color kNodes = Hex(0x54a0ff), kCoins = Hex(0xff9f43);

// Digits drawn as seven segments, so the picture needs no font.
void DrawNumber(Canvas& canvas, int value, Vec2 topLeft, float height, Color color) {
    static const char* const segments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                             "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    const std::string digits = std::to_string(value);
    const float w = height / 2, gap = height * 0.3f, r = height * 0.07f;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const Vec2 o = {topLeft.x + static_cast<float>(i) * (w + gap), topLeft.y};
        const Vec2 tl = o, tr = {o.x + w, o.y}, ml = {o.x, o.y + height / 2},
                   mr = {o.x + w, o.y + height / 2}, bl = {o.x, o.y + height}, br = {o.x + w, o.y + height};
        for (const char* s = segments[digits[i] - '0']; *s; ++s) {
            const std::pair<Vec2, Vec2> ends = *s == 'a'   ? std::pair{tl, tr}
                                               : *s == 'b' ? std::pair{tr, mr}
                                               : *s == 'c' ? std::pair{mr, br}
                                               : *s == 'd' ? std::pair{bl, br}
                                               : *s == 'e' ? std::pair{ml, bl}
                                               : *s == 'f' ? std::pair{tl, ml}
                                                           : std::pair{ml, mr};
            canvas.Fill(Capsule{ends.first, ends.second, r}, color);
        }
    }
}

float NumberWidth(int value, float height) {
    const auto n = static_cast<float>(std::to_string(value).size());
    return n * height / 2 + (n - 1) * height * 0.3f;
}

void HorizontalLine(Canvas& canvas, float y, Color color) {
    canvas.Fill(RoundRect{{kWidth / 2.0f, y}, {(kWidth - kLeft - kRight) / 2, 1}, 0}, color);
}

}  // namespace

void SaveCurve(const std::vector<LevelFigures>& figures, const std::vector<bool>& chapters,
               const std::filesystem::path& file) {
    Canvas canvas(kWidth, kHeight);
    canvas.SetView({0, 0}, 1);
    canvas.Fill(RoundRect{{kWidth / 2.0f, kHeight / 2.0f}, {kWidth / 2.0f, kHeight / 2.0f}, 0}, kPaper);
    const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom, bottom = kHeight - kBottom;
    const auto n = static_cast<float>(std::max<std::size_t>(1, figures.size()));
    const float step = plotW / n;
    auto xOf = [&](std::size_t i) { return kLeft + (static_cast<float>(i) + 0.5f) * step; };

    // Chapters: every other one on a band, each numbered at its top.
    int chapter = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (!chapters[i]) continue;
        std::size_t end = i + 1;
        while (end < figures.size() && !chapters[end]) ++end;
        const float x0 = kLeft + static_cast<float>(i) * step, x1 = kLeft + static_cast<float>(end) * step;
        if (++chapter % 2 == 0)
            canvas.Fill(RoundRect{{(x0 + x1) / 2, kTop + plotH / 2}, {(x1 - x0) / 2, plotH / 2}, 0}, kBand);
        DrawNumber(canvas, chapter, {(x0 + x1) / 2 - NumberWidth(chapter, 26) / 2, kTop - 44}, 26, kInk);
    }

    // Nodes on a log scale from 1 to the next power of ten; coins from 0 to a round top.
    double maxNodes = 1, maxCoins = 1;
    for (const LevelFigures& f : figures) {
        maxNodes = std::max(maxNodes, f.nodes);
        maxCoins = std::max(maxCoins, static_cast<double>(f.level.getGold));
    }
    const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(maxNodes + 1))));
    const int coinStep = maxCoins > 100 ? 50 : 20;
    const int coinTop = static_cast<int>(std::ceil(maxCoins / coinStep)) * coinStep;
    auto yNodes = [&](double v) { return bottom - static_cast<float>(std::log10(v + 1) / decades) * plotH; };
    auto yCoins = [&](double v) { return bottom - static_cast<float>(v / coinTop) * plotH; };

    for (int d = 0; d <= decades; ++d) {
        const float y = yNodes(std::pow(10.0, d) - 1);
        HorizontalLine(canvas, y, kGrid);
        const int label = static_cast<int>(std::lround(std::pow(10.0, d)));
        DrawNumber(canvas, label, {kLeft - 14 - NumberWidth(label, 18), y - 9}, 18, kNodes);
    }
    for (int c = coinStep; c <= coinTop; c += coinStep)
        DrawNumber(canvas, c, {kWidth - kRight + 14, yCoins(c) - 9}, 18, kCoins);

    for (std::size_t i = 0; i < figures.size(); ++i) {
        const float top = yNodes(figures[i].nodes);
        const float half = std::max(1.0f, step * 0.32f);
        if (bottom - top > 0.5f)
            canvas.Fill(
                RoundRect{{xOf(i), (top + bottom) / 2}, {half, (bottom - top) / 2}, std::min(half, 3.0f)},
                kNodes);
    }
    for (std::size_t i = 0; i + 1 < figures.size(); ++i)
        canvas.Fill(Capsule{{xOf(i), yCoins(figures[i].level.getGold)},
                            {xOf(i + 1), yCoins(figures[i + 1].level.getGold)},
                            2.5f},
                    kCoins);
    for (std::size_t i = 0; i < figures.size(); ++i)
        canvas.Fill(artgen::Circle{{xOf(i), yCoins(figures[i].level.getGold)}, 4.5f}, kCoins);

    HorizontalLine(canvas, bottom, kInk);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const int id = figures[i].level.id;
        if (id != 1 && id % 10 != 0) continue;
        DrawNumber(canvas, id, {xOf(i) - NumberWidth(id, 18) / 2, bottom + 14}, 18, kInk);
    }

    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        throw artgen::ArtError(std::string("cannot start the PNG writer: ") + IMG_GetError());
    artgen::SavePng(canvas, file, true);
    IMG_Quit();
}

}  // namespace balance
