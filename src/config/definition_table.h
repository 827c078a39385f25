#pragma once
// A binary definition table: records of one type keyed by id, enumerated in file order.
// The map is created once and only ever emptied and refilled, so references to it stay valid.
// A fault stops the load where it is found: the records read before it stay, later ones are
// never read. Records are shared read-only; nothing here changes them after loading.

#include <tsl/ordered_map.h>

#include <memory>
#include <string>

#include "config/resource_binary_file.h"

namespace Config {

template <class Record>
class DefinitionTable : public Utils::ResourceBinaryFile {
public:
    using Map = tsl::ordered_map<int, std::shared_ptr<const Record>>;

    // The resource name, the same text as `path`.
    std::string fileName;

    // Absent when no record has that id.
    std::shared_ptr<const Record> GetDataByID(int id) const {
        const auto it = data.find(id);
        return it == data.end() ? nullptr : it->second;
    }
    const Map& Data() const { return data; }

protected:
    explicit DefinitionTable(const std::string& name) : fileName(name) { path = name; }

    void Load(BinaryReader& reader) override {
        data.clear();
        if constexpr (requires { Record::kRecordSize; })
            data.reserve(reader.Remaining() / Record::kRecordSize);
        while (reader.Position() != reader.Length()) {
            const std::size_t start = reader.Position();
            auto record = std::make_shared<Record>();
            record->LoadPublicData(reader);
            const int key = record->GetKey();
            if (!data.emplace(key, std::move(record)).second)
                reader.Fail(start,
                            "duplicate id " + std::to_string(key) + " (the first record with it is kept)");
        }
    }

private:
    Map data;
};

}  // namespace Config
