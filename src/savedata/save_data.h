#pragma once
// A save-data box: an object that turns its state into strings and takes them back, and its
// data code, the key it is stored under. Boxes are called on the save and load worker threads,
// so they guard their own state.

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Utils {

// An absent string is stored as JSON null.
using SaveStrings = std::vector<std::optional<std::string>>;

class ISaveData {
public:
    virtual ~ISaveData() = default;
    virtual SaveStrings GetData() = 0;
    virtual void LoadData(const SaveStrings& bss) = 0;
};

// The full name of the box's class, namespaces joined by dots ("game.PlayerBox"), so that each
// class has one key.
std::string DataCodeOf(const ISaveData& box);

// Registered boxes by data code, in registration order.
using SaveDataMap = tsl::ordered_map<std::string, std::shared_ptr<ISaveData>>;

}  // namespace Utils
