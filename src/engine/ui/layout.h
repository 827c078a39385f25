#pragma once
// Layout groups: place their active children in a centred row, a column or a grid, before
// every hit test and frame. Children's sizes are their rects times their local scale.

#include "engine/core/component.h"

namespace engine {

class HorizontalLayout final : public Component {
    ENGINE_COMPONENT(HorizontalLayout)
public:
    float spacing = 0;
    void Fields(FieldVisitor& v) override { v.Field("spacing", spacing); }
    void LayoutChildren() override;
};

class VerticalLayout final : public Component {
    ENGINE_COMPONENT(VerticalLayout)
public:
    float spacing = 0;
    void Fields(FieldVisitor& v) override { v.Field("spacing", spacing); }
    void LayoutChildren() override;
};

// Row-major grid, `columns` wide, centred horizontally; from the top of its rect when alignTop.
class GridLayout final : public Component {
    ENGINE_COMPONENT(GridLayout)
public:
    Vec3 cellSize{100, 100, 0};
    Vec3 spacing;
    int columns = 3;
    bool alignTop = false;
    void Fields(FieldVisitor& v) override;
    void LayoutChildren() override;
};

}  // namespace engine
