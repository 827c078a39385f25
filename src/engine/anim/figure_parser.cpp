// Reads and checks figure files (format in figure.h).

#include <algorithm>
#include <cmath>

#include "engine/anim/affine.h"
#include "engine/anim/figure.h"
#include "engine/anim/json_read.h"
#include "engine/anim/tessellate.h"

namespace engine {

namespace {

// Bounds that keep a hostile file from costing unbounded time or memory.
constexpr std::size_t kMaxBones = 512;
constexpr std::size_t kMaxSlots = 512;
constexpr std::size_t kMaxSkins = 256;
constexpr std::size_t kMaxShapesPerAttachment = 64;
constexpr std::size_t kMaxPolygonPoints = 128;
constexpr std::size_t kMaxKeys = 10000;
constexpr double kMaxSeconds = 3600;
// In seconds. It keeps durationUs at 1000 or more, so AnimationState can divide by it.
constexpr double kMinDuration = 0.001;

using json = nlohmann::json;

// Gives the position of the first item with that name, or -1. Timelines, slots and skins store
// these positions as their links, so the lists must not be reordered afterwards.
template <class T>
int IndexOf(const std::vector<T>& items, const std::string& name) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string RequiredName(const JsonNode& node) {
    std::string name = node.Member("name").AsString();
    if (name.empty()) node.Member("name").Fail("must not be empty");
    return name;
}

float PositiveNumber(const JsonNode& node, std::string_view key) {
    const float v = node.RequiredNumber(key);
    if (v <= 0) node.Member(key).Fail("must be more than 0");
    return v;
}

// Builds the outline around the shape's own origin, cuts it into triangles and only then moves the
// points into the bone's space. Turning and shifting do not change which points form a triangle,
// so the indices stay valid.
Shape ParseShape(JsonNode node) {
    node.ExpectObject();
    const std::string type = node.Member("type").AsString();
    Shape shape;
    shape.color = node.ColorOr("color", Color{});
    // Each type has its own list of allowed members, so a radius on an ellipse or a path on a rect
    // is refused instead of being ignored.
    if (type == "rect" || type == "ellipse" || type == "picture") {
        if (type == "rect")
            node.AllowOnly({"type", "x", "y", "rotation", "width", "height", "radius", "color"});
        else if (type == "ellipse")
            node.AllowOnly({"type", "x", "y", "rotation", "width", "height", "color"});
        else
            node.AllowOnly({"type", "x", "y", "rotation", "width", "height", "path", "color"});
        const float w = PositiveNumber(node, "width"), h = PositiveNumber(node, "height");
        if (type == "ellipse") {
            shape.points = EllipseOutline(w, h);
        } else if (type == "rect") {
            const float radius = node.Number("radius", 0);
            if (radius < 0) node.Member("radius").Fail("must not be negative");
            shape.points = RoundedRectOutline(w, h, radius);
        } else {
            shape.picturePath = node.Member("path").AsString();
            if (shape.picturePath.empty()) node.Member("path").Fail("must name a picture");
            shape.points = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
            // In the same corner order as the points, from the top left clockwise on screen, so
            // the whole picture fills the rectangle upright.
            shape.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        }
        // These three outlines are convex, so they can do without the general triangulation that
        // polygons need.
        shape.indices = FanIndices(shape.points.size());
    } else if (type == "polygon") {
        node.AllowOnly({"type", "x", "y", "rotation", "points", "color"});
        JsonNode points = node.Member("points");
        points.ExpectArray();
        // Checked before the points are read, which also bounds the work of the triangulation
        // below.
        if (points.Size() < 3 || points.Size() > kMaxPolygonPoints) points.Fail("needs 3 to 128 points");
        for (std::size_t i = 0; i < points.Size(); ++i) {
            const Vec3 p = points.Element(i).AsVec(0);
            shape.points.push_back({p.x, p.y});
        }
        auto indices = TriangulatePolygon(shape.points);
        if (!indices) points.Fail("must outline a simple polygon with an area (no crossing edges)");
        shape.indices = std::move(*indices);
    } else {
        node.Member("type").Fail("unknown shape type '" + type + "' (rect, ellipse, polygon, picture)");
    }
    // Pictures have their coordinates already; the other shapes get zeros so that uvs matches
    // points one for one.
    if (shape.uvs.empty()) shape.uvs.assign(shape.points.size(), Vec2{});
    // The scale is fixed at 1 because width, height or the point list already set the size. With x
    // 10, y 0 and rotation 90, the point (5, 0) lands on (10, 5), below the centre on screen.
    const Affine place =
        Affine::FromParts(node.Number("x", 0), node.Number("y", 0), node.Number("rotation", 0), 1, 1);
    for (Vec2& p : shape.points) p = place.Apply(p);
    return shape;
}

// Accepts null, a single shape or a list of shapes. Null becomes an attachment without shapes,
// which Skin::Find returns as a real entry; it returns a null pointer only for a name the skin
// does not have. That difference is what lets a named skin remove an attachment instead of falling
// back to the default one.
Attachment ParseAttachment(const JsonNode& node) {
    Attachment attachment;
    if (node.Value().is_null()) return attachment;
    if (!node.Value().is_array()) {
        attachment.shapes.push_back(ParseShape(node));
        return attachment;
    }
    if (node.Size() > kMaxShapesPerAttachment) node.Fail("has more than 64 shapes");
    for (std::size_t i = 0; i < node.Size(); ++i) attachment.shapes.push_back(ParseShape(node.Element(i)));
    return attachment;
}

// The node passed as `where` takes no part in the search; it only decides which place in the file
// the error names.
int SlotNamed(const FigureData& fig, const JsonNode& where, const std::string& name) {
    const int slot = IndexOf(fig.slots, name);
    if (slot < 0) where.Fail("no slot named '" + name + "'");
    return slot;
}

int BoneNamed(const FigureData& fig, const JsonNode& where, const std::string& name) {
    const int bone = IndexOf(fig.bones, name);
    if (bone < 0) where.Fail("no bone named '" + name + "'");
    return bone;
}

// Turns slot names into slot numbers, so the figure's slots must be complete before any skin is
// read.
Skin ParseSkin(const FigureData& fig, const std::string& name, JsonNode node) {
    node.ExpectObject().AllowOnly({"attachments", "colors"});
    Skin skin;
    skin.name = name;
    if (node.Has("attachments")) {
        JsonNode slots = node.Member("attachments");
        slots.ExpectObject();
        for (auto& [slotName, entries] : slots.Value().items()) {
            JsonNode slotNode = slots.Member(slotName);
            const int slot = SlotNamed(fig, slotNode, slotName);
            slotNode.ExpectObject();
            // The key joins slot number and attachment name, so two slots can use the same
            // attachment name for different shapes.
            for (auto& [attachmentName, value] : entries.items())
                skin.attachments[{slot, attachmentName}] = ParseAttachment(slotNode.Member(attachmentName));
        }
    }
    if (node.Has("colors")) {
        JsonNode colors = node.Member("colors");
        colors.ExpectObject();
        for (auto& [slotName, value] : colors.Value().items()) {
            JsonNode entry = colors.Member(slotName);
            // Stored per slot and not per attachment, so the override stays in force whichever
            // attachment the slot shows.
            skin.fills[SlotNamed(fig, entry, slotName)] = entry.AsColor();
        }
    }
    return skin;
}

// Value members of the keys of one bone timeline kind, with their defaults.
struct Channels {
    // Only the first `count` names are read; the ones behind them may be null, as for rotate,
    // which has one channel.
    const char* names[2];
    float fallback;
    std::size_t count;
};

// Appends the checked keys to the timeline and raises lastTime when this list ends later than the
// ones before. Passing the same variable for each list of an animation leaves the time of its
// latest key there.
void ParseKeys(JsonNode list, const Channels& channels, AnimTimeline& timeline, double& lastTime) {
    list.ExpectArray();
    if (list.Size() == 0 || list.Size() > kMaxKeys) list.Fail("needs 1 to 10000 keys");
    double previous = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        JsonNode key = list.Element(i);
        key.ExpectObject();
        Keyframe frame;
        const double time = key.Member("time").AsNumber();
        if (time < 0 || time > kMaxSeconds) key.Member("time").Fail("must be between 0 and 3600 seconds");
        // Equal times are accepted and make a jump: with keys at 0, 1, 1 and 2 seconds, the value
        // runs up to the second key and continues from the third.
        if (i > 0 && time < previous) key.Member("time").Fail("keys must be in time order");
        // Order is checked on the double values, before the time is narrowed to float, so rounding
        // cannot hide a key that runs backwards.
        previous = time;
        frame.time = static_cast<float>(time);
        if (key.Has("curve")) {
            auto curve = CurveNamed(key.Member("curve").AsString());
            if (!curve) key.Member("curve").Fail("must be linear, stepped, easeIn, easeOut or easeInOut");
            frame.curve = *curve;
        }
        if (timeline.kind == TimelineKind::Color) {
            key.AllowOnly({"time", "curve", "color"});
            const Color c = key.Member("color").AsColor();
            // The channel order red, green, blue, alpha is the one AnimationState::ApplyOne reads
            // back.
            frame.value = {c.r, c.g, c.b, c.a};
        } else {
            // A channel left out takes the value that changes nothing, 0 for an offset and 1 for a
            // scale factor. A translate key with only x 5 therefore means (5, 0).
            for (std::size_t c = 0; c < channels.count; ++c)
                frame.value[c] = key.Number(channels.names[c], channels.fallback);
            if (timeline.kind == TimelineKind::Rotate)
                key.AllowOnly({"time", "curve", "angle"});
            else
                key.AllowOnly({"time", "curve", "x", "y"});
        }
        timeline.keys.push_back(frame);
    }
    lastTime = std::max(lastTime, previous);
}

// Collects one timeline per bone and kind and one per slot, then settles the duration, which needs
// the latest key time of them all.
Animation ParseAnimation(const FigureData& fig, const std::string& name, JsonNode node) {
    node.ExpectObject().AllowOnly({"duration", "bones", "slots"});
    Animation anim;
    anim.name = name;
    double lastKey = 0;
    if (node.Has("bones")) {
        JsonNode bones = node.Member("bones");
        bones.ExpectObject();
        for (auto& [boneName, value] : bones.Value().items()) {
            JsonNode boneNode = bones.Member(boneName);
            const int bone = BoneNamed(fig, boneNode, boneName);
            boneNode.ExpectObject().AllowOnly({"rotate", "translate", "scale"});
            struct Kind {
                const char* key;
                TimelineKind kind;
                Channels channels;
            };
            // Each row ties a member name to its timeline kind and channels. The fallback is 1 for
            // scale because its values multiply the setup pose, and 0 for the other two because
            // theirs are added to it.
            const Kind kinds[] = {{"rotate", TimelineKind::Rotate, {{"angle", nullptr}, 0, 1}},
                                  {"translate", TimelineKind::Translate, {{"x", "y"}, 0, 2}},
                                  {"scale", TimelineKind::Scale, {{"x", "y"}, 1, 2}}};
            for (const Kind& k : kinds) {
                if (!boneNode.Has(k.key)) continue;
                AnimTimeline timeline{k.kind, bone, {}};
                ParseKeys(boneNode.Member(k.key), k.channels, timeline, lastKey);
                anim.timelines.push_back(std::move(timeline));
            }
        }
    }
    if (node.Has("slots")) {
        JsonNode slots = node.Member("slots");
        slots.ExpectObject();
        for (auto& [slotName, value] : slots.Value().items()) {
            JsonNode slotNode = slots.Member(slotName);
            const int slot = SlotNamed(fig, slotNode, slotName);
            slotNode.ExpectObject().AllowOnly({"color"});
            // The target is a slot number here and a bone number in the timelines above; the kind
            // tells the two apart when the animation is applied.
            AnimTimeline timeline{TimelineKind::Color, slot, {}};
            // Colour keys take their own branch in ParseKeys, so the channel description is left
            // empty and its null names are not read.
            ParseKeys(slotNode.Member("color"), Channels{{nullptr, nullptr}, 0, 0}, timeline, lastKey);
            anim.timelines.push_back(std::move(timeline));
        }
    }
    double duration = lastKey;
    if (node.Has("duration")) {
        duration = node.Member("duration").AsNumber();
        // A longer duration is allowed: with the last key at 2 s and a duration of 3, the final
        // values hold for one second before a loop starts over.
        if (duration < lastKey) node.Member("duration").Fail("ends before the last key");
    }
    // An animation without keys, or with keys at time 0 only, has a default duration of 0 and is
    // refused here unless it states its own.
    if (duration < kMinDuration || duration > kMaxSeconds)
        node.Fail("needs a duration between 0.001 and 3600 seconds");
    anim.duration = static_cast<float>(duration);
    // Rounded from the double, so 6.5 s gives exactly 6500000. The float in anim.duration is too
    // coarse for single microseconds in a long animation.
    anim.durationUs = std::llround(duration * 1e6);
    return anim;
}

}  // namespace

