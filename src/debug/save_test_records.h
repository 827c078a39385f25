#pragma once
// The two records of the save-data test screen and their JSON texts, as stored in a save file.
// Reading refuses anything that is not exactly such a record; it never guesses a value.

#include <cstdint>
#include <string>
#include <string_view>

namespace Debug {

struct SaveTest1 {
    int id = 0;
    std::string name;
    int age = 0;
    friend bool operator==(const SaveTest1&, const SaveTest1&) = default;
};

struct SaveTest2 {
    int id = 0;
    std::string name;
    std::int64_t income = 0;
    friend bool operator==(const SaveTest2&, const SaveTest2&) = default;
};

// {"id":…,"name":…,"age":…} without whitespace; throws SaveTestRecordError when the name is
// not valid UTF-8.
std::string ToJson(const SaveTest1& record);
std::string ToJson(const SaveTest2& record);

// Throws SaveTestRecordError naming the record and the member at fault.
SaveTest1 ReadSaveTest1(std::string_view json);
SaveTest2 ReadSaveTest2(std::string_view json);

}  // namespace Debug
