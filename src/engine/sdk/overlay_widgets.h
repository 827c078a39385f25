#pragma once
// Builders for the ad network's overlays: panels, labels and buttons made of the engine's
// widgets, placed relative to their parent. Only the network's views use them.

#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace engine::sdk::overlay {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kInk{0.15f, 0.15f, 0.18f, 1};
inline constexpr Color kTagGrey{0.45f, 0.45f, 0.48f, 0.85f};
inline constexpr Color kAccent{0.96f, 0.55f, 0.2f, 1};

// What a label shows: the catalogue's text for `key` filled with `args`, written again when the
// language changes; or, for a sign that is no word (the close button's "×"), `plain` as it is.
struct Words {
    Words(const char* catalogueKey) : key(catalogueKey) {}  // NOLINT(google-explicit-constructor)
    Words(std::string catalogueKey, TextArgs values = {})   // NOLINT(google-explicit-constructor)
        : key(std::move(catalogueKey)), args(std::move(values)) {}
    static Words Plain(std::string sign) {
        Words w("");
        w.plain = std::move(sign);
        return w;
    }
    std::string key;
    TextArgs args;
    std::string plain;
};

// What a tap on a panel does: stops there, or reaches what lies under it.
enum class Taps { Stop, PassThrough };

// An Image-filled rect.
Object* Panel(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, float cornerRadius = 0,
              Taps taps = Taps::Stop);
Text* Label(Object& parent, std::string name, Vec3 pos, Vec2 size, Words words, int fontSize, Color color,
            std::string alignment = "center");
// A panel with a centred label whose Button calls `handler` on `target`.
Object* ButtonPanel(Object& parent, std::string name, Vec3 pos, Vec2 size, Color color, float cornerRadius,
                    Words label, int fontSize, Color labelColor, Object& target, std::string handler,
                    std::string arg = "");
// The small grey tag every ad carries ("广告", "Ad").
Object* AdTag(Object& parent, Vec3 pos, Vec2 size, int fontSize);

}  // namespace engine::sdk::overlay
