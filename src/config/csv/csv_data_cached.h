#pragma once
// The scene's cache of CSV tables, one per record type, loaded from the streaming data folder.
// When the scene starts it loads LevelData.csv and logs the `heng` of record 1. A load that
// fails caches nothing and leaves the table cached before it; tables are never reloaded by
// themselves. Callers share the tables; nobody changes a cached one.

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "config/csv/csv_loader.h"
#include "config/csv/csv_records.h"
#include "framework/singleton.h"

namespace Utils {

class CsvDataCached : public Singleton<CsvDataCached> {
    ENGINE_COMPONENT(CsvDataCached)
public:
    static constexpr const char* kFullName = "Utils.CsvDataCached";

    template <class T>
    static CsvRecordTable<T> LoadCsvData(std::string_view csvFilePath) {
        return ConvertCsvTable<T>(CsvLoader::LoadCsvFile(csvFilePath), csvFilePath, InfoLogEnabled());
    }

    template <class T>
    void CachedCsvFile(std::string_view filePath) {
        csvDatas[typeid(T)] = std::make_shared<const CsvRecordTable<T>>(LoadCsvData<T>(filePath));
    }

    // The cached table, or a new empty one (not cached) when there is none.
    template <class T>
    std::shared_ptr<const CsvRecordTable<T>> GetCsvFileDatas() const {
        auto it = csvDatas.find(typeid(T));
        if (it == csvDatas.end()) return std::make_shared<const CsvRecordTable<T>>();
        return std::static_pointer_cast<const CsvRecordTable<T>>(it->second);
    }

    // Shares ownership of its table, so it outlives an unLoadCsv.
    template <class T>
    std::shared_ptr<const T> GetCsvLineData(std::int32_t ID) const {
        auto table = GetCsvFileDatas<T>();
        auto it = table->find(ID);
        if (it == table->end()) return nullptr;
        return std::shared_ptr<const T>(table, &it->second);
    }

    template <class T>
    void unLoadCsv() {
        csvDatas.erase(typeid(T));
    }

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // The preference "InfoLog" (0 when absent) set to 1 logs every field as it is read.
    static bool InfoLogEnabled();

    std::unordered_map<std::type_index, std::shared_ptr<const void>> csvDatas;
};

}  // namespace Utils
