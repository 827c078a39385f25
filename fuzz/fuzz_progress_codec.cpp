// Any text as a stored progress value: decoded or refused with an error, never a crash, and
// whatever decodes encodes back to a value that decodes the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/save_store.h"
#include "game/player_item.h"

namespace {
template <class T>
void RoundTrip(const nlohmann::json& j) {
    T value;
    try {
        value = engine::SaveCodec<T>::Decode(j);
    } catch (const std::exception&) {
        return;
    }
    const nlohmann::json again = engine::SaveCodec<T>::Encode(value);
    if (engine::SaveCodec<T>::Encode(engine::SaveCodec<T>::Decode(again)) != again) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    RoundTrip<int>(j);
    RoundTrip<game::PlayerItems>(j);
    return 0;
}
