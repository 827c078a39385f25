/*
 * Finds the first stop at or beyond `t` and mixes it with its predecessor; outside the stops, the
 * nearest end colour holds.
 */
#include "paints.h"

namespace artgen {

Color Sample(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            return Mix(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].at) / span : 1.0f);
        }
    }
    return stops.back().color;
}

}  // namespace artgen
