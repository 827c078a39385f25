/*
 * Paints the report's picture back to front on a single canvas: paper, chapter bands, grid, then
 * bars, lines and markers, so a later fill covers an earlier one. SaveCurve gives a level one
 * column of equal width, and the three panels share those columns, so a level lines up down the
 * page. The helpers before it turn numbers, shares and legend entries into shapes; y grows
 * downwards, so a larger value gets a smaller y. Shares arrive as 0 to 1 and are placed by their
 * panel's top and bottom. The PNG is written once, after the last shape.
 */
#include "curve_png.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "art_error.h"
#include "canvas.h"
#include "chart_text.h"
#include "png_file.h"

namespace balance {
namespace {

using artgen::Canvas;
using artgen::Capsule;
using artgen::Color;
using artgen::Hex;
using artgen::RoundRect;
using artgen::Vec2;

// Canvas units, drawn at scale 1. With the side margins below, the plot is 1400 - 120 - 120 = 1160
// wide.
constexpr int kWidth = 1400, kHeight = 1640;
constexpr float kLeft = 120, kRight = 120;
// Three panels, each with its legend above it: the search and the coins on top, then where a
// choice can lose, then where the player must choose with every choice keeping a win.
constexpr float kTopA = 150, kBottomA = 560, kTopB = 720, kBottomB = 1040, kTopC = 1200, kBottomC = 1520;
// The grid is the ink colour with 0.12 as its second argument, to stay faint behind the data.
const Color kPaper = Hex(0xfffaf2), kBand = Hex(0xf3e6d3), kInk = Hex(0x4a3728), kGrid = Hex(0x4a3728, 0.12f);
// Colours that stay apart for colour-blind eyes, each series with its own marker shape too.
const Color kNodes = Hex(0x56b4e9), kCoins = Hex(0xe69f00);
const Color kOneCat = Hex(0xd55e00), kSubset = Hex(0x0072b2), kWhatIf = Hex(0x009e73), kFill = Hex(0xcc79a7);
// kWins repeats the orange of kCoins; the two series are in different panels, so they do not meet
// in one legend.
const Color kFirstGuess = Hex(0x000000), kWins = Hex(0xe69f00);

// Digits drawn as seven segments, so the picture needs no font.
void DrawNumber(Canvas& canvas, int value, Vec2 topLeft, float height, Color color) {
    // Indexed by digit. The strokes are a top, b upper right, c lower right, d bottom, e lower
    // left, f upper left and g middle, so 1 is "bc". A minus sign has no entry, so the value must
    // be zero or more.
    static const char* const segments[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                             "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    const std::string digits = std::to_string(value);
    // Sizes follow from the height: at 18 a digit is 9 wide with a gap of 5.4, so the next one
    // starts 14.4 further right. NumberWidth repeats these two ratios and must change with them.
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

// Width of the number as DrawNumber lays it out: n digits and n - 1 gaps. For 100 at height 18
// that is 3 * 9 + 2 * 5.4 = 37.8. Callers use it to right-align or centre labels, which would
// drift if the ratios differed.
float NumberWidth(int value, float height) {
    const auto n = static_cast<float>(std::to_string(value).size());
    return n * height / 2 + (n - 1) * height * 0.3f;
}

void HorizontalLine(Canvas& canvas, float y, Color color) {
    canvas.Fill(RoundRect{{kWidth / 2.0f, y}, {(kWidth - kLeft - kRight) / 2, 1}, 0}, color);
}

enum class Marker { Circle, Square, Diamond, Bar, Line };

// Sizes are half extents or radii around the point. The same shapes serve as legend samples and as
// points on the share curves, so a change here shows in both. Bars and the coin line of the top
// panel are drawn by SaveCurve itself.
void DrawMarker(Canvas& canvas, Marker marker, Vec2 at, Color color) {
    switch (marker) {
        case Marker::Circle:
            canvas.Fill(artgen::Circle{at, 5.5f}, color);
            break;
        case Marker::Square:
            canvas.Fill(RoundRect{at, {5, 5}, 0}, color);
            break;
        // Two crossed strokes, the upright one slightly longer, stand in for a diamond.
        case Marker::Diamond:
            canvas.Fill(Capsule{{at.x - 5, at.y}, {at.x + 5, at.y}, 2.5f}, color);
            canvas.Fill(Capsule{{at.x, at.y - 6}, {at.x, at.y + 6}, 2.5f}, color);
            break;
        case Marker::Bar:
            canvas.Fill(RoundRect{at, {9, 9}, 3}, color);
            break;
        case Marker::Line:
            canvas.Fill(Capsule{{at.x - 14, at.y}, {at.x + 14, at.y}, 2.5f}, color);
            canvas.Fill(artgen::Circle{at, 4.5f}, color);
            break;
    }
}

struct Entry {
    std::string label;
    Marker marker;
    Color color;
};

// One row of legend entries, from the left edge of the plot.
void DrawLegend(Canvas& canvas, const balance::ChartText& text, float y, const std::vector<Entry>& entries) {
    // The marker is centred 14 in, half the length of the Line sample, and the words start at 36,
    // just past it. The next entry starts 34 after the measured text. Nothing wraps, so the labels
    // of a row must fit the page together.
    float x = kLeft + 10;
    for (const Entry& e : entries) {
        DrawMarker(canvas, e.marker, {x + 14, y}, e.color);
        text.Draw(canvas, e.label, {x + 36, y}, kInk);
        x += 36 + text.Width(e.label) + 34;
    }
}

// A series of shares 0…1 on a panel from `top` to `bottom`, a line with a marker on every level.
template <class Share>
void DrawShares(Canvas& canvas, std::size_t n, const Share& share, float step, float top, float bottom,
                Marker marker, Color color) {
    // Centre of the level's column, and the share measured up from the bottom: 0.25 on a panel
    // from 720 to 1040 gives 1040 - 0.25 * 320 = 960.
    auto at = [&](std::size_t i) {
        return Vec2{kLeft + (static_cast<float>(i) + 0.5f) * step,
                    bottom - static_cast<float>(share(i)) * (bottom - top)};
    };
    // Written as i + 1 < n because n is unsigned and n - 1 would wrap for an empty list. The lines
    // go first, so the markers lie on top of the joints.
    for (std::size_t i = 0; i + 1 < n; ++i) canvas.Fill(Capsule{at(i), at(i + 1), 1.8f}, color);
    for (std::size_t i = 0; i < n; ++i) DrawMarker(canvas, marker, at(i), color);
}

// A panel of shares: its title and legend above it, a grid every 25 %, the axis title.
void SharesPanel(Canvas& canvas, const ChartText& title, const ChartText& words, const std::string& heading,
                 const std::string& axis, float top, float bottom, const std::vector<Entry>& legend) {
    // The offsets reach into the space above the panel: for a top of 720 the title is at 622 and
    // the legend at 664, clear of the level numbers under the panel before it.
    title.Draw(canvas, heading, {kLeft, top - 98}, kInk);
    DrawLegend(canvas, words, top - 56, legend);
    for (int p = 0; p <= 100; p += 25) {
        const float y = bottom - static_cast<float>(p) / 100 * (bottom - top);
        HorizontalLine(canvas, y, kGrid);
        // Right-aligned to end 14 left of the plot; y - 9 centres the 18 high digits on their grid
        // line.
        DrawNumber(canvas, p, {kLeft - 14 - NumberWidth(p, 18), y - 9}, 18, kInk);
    }
    words.Draw(canvas, axis, {34, (top + bottom) / 2}, kInk, ChartText::Anchor::Centre, true);
}

}  // namespace

// Needs a chapters entry for each figure, true where a chapter starts, in the same order as the
// figures. Throws ArtError when the PNG support cannot start.
void SaveCurve(const std::vector<LevelFigures>& figures, const std::vector<bool>& chapters,
               const std::filesystem::path& file) {
    Canvas canvas(kWidth, kHeight);
    canvas.SetView({0, 0}, 1);
    canvas.Fill(RoundRect{{kWidth / 2.0f, kHeight / 2.0f}, {kWidth / 2.0f, kHeight / 2.0f}, 0}, kPaper);
    const ChartText title(30), words(22);
    const float plotW = kWidth - kLeft - kRight, plotH = kBottomA - kTopA;
    // At least 1, so an empty list does not divide the plot width by zero.
    const auto n = static_cast<float>(std::max<std::size_t>(1, figures.size()));
    const float step = plotW / n;
    auto xOf = [&](std::size_t i) { return kLeft + (static_cast<float>(i) + 0.5f) * step; };

    // Chapters: every other one on a band through both panels, each numbered at the top.
    int chapter = 0;
    // Walks from one chapter start to the next: end stops at the following start or at the end of
    // the list. Levels ahead of the first start would get neither band nor label.
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (!chapters[i]) continue;
        std::size_t end = i + 1;
        while (end < figures.size() && !chapters[end]) ++end;
        // Column edges, not the centres that xOf gives, so the band covers its first and last
        // level fully. With 100 levels a column is 11.6 wide, and a chapter over indices 10 to 19
        // runs from 236 to 352.
        const float x0 = kLeft + static_cast<float>(i) * step, x1 = kLeft + static_cast<float>(end) * step;
        // The count goes up here for chapters with and without a band, because the label below
        // uses it too. Even chapters get the band.
        if (++chapter % 2 == 0) {
            canvas.Fill(RoundRect{{(x0 + x1) / 2, (kTopA + kBottomA) / 2}, {(x1 - x0) / 2, plotH / 2}, 0},
                        kBand);
            for (const auto& [top, bottom] : {std::pair{kTopB, kBottomB}, std::pair{kTopC, kBottomC}})
                canvas.Fill(
                    RoundRect{{(x0 + x1) / 2, (top + bottom) / 2}, {(x1 - x0) / 2, (bottom - top) / 2}, 0},
                    kBand);
        }
        words.Draw(canvas, "chapter " + std::to_string(chapter), {(x0 + x1) / 2, kTopA - 16}, kInk,
                   ChartText::Anchor::Centre);
    }

    // Top panel: nodes on a log scale from 1 to the next power of ten; coins from 0 to a round top.
    title.Draw(canvas, "How hard each level searches, and what it pays", {kLeft, 28}, kInk);
    DrawLegend(canvas, words, 72,
               {{"search nodes to a first win (median, log scale, left)", Marker::Bar, kNodes},
                {"coins for a win (right)", Marker::Line, kCoins}});
    // Starting from 1 keeps both scales above zero when the figures are zero or the list is empty.
    double maxNodes = 1, maxCoins = 1;
    for (const LevelFigures& f : figures) {
        maxNodes = std::max(maxNodes, f.nodes);
        maxCoins = std::max(maxCoins, static_cast<double>(f.level.getGold));
    }
    // Rounds up to whole powers of ten: 2500 nodes give log10(2501) = 3.4, so 4 decades and a
    // scale up to 10000.
    const int decades = std::max(1, static_cast<int>(std::ceil(std::log10(maxNodes + 1))));
    // A coarser step above 100 coins keeps the labels apart. A highest pay of 130 takes steps of
    // 50 and a top of ceil(2.6) * 50 = 150; 90 takes steps of 20 and a top of 100.
    const int coinStep = maxCoins > 100 ? 50 : 20;
    const int coinTop = static_cast<int>(std::ceil(maxCoins / coinStep)) * coinStep;
    // The + 1 lets zero nodes sit on the baseline instead of at minus infinity. With 4 decades, 99
    // nodes land halfway up: log10(100) / 4 = 0.5.
    auto yNodes = [&](double v) {
        return kBottomA - static_cast<float>(std::log10(v + 1) / decades) * plotH;
    };
    auto yCoins = [&](double v) { return kBottomA - static_cast<float>(v / coinTop) * plotH; };

    for (int d = 0; d <= decades; ++d) {
        // Taking 1 off cancels the + 1 inside yNodes, so the grid lines fall at equal distances.
        const float y = yNodes(std::pow(10.0, d) - 1);
        HorizontalLine(canvas, y, kGrid);
        // Rounded, because a power that came out a hair under a whole number would otherwise be
        // cut to the number below.
        const int label = static_cast<int>(std::lround(std::pow(10.0, d)));
        DrawNumber(canvas, label, {kLeft - 14 - NumberWidth(label, 18), y - 9}, 18, kInk);
    }
    // Starts at the first step, so the zero of the coin scale has no label. Coins get no grid
    // lines of their own.
    for (int c = coinStep; c <= coinTop; c += coinStep)
        DrawNumber(canvas, c, {kWidth - kRight + 14, yCoins(c) - 9}, 18, kInk);
    words.Draw(canvas, "search nodes", {34, (kTopA + kBottomA) / 2}, kInk, ChartText::Anchor::Centre, true);
    words.Draw(canvas, "coins", {kWidth - 30, (kTopA + kBottomA) / 2}, kInk, ChartText::Anchor::Centre, true);

    for (std::size_t i = 0; i < figures.size(); ++i) {
        const float top = yNodes(figures[i].nodes);
        // A bar fills 64 % of its column but is at least 2 wide, so it stays visible with very
        // many levels. The corner radius below is held to the half width for the same reason.
        const float half = std::max(1.0f, step * 0.32f);
        if (kBottomA - top > 0.5f)
            canvas.Fill(
                RoundRect{{xOf(i), (top + kBottomA) / 2}, {half, (kBottomA - top) / 2}, std::min(half, 3.0f)},
                kNodes);
    }
    // Drawn after the bars so the coin line stays readable across them; its dots follow in a
    // second pass to cover the joints.
    for (std::size_t i = 0; i + 1 < figures.size(); ++i)
        canvas.Fill(Capsule{{xOf(i), yCoins(figures[i].level.getGold)},
                            {xOf(i + 1), yCoins(figures[i + 1].level.getGold)},
                            2.5f},
                    kCoins);
    for (std::size_t i = 0; i < figures.size(); ++i)
        canvas.Fill(artgen::Circle{{xOf(i), yCoins(figures[i].level.getGold)}, 4.5f}, kCoins);
    HorizontalLine(canvas, kBottomA, kInk);

    // Two panels of shares: where a choice can lose on some line of play, per model, beside where
    // the careful player's first guess can and where one kind everywhere wins; where the player
    // stops before a win, every choice keeping one, per model, beside what the one-cat player
    // wins per attempt.
    const Entry models[] = {{"one cat at a time", Marker::Circle, kOneCat},
                            {"+ subset rule", Marker::Square, kSubset},
                            {"+ what-if", Marker::Diamond, kWhatIf}};
    // Draws one share panel. perModel points to a member array with one share per model, more adds
    // single-value series with their legend entries. Both are member pointers, so the two panels
    // below differ just in the arguments they pass.
    auto panel = [&](const std::string& heading, const std::string& axis, float top, float bottom,
                     const double(LevelFigures::*perModel)[3],
                     std::vector<std::pair<Entry, double LevelFigures::*>> more) {
        std::vector<Entry> legend(std::begin(models), std::end(models));
        for (const auto& [entry, share] : more) legend.push_back(entry);
        SharesPanel(canvas, title, words, heading, axis, top, bottom, legend);
        // The extra series go first, so the model curves lie over them where they cross, although
        // the legend lists the models first.
        for (const auto& series : more)
            DrawShares(
                canvas, figures.size(), [&](std::size_t i) { return figures[i].*series.second; }, step, top,
                bottom, series.first.marker, series.first.color);
        // m picks both the style and the share, so models must keep the order of the arrays in
        // LevelFigures: one cat, subset rule, what-if.
        for (std::size_t m = 0; m < std::size(models); ++m)
            DrawShares(
                canvas, figures.size(), [&](std::size_t i) { return (figures[i].*perModel)[m]; }, step, top,
                bottom, models[m].marker, models[m].color);
        HorizontalLine(canvas, bottom, kInk);
    };
    panel("Where a choice can lose on some line of play (share of boards, %)", "can lose, %", kTopB, kBottomB,
          &LevelFigures::canLose,
          {{{"careful first guess", Marker::Bar, kFirstGuess}, &LevelFigures::firstGuess},
           {{"one kind everywhere wins", Marker::Line, kFill}, &LevelFigures::fillWins}});
    // The figure that PrintTable puts under its table, from the same function, so picture and text
    // agree.
    const Step largest = LargestStep(figures);
    char wins[120];
    std::snprintf(wins, sizeof wins, "one-cat win per attempt (largest step %.1f, levels %d-%d)",
                  largest.points, largest.from, largest.to);
    panel("Where a player must choose and every choice keeps a win (%)", "stops, %", kTopC, kBottomC,
          &LevelFigures::stops, {{{wins, Marker::Line, kWins}, &LevelFigures::oneCatWins}});

    for (std::size_t i = 0; i < figures.size(); ++i) {
        const int id = figures[i].level.id;
        // Numbers level 1, level 9 and the tens, judged by id rather than by position: ids 1 to 40
        // give 1, 9, 10, 20, 30 and 40.
        if (id != 1 && id % 10 != 0 && id != 9) continue;
        for (float bottom : {kBottomA, kBottomB, kBottomC})
            DrawNumber(canvas, id, {xOf(i) - NumberWidth(id, 18) / 2, bottom + 12}, 18, kInk);
    }
    words.Draw(canvas, "level", {kLeft + plotW / 2, kBottomC + 62}, kInk, ChartText::Anchor::Centre);

    // IMG_Init returns a mask of the formats that are ready, so the PNG bit is tested rather than
    // the whole result.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        throw artgen::ArtError(std::string("cannot start the PNG writer: ") + IMG_GetError());
    artgen::SavePng(canvas, file, true);
    IMG_Quit();
}

}  // namespace balance
