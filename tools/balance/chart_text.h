#pragma once
// Words on the balance picture: axis titles and legend entries in the game's own font, drawn
// onto an artgen canvas as shapes (the glyphs' coverage), across or up the page. Throws
// std::runtime_error when the font cannot be found or opened.

#include <memory>
#include <string>

#include "canvas.h"

namespace balance {

class ChartText {
public:
    explicit ChartText(int pixelSize);
    ~ChartText();
    ChartText(const ChartText&) = delete;
    ChartText& operator=(const ChartText&) = delete;

    enum class Anchor { Left, Centre, Right };
    // Across the page, centred on y; `up` turns it to read bottom to top, centred on x.
    void Draw(artgen::Canvas& canvas, const std::string& text, artgen::Vec2 at, artgen::Color color,
              Anchor anchor = Anchor::Left, bool up = false) const;
    float Width(const std::string& text) const;

private:
    struct Font;
    std::unique_ptr<Font> m_font;
};

}  // namespace balance