// The pointer leads into the animations vector and holds only while that vector is unchanged.
// AnimationState keeps such pointers in its tracks, which works because it shares ownership of the
// finished, constant figure.
const Animation* FigureData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const Skin* FigureData::FindSkin(std::string_view name) const {
    for (const Skin& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

// Reads bones, slots, skins and animations in that order, because each part looks up names in the
// lists built before it. A fault throws on the spot, so the caller gets a complete figure or none.
FigureData ParseFigure(std::string_view text, std::string_view source) {
    const json doc = ParseAnimJson(text, source);
    const std::string src(source);
    JsonNode root(doc, src, "");
    root.ExpectObject().AllowOnly(
        {"size", "startingAnimation", "startingLoop", "bones", "slots", "skins", "animations"});

    FigureData fig;
    fig.source = src;
    if (root.Has("size")) {
        const Vec3 size = root.Member("size").AsVec(0);
        if (size.x <= 0 || size.y <= 0) root.Member("size").Fail("must be positive");
        fig.size = {size.x, size.y};
    }

    JsonNode bones = root.Member("bones");
    bones.ExpectArray();
    if (bones.Size() == 0 || bones.Size() > kMaxBones) bones.Fail("needs 1 to 512 bones");
    for (std::size_t i = 0; i < bones.Size(); ++i) {
        JsonNode node = bones.Element(i);
        node.ExpectObject().AllowOnly({"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        BoneData bone;
        bone.name = RequiredName(node);
        // Names must be unique because IndexOf stops at the first match, and a second bone of that
        // name could not be reached by name.
        if (IndexOf(fig.bones, bone.name) >= 0)
            node.Member("name").Fail("bone '" + bone.name + "' is defined twice");
        if (node.Has("parent")) {
            const std::string parent = node.Member("parent").AsString();
            // Only the bones read so far are searched, and this one is not among them yet. A
            // parent therefore has a lower number than its child, which rules out cycles and lets
            // a single forward pass handle parents first.
            bone.parent = IndexOf(fig.bones, parent);
            if (bone.parent < 0)
                node.Member("parent").Fail("no bone '" + parent + "' defined before this one");
        }
        bone.x = node.Number("x", 0);
        bone.y = node.Number("y", 0);
        bone.rotation = node.Number("rotation", 0);
        bone.scaleX = node.Number("scaleX", 1);
        bone.scaleY = node.Number("scaleY", 1);
        fig.bones.push_back(std::move(bone));
    }

    if (root.Has("slots")) {
        JsonNode slots = root.Member("slots");
        slots.ExpectArray();
        if (slots.Size() > kMaxSlots) slots.Fail("has more than 512 slots");
        for (std::size_t i = 0; i < slots.Size(); ++i) {
            JsonNode node = slots.Element(i);
            node.ExpectObject().AllowOnly({"name", "bone", "attachment", "color"});
            SlotData slot;
            slot.name = RequiredName(node);
            if (IndexOf(fig.slots, slot.name) >= 0)
                node.Member("name").Fail("slot '" + slot.name + "' is defined twice");
            slot.bone = BoneNamed(fig, node.Member("bone"), node.Member("bone").AsString());
            // An explicit null counts the same as a missing member, and both leave the slot empty.
            if (node.Has("attachment") && !node.Member("attachment").Value().is_null())
                slot.attachment = node.Member("attachment").AsString();
            slot.color = node.ColorOr("color", Color{});
            fig.slots.push_back(std::move(slot));
        }
    }

    JsonNode skins = root.Member("skins");
    skins.ExpectObject();
    if (!skins.Has("default")) skins.Fail("needs a \"default\" skin");
    if (skins.Size() > kMaxSkins) skins.Fail("has more than 256 skins");
    // Read on its own first because skins[0] has to be the default skin, while items() goes
    // through the names in sorted order and would put a skin such as "black" ahead of it.
    fig.skins.push_back(ParseSkin(fig, "default", skins.Member("default")));
    for (auto& [name, value] : skins.Value().items())
        if (name != "default") fig.skins.push_back(ParseSkin(fig, name, skins.Member(name)));

    if (root.Has("animations")) {
        JsonNode animations = root.Member("animations");
        animations.ExpectObject();
        for (auto& [name, value] : animations.Value().items())
            fig.animations.push_back(ParseAnimation(fig, name, animations.Member(name)));
    }

    // Comes after the animations so that the name can be checked against them; a wrong name fails
    // at loading instead of at the first playback.
    if (root.Has("startingAnimation")) {
        fig.startingAnimation = root.Member("startingAnimation").AsString();
        if (!fig.FindAnimation(fig.startingAnimation))
            root.Member("startingAnimation").Fail("no animation named '" + fig.startingAnimation + "'");
    }
    fig.startingLoop = root.Bool("startingLoop", true);
    return fig;
}

}  // namespace engine
