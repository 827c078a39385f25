/*
 * Checks the figure parser and the polygon cutter on text and points held in memory, without an
 * engine. The parser tests join JSON parts into a figure, pass it to ParseFigure and look either
 * at the error it throws or at the shapes it returns. The last test compares the triangles from
 * TriangulatePolygon with the area of the outline they were cut from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/figure.h"
#include "engine/anim/json_read.h"
#include "engine/anim/tessellate.h"

using namespace engine;

namespace {

// A valid figure with one member replaced, so that each case shows one fault.
std::string Figure(
    const std::string& bones = R"([{"name": "root"}])",
    const std::string& slots = R"([{"name": "s", "bone": "root", "attachment": "a"}])",
    const std::string& skins =
        R"({"default": {"attachments": {"s": {"a": {"type": "rect", "width": 4, "height": 4}}}}})",
    const std::string& animations = "{}", const std::string& extra = "") {
    // The parts are pasted in as raw JSON, so each must be a complete value. `extra` follows the
    // last member and has to bring its own leading comma.
    return R"({"bones": )" + bones + R"(, "slots": )" + slots + R"(, "skins": )" + skins +
           R"(, "animations": )" + animations + extra + "}";
}

// The one animation is named "a", which is why the expected messages speak of animations.a.
std::string Anim(const std::string& body) {
    return R"({"a": )" + body + "}";
}

TEST(FigureData, FaultsNameTheFileAndTheMember) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The default parts refer to each other: the skin names slot "s" and the slot names bone
    // "root". A case that empties the slots therefore replaces the skins too, or it would contain
    // a second fault.
    const Case cases[] = {
        {"{\"bones\": [", "toy.json: not valid JSON"},
        {"[]", "toy.json: top level: must be a JSON object"},
        {R"({"skins": {"default": {}}})", "toy.json: top level: needs a member 'bones'"},
        {Figure(R"([{"name": "root"}, {"name": "arm", "parent": "leg"}])"),
         "toy.json: bones[1].parent: no bone 'leg' defined before this one"},
        {Figure(R"([{"name": "root"}, {"name": "root"}])"),
         "toy.json: bones[1].name: bone 'root' is defined twice"},
        {Figure(R"([{"name": "root", "rotaton": 3}])"), "toy.json: bones[0]: unknown member 'rotaton'"},
        {Figure(R"([{"name": "root", "x": 1e300}])"), "toy.json: bones[0].x: must be a number between"},
        {Figure(R"([{"name": "root"}])", R"([{"name": "s", "bone": "tail"}])"),
         "toy.json: slots[0].bone: no bone named 'tail'"},
        {Figure(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root", "color": "#12345"}])"),
         "toy.json: slots[0].color: must be a colour"},
        {Figure(R"([{"name": "root"}])", "[]", R"({"tabby": {}})"),
         "toy.json: skins: needs a \"default\" skin"},
        {Figure(R"([{"name": "root"}])", "[]", R"({"default": {"colors": {"nose": "#ffffff"}}})"),
         "toy.json: skins.default.colors.nose: no slot named 'nose'"},
        {Figure(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
                R"({"default": {"attachments": {"s": {"a": {"type": "star"}}}}})"),
         "toy.json: skins.default.attachments.s.a.type: unknown shape type 'star'"},
        {Figure(
             R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
             R"({"default": {"attachments": {"s": {"a": {"type": "ellipse", "width": 0, "height": 3}}}}})"),
         "toy.json: skins.default.attachments.s.a.width: must be more than 0"},
        {Figure(
             R"([{"name": "root"}])", R"([{"name": "s", "bone": "root"}])",
             R"({"default": {"attachments": {"s": {"a": {"type": "polygon", "points": [[0, 0], [10, 10], [10, 0], [0, 10]]}}}}})"),
         "toy.json: skins.default.attachments.s.a.points: must outline a simple polygon"},
        {Figure(
             R"([{"name": "root"}])", "[]", R"({"default": {}})",
             Anim(
                 R"({"bones": {"root": {"rotate": [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}})")),
         "toy.json: animations.a.bones.root.rotate[1].time: keys must be in time order"},
        {Figure(R"([{"name": "root"}])", "[]", R"({"default": {}})",
                Anim(R"({"duration": 0.5, "bones": {"root": {"scale": [{"time": 1, "x": 2}]}}})")),
         "toy.json: animations.a.duration: ends before the last key"},
        {Figure(R"([{"name": "root"}])", "[]", R"({"default": {}})", Anim(R"({"bones": {}})")),
         "toy.json: animations.a: needs a duration between 0.001 and 3600 seconds"},
        {Figure(
             R"([{"name": "root"}])", "[]", R"({"default": {}})",
             Anim(
                 R"({"duration": 1, "bones": {"root": {"rotate": [{"time": 0, "angle": 1, "curve": "bouncy"}]}}})")),
         "toy.json: animations.a.bones.root.rotate[0].curve: must be linear, stepped"},
        {Figure(R"([{"name": "root"}])", "[]", R"({"default": {}})", "{}",
                R"(, "startingAnimation": "daiji")"),
         "toy.json: startingAnimation: no animation named 'daiji'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseFigure(c.text, "toy.json");
            // Reached only when the parser threw nothing. An exception of another type is not
            // caught here and ends the test before the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const AnimDataError& e) {
            // Searching backwards from position 0 can match only at the very start, so this
            // compares a prefix. The real message may go on, for example with the allowed range of
            // a number.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(FigureData, ShapesBecomeTrianglesInTheirBonesSpace) {
    const FigureData fig =
        ParseFigure(Figure(R"([{"name": "root"}])", R"([{"name": "s", "bone": "root", "attachment": "a"}])",
                           R"({"default": {"attachments": {"s": {"a": [
          {"type": "rect", "x": 5, "y": -5, "width": 10, "height": 4},
          {"type": "picture", "path": "pic/eye", "width": 2, "height": 2, "rotation": 90}
        ]}}}, "bare": {"attachments": {"s": {"a": null}}}})"),
                    "toy.json");
    // The default skin is expected at index 0, and the 0 passed to Find is the index of slot "s".
    const Attachment* a = fig.skins[0].Find(0, "a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->shapes.size(), 2u);
    const Shape& rect = a->shapes[0];
    // Two triangles share the four corners, which makes six indices.
    EXPECT_EQ(rect.points.size(), 4u);
    EXPECT_EQ(rect.indices.size(), 6u);
    EXPECT_FLOAT_EQ(rect.points[0].x, 0);  // the corner at (-5, -2) moved by (5, -5)
    EXPECT_FLOAT_EQ(rect.points[0].y, -7);
    // The first corner of the 2 by 2 picture is (-1, -1) before turning. A rotation of 90 takes
    // (x, y) to (-y, x), so it lands on (1, -1).
    const Shape& picture = a->shapes[1];
    EXPECT_EQ(picture.picturePath, "pic/eye");
    EXPECT_NEAR(picture.points[0].x, 1, 1e-5);  // turned a quarter clockwise
    EXPECT_NEAR(picture.points[0].y, -1, 1e-5);
    EXPECT_FLOAT_EQ(picture.uvs[2].x, 1);
    // A null in a skin is kept as an attachment without shapes, so Find still returns a pointer
    // here and not null.
    EXPECT_TRUE(fig.FindSkin("bare")->Find(0, "a")->shapes.empty());
}

// Sums the size of each triangle, half the cross product of two of its edges. Because fabs drops
// the sign, triangles that overlap or reach outside the outline make the total too large instead
// of cancelling out, and a gap makes it too small.
double TriangleArea(const std::vector<Vec2>& p, const std::vector<std::uint16_t>& idx) {
    double total = 0;
    // Adding 2 to i keeps an empty list out of the loop; subtracting 2 from the unsigned size
    // would wrap round to a huge number.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return total;
}

TEST(FigureData, ConcavePolygonsAreCutIntoTrianglesCoveringExactlyTheirArea) {
    // A chevron like the happy eye, in both windings, and an outline with a point on a straight edge.
    const std::vector<Vec2> chevron = {{-13, 5}, {0, -7}, {13, 5}, {9, 8}, {0, 0}, {-9, 8}};
    const std::vector<Vec2> reversed(chevron.rbegin(), chevron.rend());
    const std::vector<Vec2> withStraightPoint = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto* shape : {&chevron, &reversed, &withStraightPoint}) {
        auto indices = TriangulatePolygon(*shape);
        ASSERT_TRUE(indices);
        double shoelace = 0;
        for (std::size_t i = 0; i < shape->size(); ++i) {
            // The remainder joins the last point to the first and so closes the outline.
            const Vec2 p = (*shape)[i], q = (*shape)[(i + 1) % shape->size()];
            // The sum becomes twice the signed area, with a sign that depends on the winding. For
            // the square with the extra point, two edges add 100 each and the others 0, so 200 / 2
            // gives 100. The chevron sums to 300 in one winding and -300 in the other, an area of
            // 150 both times.
            shoelace += p.x * q.y - q.x * p.y;
        }
        EXPECT_NEAR(TriangleArea(*shape, *indices), std::fabs(shoelace) / 2, 1e-3);
    }
    EXPECT_FALSE(TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}}));  // no area
}

}  // namespace
