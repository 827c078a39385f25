#pragma once
// The two JSON documents of a save file: the inner SaveDataText ({"dataMapText":{code:[...]}},
// boxes in registration order) and the outer SaveDataBundle ({"a":…,"b":…,"c":…}). Both are
// written without whitespace; parsing throws SaveDataError naming the member that is wrong.

#include <tsl/ordered_map.h>

#include <string>
#include <string_view>

#include "savedata/save_data.h"

namespace Utils {

struct SaveDataText {
    tsl::ordered_map<std::string, SaveStrings> dataMapText;

    // Throws SaveDataError when a string is not valid UTF-8.
    std::string ToJson() const;
    static SaveDataText FromJson(std::string_view json);
};

struct SaveDataBundle {
    std::string a;  // RSA-enciphered DES key, Base64
    std::string b;  // RSA-enciphered DES vector, Base64
    std::string c;  // DES-enciphered inner document, Base64

    std::string ToJson() const;
    static SaveDataBundle FromJson(std::string_view json);
};

}  // namespace Utils
