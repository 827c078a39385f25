#pragma once
// The save-data box of the save-data test screen: the two test records, as their JSON texts in
// that order. The save and load workers call it, so every access takes its lock. It must outlive
// every screen: the facade keeps a box for the life of the process.

#include <cstdint>
#include <mutex>

#include "debug/save_test_records.h"
#include "savedata/save_data.h"

namespace Debug {

struct SaveTestValues {
    SaveTest1 first;
    SaveTest2 second;
    friend bool operator==(const SaveTestValues&, const SaveTestValues&) = default;
};

class SaveDataTestBox final : public Utils::ISaveData {
public:
    Utils::SaveStrings GetData() override;
    // Takes both records or neither; throws SaveTestRecordError naming what is wrong.
    void LoadData(const Utils::SaveStrings& bss) override;

    SaveTestValues Values() const;
    void SetValues(SaveTestValues values);
    // Counts the loads that restored the records, so a caller can tell whether one did.
    std::uint64_t Loads() const;

private:
    mutable std::mutex m_mutex;
    SaveTestValues m_values;
    std::uint64_t m_loads = 0;
};

}  // namespace Debug
