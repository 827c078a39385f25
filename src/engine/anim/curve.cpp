/*
 * Samples sorted key lists and shapes the progress between two keys. SampleKeys finds the keys
 * around a time, turns the time into progress from 0 to 1, sends it through ApplyCurve with the
 * earlier key's curve and blends all four channels by the result.
 */
#include "engine/anim/curve.h"

#include <algorithm>

namespace engine {

float ApplyCurve(Curve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Curve::Linear:
            return t;
        case Curve::Stepped:
            return t >= 1 ? 1.0f : 0.0f;
        case Curve::EaseIn:
            return t * t * t;
        case Curve::EaseOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Curve::EaseInOut: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Curve::Overshoot: {
            constexpr float s = 1.70158f;
            const float u = t - 1;
            // At t = 0, u is -1 and the sum is 1 - (s + 1) + s = 0; at t = 1 both terms vanish and
            // leave 1.
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Curve::Bounce: {
            if (t < kBounceLands) return (t / kBounceLands) * (t / kBounceLands);
            constexpr float kRise = 0.12f;
            // Maps the rest of the span to -1..1 with 0 at t = 0.7, where the result is lowest, 1
            // - 0.12 = 0.88.
            const float u = (t - (1 + kBounceLands) / 2) / ((1 - kBounceLands) / 2);
            return 1 - kRise * (1 - u * u);
        }
    }
    return t;
}

std::optional<Curve> CurveNamed(std::string_view name) {
    if (name == "linear") return Curve::Linear;
    if (name == "stepped") return Curve::Stepped;
    if (name == "easeIn") return Curve::EaseIn;
    if (name == "easeOut") return Curve::EaseOut;
    if (name == "easeInOut" || name == "ease") return Curve::EaseInOut;
    if (name == "overshoot") return Curve::Overshoot;
    if (name == "bounce") return Curve::Bounce;
    return std::nullopt;
}

std::array<float, 4> SampleKeys(const std::vector<Keyframe>& keys, double time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above ensure that a key lies on either side. Among keys of equal time the last
    // one starts the span.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double t, const Keyframe& k) { return t < static_cast<double>(k.time); });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const double span = static_cast<double>(b.time) - a.time;
    const float t = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
    const float k = ApplyCurve(a.curve, t);
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * k;
    return out;
}

}  // namespace engine
