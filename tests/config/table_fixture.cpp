/*
 * Builds level and shop records with predictable values, turns them into table bytes, and gives a
 * test its own data folder to put them in. LevelBytes runs MakeLevel and SavePublicData for each
 * id, and WriteResource stores such bytes under the folder that SetUp created. SetUp has to run
 * first: the resource helpers build their paths from m_root, and TearDown needs the data path that
 * SetUp saved.
 */
#include "config/table_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "config/binary_writer.h"
#include "engine/core/paths.h"

namespace config_test {

// Numbers the twelve fields after id from id * 100 + 1 upwards in the order listed, so
// MakeLevel(1) has heng 101, shu 102 and isDouble 112. The dump tests spell these numbers out, so
// a reordered list breaks them.
Config::LevelDef MakeLevel(std::int32_t id) {
    Config::LevelDef level;
    std::int32_t next = id * 100;
    for (std::int32_t* field :
         {&level.heng, &level.shu, &level.ballProbability, &level.catProbability, &level.emptyProbability,
          &level.nullProbability, &level.ball1Probability, &level.ball2Probability, &level.ball3Probability,
          &level.ballDProbability, &level.getGold, &level.isDouble})
        *field = ++next;
    level.id = id;
    return level;
}

Config::ShopDef MakeItem(std::int32_t id, std::string name) {
    Config::ShopDef item;
    item.id = id;
    // Differs from id, so a mix-up of the two fields shows.
    item.sid = id + 1;
    item.name = std::move(name);
    item.type = 2;
    item.price = -id;  // values are stored as read, negative ones too
    item.toyNum = 3;
    item.bgpic = "bg" + std::to_string(id);
    item.spic = "s" + std::to_string(id);
    return item;
}

Bytes LevelBytes(const std::vector<std::int32_t>& ids) {
    Config::BinaryWriter writer;
    for (std::int32_t id : ids) MakeLevel(id).SavePublicData(writer);
    return writer.Bytes();
}

Bytes ShopBytes(const std::vector<Config::ShopDef>& items) {
    Config::BinaryWriter writer;
    for (const auto& item : items) item.SavePublicData(writer);
    return writer.Bytes();
}

std::vector<std::int32_t> Fields(const Config::LevelDef& l) {
    return {l.id,
            l.heng,
            l.shu,
            l.ballProbability,
            l.catProbability,
            l.emptyProbability,
            l.nullProbability,
            l.ball1Probability,
            l.ball2Probability,
            l.ball3Probability,
            l.ballDProbability,
            l.getGold,
            l.isDouble};
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty, just as an empty file does.
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempDataFolder::SetUp() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter separates tests within
    // one.
    m_root = std::filesystem::temp_directory_path() /
             ("meowsum-config-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "resources");
    m_previousDataPath = engine::Paths::DataPath();
    engine::Paths::SetDataPath(m_root);
}

void TempDataFolder::TearDown() {
    // Restored before the folder goes, so engine::Paths is not left on a deleted one.
    engine::Paths::SetDataPath(m_previousDataPath);
    std::filesystem::remove_all(m_root);
}

void TempDataFolder::WriteResource(std::string_view name, const Bytes& bytes) {
    WriteFile(m_root / "resources" / name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void TempDataFolder::RemoveResource(std::string_view name) {
    std::filesystem::remove(m_root / "resources" / name);
}

}  // namespace config_test
