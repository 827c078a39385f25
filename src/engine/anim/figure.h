#pragma once
// Skeletal figure data: what a figure file of data/resources/figures/ holds once parsed and
// checked. Read-only after loading and shared by every figure component that shows it. Knows no
// clock and no scene; posing lives in skeleton.h, playing in animation_state.h.
//
// The file format (JSON; canvas units, origin at the centre of the figure's box, y down,
// rotations in degrees, positive turns clockwise on screen):
//
// {
//   "size": [200, 200],                      box of the figure, centred on its origin
//   "startingAnimation": "daiji",            optional: played on track 0 after each rebuild
//   "startingLoop": true,                    optional, default true
//   "bones": [                               parents before children; the first has no parent
//     {"name": "root"},
//     {"name": "head", "parent": "root", "x": 0, "y": -40, "rotation": 0, "scaleX": 1, "scaleY": 1}
//   ],
//   "slots": [                               draw order, back to front
//     {"name": "face", "bone": "head", "attachment": "face", "color": "#ffffff"}
//   ],                                       color: the slot's tint (default white); no
//                                            "attachment" leaves the slot empty
//   "skins": {
//     "default": {"attachments": {"face": {"face": SHAPE or [SHAPE, ...] or null}}},
//     "tabby":   {"attachments": {...}, "colors": {"face": "#c9a77c"}}
//   },
//   "animations": {
//     "daiji": {
//       "duration": 6.5,                     optional: default the last key's time; at least 0.001
//       "bones": {"head": {"rotate":    [{"time": 0, "angle": 0, "curve": "easeInOut"}, ...],
//                          "translate": [{"time": 0, "x": 0, "y": 0}, ...],
//                          "scale":     [{"time": 0, "x": 1, "y": 1}, ...]}},
//       "slots": {"face": {"color": [{"time": 0, "color": "#ffffffff"}, ...]}}
//     }
//   }
// }
//
// Skins: a slot's attachment is looked up in the worn skin, then in "default". A named skin
// replaces attachments (null removes one) and, through "colors", the fill colour of every shape
// its slot shows. A slot's tint multiplies the fill.
// Shapes, placed in the bone's space ("x", "y" centre and "rotation" optional, "color" fill,
// default white):
//   {"type": "rect", "width": w, "height": h, "radius": r}      radius optional, rounds corners
//   {"type": "ellipse", "width": w, "height": h}
//   {"type": "polygon", "points": [[x, y], ...]}                3 to 128 points, a simple outline
//   {"type": "picture", "path": "pic/cat/eye", "width": w, "height": h}   a resource picture
// Timelines: rotate adds to the setup rotation, translate adds to the setup position, scale
// multiplies the setup scale, color replaces the slot's tint. Keys are in time order; "curve"
// (linear, stepped, easeIn, easeOut, easeInOut) shapes the span up to the next key.
// Any fault is an AnimDataError naming the file and the member.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/math.h"
#include "engine/io/resources.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: the slot shows nothing
    Color color;
};

// One coloured or pictured piece, already cut into triangles in its bone's space.
struct Shape {
    Color color;
    std::string picturePath;  // empty: a solid colour
    Sprite picture;           // resolved when the figure is loaded from the resource folder
    std::vector<Vec2> points;
    std::vector<Vec2> uvs;  // one per point; zeros for solid shapes
    std::vector<std::uint16_t> indices;
};

struct Attachment {
    std::vector<Shape> shapes;
};

struct Skin {
    std::string name;
    std::map<std::pair<int, std::string>, Attachment, std::less<>> attachments;  // (slot, name)
    std::map<int, Color> fills;                                                  // slot -> fill override

    const Attachment* Find(int slot, const std::string& attachment) const {
        auto it = attachments.find(std::make_pair(slot, attachment));
        return it == attachments.end() ? nullptr : &it->second;
    }
};

enum class TimelineKind { Rotate, Translate, Scale, Color };

struct AnimTimeline {
    TimelineKind kind;
    int target = 0;  // bone, or slot for colour
    std::vector<Keyframe> keys;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::int64_t durationUs = 0;
    std::vector<AnimTimeline> timelines;
};

struct FigureData {
    std::string source;  // the file, for messages
    Vec2 size{200, 200};
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // skins[0] is "default"
    std::vector<Animation> animations;
    std::string startingAnimation;
    bool startingLoop = true;

    const Animation* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
};

// Checks and converts a figure file's text; `source` names it in messages.
FigureData ParseFigure(std::string_view text, std::string_view source);

}  // namespace engine
