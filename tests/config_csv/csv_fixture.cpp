/*
 * Gives one test its own data and persistent folders inside a temporary directory, and writes CSV
 * text into them byte for byte.
 */
#include "config_csv/csv_fixture.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"

namespace csv_test {

void CsvFolder::SetUp() {
    engine::Log::SetStderr(false);
    // Both old paths are read before the setters below replace them, since TearDown needs them to
    // put things back.
    m_previousData = engine::Paths::DataPath();
    m_previousPersistent = engine::Paths::PersistentPath();
    std::filesystem::create_directories(Streaming());
    engine::Paths::SetDataPath(m_dir.Path() / "data");
    engine::Paths::SetPersistentPath(m_dir.Path() / "persistent");
    engine::Services::ResetAll();
}

void CsvFolder::TearDown() {
    engine::Services::ResetAll();
    engine::Paths::SetDataPath(m_previousData);
    engine::Paths::SetPersistentPath(m_previousPersistent);
}

void CsvFolder::Write(const std::string& name, std::string_view text) const {
    // Binary mode keeps "\r\n" as two bytes on every platform; trunc replaces an earlier file of
    // the same name.
    std::ofstream out(Streaming() / name, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void CsvFolder::WriteLines(const std::string& name, std::initializer_list<std::string_view> lines) const {
    std::string text;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first) text += "\r\n";
        first = false;
        text += line;
    }
    Write(name, text);
}

}  // namespace csv_test
