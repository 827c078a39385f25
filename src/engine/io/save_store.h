#pragma once
// The key-value save store: typed values under string keys in one SQLite file, stored as JSON
// text. Load throws when a key is missing or its value is unreadable. Saves inside a Batch
// commit as one durable transaction, so a batch is kept whole or not at all. A commit the disk
// has no room for is tried once more after the log has given its room back.

#include <tsl/ordered_map.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file exists but is not a readable store.
class SaveStoreDamaged : public SaveStoreError {
public:
    using SaveStoreError::SaveStoreError;
};

// How a value type is written and read back; strict, so a wrong shape is "unreadable".
template <class T>
struct SaveCodec {
    static nlohmann::json Encode(const T& v) { return nlohmann::json(v); }
    static T Decode(const nlohmann::json& j) { return j.get<T>(); }
};

template <>
struct SaveCodec<int> {
    static nlohmann::json Encode(int v) { return v; }
    static int Decode(const nlohmann::json& j);
};

// Insertion-ordered maps keep their order: a list of [key, value] pairs.
template <class V>
struct SaveCodec<tsl::ordered_map<int, V>> {
    static nlohmann::json Encode(const tsl::ordered_map<int, V>& m) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& [k, v] : m) out.push_back({k, SaveCodec<V>::Encode(v)});
        return out;
    }
    static tsl::ordered_map<int, V> Decode(const nlohmann::json& j) {
        if (!j.is_array()) throw std::invalid_argument("expected a list of [key, value] pairs");
        tsl::ordered_map<int, V> out;
        for (auto& pair : j) {
            if (!pair.is_array() || pair.size() != 2)
                throw std::invalid_argument("expected a [key, value] pair");
            const int key = SaveCodec<int>::Decode(pair[0]);
            if (!out.emplace(key, SaveCodec<V>::Decode(pair[1])).second)
                throw std::invalid_argument("key " + std::to_string(key) + " appears twice");
        }
        return out;
    }
};

class SaveStore {
public:
    // Opens or creates the store file (and its folder) and checks every page of it. Throws
    // SaveStoreDamaged when the check fails, SaveStoreError for anything else, naming the file.
    explicit SaveStore(std::filesystem::path file);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool KeyExists(std::string_view key);

    template <class T>
    void Save(std::string_view key, const T& value) {
        SaveText(key, SaveCodec<T>::Encode(value).dump());
    }
    template <class T>
    T Load(std::string_view key) {
        const std::string text = LoadText(key);
        try {
            return SaveCodec<T>::Decode(nlohmann::json::parse(text));
        } catch (const std::exception& e) {
            throw SaveStoreError(Where(key) + " is unreadable: " + e.what());
        }
    }

    void SaveText(std::string_view key, std::string_view text);
    std::string LoadText(std::string_view key);  // throws when missing
    // The key is no more; one that is not there is no error.
    void Erase(std::string_view key);

    // Every save made while a Batch lives commits together when it is committed; a Batch
    // destroyed without Commit (an exception on the way) rolls them all back.
    class Batch {
    public:
        explicit Batch(SaveStore& store);
        ~Batch();
        void Commit();
        // Only the outermost batch commits to the file; the ones inside it join its commit.
        bool Outer() const { return m_outer; }

    private:
        SaveStore& m_store;
        bool m_outer;
        bool m_done = false;
    };

    const std::filesystem::path& File() const { return m_file; }

private:
    // A save's text, or none for an erase.
    using Saves = std::vector<std::pair<std::string, std::optional<std::string>>>;

    void Exec(const char* sql);
    void CheckIntegrity();
    void CheckShape();
    int Put(std::string_view key, std::optional<std::string_view> text);
    void Write(std::string_view key, std::optional<std::string_view> text);
    bool FoldLog();
    void CommitBatch();
    int Replay(const Saves& saves);
    void RollBack();
    [[noreturn]] void Fail(const std::string& what);
    std::string Where(std::string_view key) const;

    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_erase = nullptr;
    int m_batchDepth = 0;
    Saves m_batchSaves;  // the open batch's, made again if its commit is tried once more
};

// The player's store: `progress.db` in the persistent data folder, opened on first use.
// A damaged file is kept aside (progress.db.damaged-<time>, with its -wal and -shm) and a new
// store started, with an error in the log naming both; a folder that cannot be used is a
// SaveStoreError.
SaveStore& PlayerStore();
// Where the player's store is kept: progress.db in the persistent data folder.
std::filesystem::path PlayerStoreFile();
// Locks the player's store file by its identity, so a second game reaching it through another
// name (a hard or symbolic link) is refused; false when another game holds it. Taken before the
// store's first use and let go with it. A store not made yet has no identity: true, and the
// lock on its folder guards the first start.
bool LockPlayerStoreFile();
// Where the damaged store found by that first use was kept; absent when it was sound.
const std::optional<std::filesystem::path>& PlayerStoreKeptAside();
// A durable byte copy of the player store's files as they are now, named like a store kept
// aside, for a caller about to overwrite a value it could not use. Answers the copy's path.
std::filesystem::path KeepPlayerStoreCopy();
// Closes it, so the next use opens the store of the current persistent data folder.
void ResetPlayerStore();

}  // namespace engine
