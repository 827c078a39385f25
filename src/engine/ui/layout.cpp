/*
 * Computes child positions around the parent's centre. Each layout first gathers the children that
 * count, then measures the total extent and places the centres from the left or top edge on. Only
 * x and y are written, so depth is kept.
 */
#include "engine/ui/layout.h"

#include <vector>

#include "engine/core/object.h"

namespace engine {
namespace {
std::vector<Object*> ActiveChildren(Object& parent) {
    std::vector<Object*> out;
    for (auto& c : parent.Children())
        if (c->ActiveSelf() && c->IsAlive()) out.push_back(c.get());
    return out;
}

template <bool Horizontal>
void Line(Object& parent, float spacing) {
    auto children = ActiveChildren(parent);
    if (children.empty()) return;
    // One gap fewer than there are children; the empty case has to return first, as size() - 1
    // would wrap around.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (Object* c : children)
        total += Horizontal ? c->size.x * c->localScale.x : c->size.y * c->localScale.y;
    // Children of 100 and 50 with spacing 10 make 160: the first starts at -80 with its centre at
    // -30, the second starts at 30 with its centre at 55.
    float at = -total / 2;
    for (Object* c : children) {
        const float extent = Horizontal ? c->size.x * c->localScale.x : c->size.y * c->localScale.y;
        if (Horizontal) {
            c->localPosition.x = at + extent / 2;
            c->localPosition.y = 0;
        } else {
            c->localPosition.x = 0;
            c->localPosition.y = at + extent / 2;
        }
        at += extent + spacing;
    }
}
}  // namespace

void HorizontalLayout::LayoutChildren() {
    Line<true>(*GetObject(), spacing);
}
void VerticalLayout::LayoutChildren() {
    Line<false>(*GetObject(), spacing);
}

void GridLayout::Fields(FieldVisitor& v) {
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("columns", columns);
    v.Field("alignTop", alignTop);
}

void GridLayout::LayoutChildren() {
    auto children = ActiveChildren(*GetObject());
    if (children.empty()) return;
    // A column count of 0 or less becomes 1, which also keeps the divisions below valid.
    const int cols = columns > 0 ? columns : 1;
    const int count = static_cast<int>(children.size());
    // A single short row is centred by the cells it fills: two children in a grid of three columns
    // are centred as two.
    const int usedCols = count < cols ? count : cols;
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = (count + cols - 1) / cols;
    const float width = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float height = rows * cellSize.y + (rows - 1) * spacing.y;
    const float left = -width / 2;
    const float top = alignTop ? -GetObject()->size.y / 2 : -height / 2;
    for (int i = 0; i < count; ++i) {
        const int r = i / cols, c = i % cols;
        children[i]->localPosition.x = left + c * (cellSize.x + spacing.x) + cellSize.x / 2;
        children[i]->localPosition.y = top + r * (cellSize.y + spacing.y) + cellSize.y / 2;
    }
}

}  // namespace engine
