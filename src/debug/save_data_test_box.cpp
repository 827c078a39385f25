/*
 * Guards the two records and a load counter with one mutex, and converts to and from JSON outside
 * the lock so that screens and workers block each other only for a copy or a move.
 */
#include "debug/save_data_test_box.h"

#include <string>

#include "debug/debug_error.h"

namespace Debug {
namespace {
const std::string& Present(const Utils::SaveStrings& bss, std::size_t i, const char* record) {
    // The returned reference points into `bss` and lasts only as long as it does.
    if (!bss[i]) throw SaveTestRecordError(std::string(record) + ": stored as null");
    return *bss[i];
}
}  // namespace

Utils::SaveStrings SaveDataTestBox::GetData() {
    // One copy under one lock, so both texts come from the same moment.
    const SaveTestValues values = Values();
    return {ToJson(values.first), ToJson(values.second)};
}

void SaveDataTestBox::LoadData(const Utils::SaveStrings& bss) {
    if (bss.size() != 2)
        throw SaveTestRecordError("SaveDataTest: the file holds " + std::to_string(bss.size()) +
                                  " records, 2 expected");
    // Both records are parsed before anything is stored: if the second throws, values and counter
    // stay untouched.
    SaveTestValues loaded{ReadSaveTest1(Present(bss, 0, "SaveTest1")),
                          ReadSaveTest2(Present(bss, 1, "SaveTest2"))};
    std::lock_guard lock(m_mutex);
    m_values = std::move(loaded);
    ++m_loads;
}

SaveTestValues SaveDataTestBox::Values() const {
    std::lock_guard lock(m_mutex);
    return m_values;
}

void SaveDataTestBox::SetValues(SaveTestValues values) {
    std::lock_guard lock(m_mutex);
    m_values = std::move(values);
}

std::uint64_t SaveDataTestBox::Loads() const {
    std::lock_guard lock(m_mutex);
    return m_loads;
}

}  // namespace Debug
