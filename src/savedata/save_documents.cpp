/*
 * Converts the two documents of a save file between structs and JSON text. Reading goes through
 * Parse first and then through a check of each expected member, so a malformed document ends in a
 * SaveDataError and not in a library exception.
 */
#include "savedata/save_documents.h"

#include <nlohmann/json.hpp>

#include "savedata/save_data_error.h"

namespace Utils {
namespace {

using Json = nlohmann::ordered_json;

Json Parse(std::string_view json, const char* document) {
    try {
        return Json::parse(json);
    } catch (const Json::exception& e) {
        throw SaveDataError(std::string(document) + " is not valid JSON: " + e.what());
    }
}

// A null and an empty string stay distinct: ["x",null,""] becomes "x", an absent value and an
// empty string. One item of another type rejects the whole array.
SaveStrings StringsOf(const std::string& code, const Json& array) {
    const auto wrong = [&] {
        return SaveDataError("save document: entry \"" + code + "\" is not an array of strings and nulls");
    };
    if (!array.is_array()) throw wrong();
    SaveStrings strings;
    strings.reserve(array.size());
    for (const Json& item : array) {
        if (item.is_null())
            strings.emplace_back();
        else if (item.is_string())
            strings.emplace_back(item.get<std::string>());
        else
            throw wrong();
    }
    return strings;
}

// The returned reference points into `bundle`, so the caller must keep that object alive while
// using it.
const std::string& MemberText(const Json& bundle, const char* name) {
    const auto found = bundle.find(name);
    if (found == bundle.end() || !found->is_string())
        throw SaveDataError(std::string("save bundle: member \"") + name + "\" is missing or not a string");
    return found->get_ref<const std::string&>();
}

}  // namespace

std::string SaveDataText::ToJson() const {
    // ordered_json keeps insertion order, so the boxes come out in the order dataMapText holds
    // them.
    Json boxes = Json::object();
    for (const auto& [code, strings] : dataMapText) {
        Json array = Json::array();
        for (const auto& s : strings) array.push_back(s ? Json(*s) : Json(nullptr));
        boxes[code] = std::move(array);
    }
    Json root = Json::object();
    root["dataMapText"] = std::move(boxes);
    // The library checks UTF-8 when dumping, not when a string is stored, so the guard belongs
    // here.
    try {
        return root.dump();
    } catch (const Json::exception& e) {
        throw SaveDataError(std::string("save document cannot be written: ") + e.what());
    }
}

SaveDataText SaveDataText::FromJson(std::string_view json) {
    const Json root = Parse(json, "save document");
    const auto boxes = root.find("dataMapText");  // end() also when root is no object
    if (boxes == root.end() || !boxes->is_object())
        throw SaveDataError("save document: member \"dataMapText\" is missing or not an object");
    SaveDataText text;
    for (const auto& [code, array] : boxes->items()) text.dataMapText.emplace(code, StringsOf(code, array));
    return text;
}

std::string SaveDataBundle::ToJson() const {
    Json root = Json::object();
    root["a"] = a;
    root["b"] = b;
    root["c"] = c;
    return root.dump();
}

SaveDataBundle SaveDataBundle::FromJson(std::string_view json) {
    const Json root = Parse(json, "save bundle");
    // Without this test MemberText would blame member "a", since find also returns end() on a
    // value that is no object.
    if (!root.is_object()) throw SaveDataError("save bundle is not a JSON object");
    return SaveDataBundle{MemberText(root, "a"), MemberText(root, "b"), MemberText(root, "c")};
}

}  // namespace Utils
