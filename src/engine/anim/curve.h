#pragma once
// Easing curves and keyframe sampling shared by figure animations, tweens and timelines.
// Pure maths: no clock, no objects.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Overshoot runs a little past 1 and settles back: an arrival with some spring. Bounce falls
// faster and faster, touches 1 at kBounceLands, rises a little once and lands again at the end.
enum class Curve { Linear, Stepped, EaseIn, EaseOut, EaseInOut, Overshoot, Bounce };
inline constexpr float kBounceLands = 0.4f;

// Shapes progress t (0..1) through a span; 0 and 1 map to themselves.
float ApplyCurve(Curve curve, float t);
// "linear", "stepped", "easeIn", "easeOut", "easeInOut" (or "ease"), "overshoot",
// "bounce"; absent for any other name.
std::optional<Curve> CurveNamed(std::string_view name);

// One key of a track: up to four channels; `curve` shapes the span up to the next key.
struct Keyframe {
    float time = 0;
    std::array<float, 4> value{};
    Curve curve = Curve::Linear;
};

// The track's value at `time`: held before the first key and after the last (exactly their values),
// interpolated between. Keys are sorted by time; an empty track gives zeros.
std::array<float, 4> SampleKeys(const std::vector<Keyframe>& keys, double time);

}  // namespace engine
