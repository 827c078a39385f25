/*
 * Hands a save to the worker thread, which collects the strings of the registered boxes and writes
 * them to one file; the outcome comes back as a bool.
 */
#include "savedata/save_data_writer.h"

#include "engine/core/log.h"
#include "savedata/save_file.h"

namespace Utils {

void SaveDataWriter::Save(const SaveDataMap& _dataMap, std::filesystem::path _path,
                          std::function<void(bool saved)> actionCompleted) {
    // Tested before the fields are touched, because the running work still reads dataMap and path
    // from its own thread.
    if (worker.IsWorking()) return;
    dataMap = &_dataMap;
    path = std::move(_path);
    worker.Start([this] { return SaveByPath(); }, std::move(actionCompleted));
}

void SaveDataWriter::Finish() {
    worker.Close();
}

bool SaveDataWriter::SaveByPath() {
    try {
        SaveDataText text;
        for (const auto& [code, box] : *dataMap) text.dataMapText.emplace(code, box->GetData());
        SaveFile::Write(path, text);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

}  // namespace Utils
