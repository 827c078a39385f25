// Any bytes as the stored records of the save-data test screen: the first line as SaveTest1 and
// SaveTest2, the rest as the second record of a box load. A record either is refused with a
// SaveTestRecordError, leaving the box as it was, or writes back to the same record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "debug/debug_error.h"
#include "debug/save_data_test_box.h"

namespace {

template <class Record, class Read>
void RoundTrip(std::string_view text, Read read) {
    try {
        const Record record = read(text);
        if (!(read(Debug::ToJson(record)) == record)) __builtin_trap();
    } catch (const Debug::SaveTestRecordError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = bytes.find('\n');
    const std::string_view first = bytes.substr(0, newline);
    const std::string_view rest =
        newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
    RoundTrip<Debug::SaveTest1>(first, Debug::ReadSaveTest1);
    RoundTrip<Debug::SaveTest2>(first, Debug::ReadSaveTest2);

    Debug::SaveDataTestBox box;
    const Debug::SaveTestValues before{{1, "a", 2}, {3, "b", 4}};
    box.SetValues(before);
    try {
        box.LoadData({std::string(first), std::string(rest)});
        if (box.Loads() != 1) __builtin_trap();
    } catch (const Debug::SaveTestRecordError&) {
        if (!(box.Values() == before) || box.Loads() != 0) __builtin_trap();  // all or nothing
    }
    return 0;
}
