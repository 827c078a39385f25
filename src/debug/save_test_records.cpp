/*
 * Turns each record into a JSON object text and back. Writing goes through Dump; reading goes
 * through Parse and then the typed member readers. Failures these helpers detect become
 * SaveTestRecordError with the record's name in front.
 */
#include "debug/save_test_records.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "debug/debug_error.h"

namespace Debug {
namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

std::string Dump(const ordered& doc, const char* record) {
    try {
        // With its default settings dump throws on invalid UTF-8, and the name is the only free
        // text in either record.
        return doc.dump();
    } catch (const json::exception&) {
        throw SaveTestRecordError(std::string(record) + ": name is not valid UTF-8");
    }
}

json Parse(std::string_view text, const char* record) {
    // The false argument turns exceptions off, so bad text comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) throw SaveTestRecordError(std::string(record) + ": not valid JSON");
    if (!doc.is_object()) throw SaveTestRecordError(std::string(record) + ": not a JSON object");
    return doc;
}

const json& Member(const json& doc, const char* record, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) throw SaveTestRecordError(std::string(record) + ": no member \"" + key + "\"");
    // Refers into `doc`, which must outlive the result.
    return *it;
}

template <class T>
T WholeNumber(const json& doc, const char* record, const char* key) {
    const json& v = Member(doc, record, key);
    bool fits = false;
    // Unsigned is tested first because is_number_integer is also true for unsigned values, and one
    // above the int64 limit would turn negative if read as signed. For int, 3000000000 is refused
    // here; 2.0 and "5" match neither branch and are refused as well.
    if (v.is_number_unsigned()) {
        fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        fits = n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
    }
    if (!fits)
        throw SaveTestRecordError(std::string(record) + ": \"" + key + "\" must be a whole number in range");
    // The value is known to fit T by now, so neither conversion changes it.
    return static_cast<T>(v.get<std::int64_t>());
}

std::string Text(const json& doc, const char* record, const char* key) {
    const json& v = Member(doc, record, key);
    if (!v.is_string()) throw SaveTestRecordError(std::string(record) + ": \"" + key + "\" must be a string");
    return v.get<std::string>();
}

}  // namespace

std::string ToJson(const SaveTest1& r) {
    // The ordered type keeps members as inserted: id, name, age. Plain json would sort them by
    // key, with age first.
    ordered doc;
    doc["id"] = r.id;
    doc["name"] = r.name;
    doc["age"] = r.age;
    return Dump(doc, "SaveTest1");
}

std::string ToJson(const SaveTest2& r) {
    ordered doc;
    doc["id"] = r.id;
    doc["name"] = r.name;
    doc["income"] = r.income;
    return Dump(doc, "SaveTest2");
}

SaveTest1 ReadSaveTest1(std::string_view text) {
    // Members are looked up by key, so their order does not matter and extra ones are ignored.
    const json doc = Parse(text, "SaveTest1");
    return {WholeNumber<int>(doc, "SaveTest1", "id"), Text(doc, "SaveTest1", "name"),
            WholeNumber<int>(doc, "SaveTest1", "age")};
}

SaveTest2 ReadSaveTest2(std::string_view text) {
    const json doc = Parse(text, "SaveTest2");
    // Income is read as 64 bits, so 3000000000 is accepted here though an id of that size is not.
    return {WholeNumber<int>(doc, "SaveTest2", "id"), Text(doc, "SaveTest2", "name"),
            WholeNumber<std::int64_t>(doc, "SaveTest2", "income")};
}

}  // namespace Debug
