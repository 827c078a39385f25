#include "engine/io/key_store.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>

#include <barrier>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "save_data_fixture.h"
#include "support/test_engine.h"

namespace {

class KeyStoreTest : public ::testing::Test {
protected:
    KeyStoreTest() { engine::Paths::SetPersistentPath(m_dir.Path()); }
    std::filesystem::path Container() const { return m_dir.Path() / "KeyStore" / "tarnwick.pem"; }
    testing_support::TempDir m_dir{"meowsum-keystore"};
};

TEST_F(KeyStoreTest, TwoThreadsOnFirstUseGetTheOneStoredKey) {
    engine::PKey keys[2];
    std::barrier start(2);
    auto open = [&](int i) {
        start.arrive_and_wait();
        keys[i] = engine::KeyStore::OpenRsa("tarnwick", 1024);
    };
    std::thread first(open, 0), second(open, 1);
    first.join();
    second.join();

    ASSERT_TRUE(keys[0] && keys[1]);
    EXPECT_EQ(EVP_PKEY_eq(keys[0].get(), keys[1].get()), 1);
    // A later run reads the same key back from the container.
    const engine::PKey later = engine::KeyStore::OpenRsa("tarnwick", 1024);
    EXPECT_EQ(EVP_PKEY_eq(keys[0].get(), later.get()), 1);
    EXPECT_EQ(EVP_PKEY_get_bits(later.get()), 1024);

    struct stat info {};
    ASSERT_EQ(::stat(Container().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(savedata_test::ReadText(Container()).rfind("-----BEGIN PRIVATE KEY-----", 0), 0u);
    // Nothing but the container is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Container().parent_path()),
                            std::filesystem::directory_iterator{}),
              1);
}

TEST_F(KeyStoreTest, UnusableContainersAreErrorsThatNameTheFile) {
    savedata_test::WriteText(Container(), "not a key");
    try {
        engine::KeyStore::OpenRsa("tarnwick", 1024);
        FAIL() << "a damaged container was accepted";
    } catch (const engine::KeyStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(Container().string()), std::string::npos) << e.what();
    }
    // The damaged container is kept, not replaced by a new key.
    EXPECT_EQ(savedata_test::ReadText(Container()), "not a key");

    engine::KeyStore::OpenRsa("other", 1024);
    EXPECT_THROW(engine::KeyStore::OpenRsa("other", 2048), engine::KeyStoreError);
    for (const char* name : {"", "a/b", "..", "a\\b"}) {
        EXPECT_THROW(engine::KeyStore::OpenRsa(name, 1024), engine::KeyStoreError) << name;
    }
}

// The key deciphers every save of the device: a container others may read is made private again.
TEST_F(KeyStoreTest, AContainerReadableByOthersIsTightenedWithAWarning) {
    const engine::PKey key = engine::KeyStore::OpenRsa("tarnwick", 1024);
    for (mode_t wide : {0644, 0660, 0700, 0604}) {
        ASSERT_EQ(::chmod(Container().c_str(), wide), 0);
        engine::LogCapture log;
        const engine::PKey again = engine::KeyStore::OpenRsa("tarnwick", 1024);
        EXPECT_EQ(EVP_PKEY_eq(key.get(), again.get()), 1);
        struct stat info {};
        ASSERT_EQ(::stat(Container().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << std::oct << wide;
        const auto warnings = log.Texts(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << std::oct << wide;
        EXPECT_NE(warnings[0].find(Container().string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("tightened to 0600"), std::string::npos) << warnings[0];
    }
    engine::LogCapture log;
    engine::KeyStore::OpenRsa("tarnwick", 1024);
    EXPECT_TRUE(log.Lines().empty()) << "a private container is used as it is";
}

// A key reached through a link leads to a file that may be another's: its permissions are never
// changed, wherever it lies. A hard link cannot be told from the file and its key is used; a
// symbolic link out of the save folder, in place of the key or of its folder, is refused by name,
// and nothing outside is changed or made. The key folder is kept private.
TEST_F(KeyStoreTest, NothingOutsideTheSaveFolderIsChangedThroughALink) {
    const engine::PKey key = engine::KeyStore::OpenRsa("tarnwick", 1024);
    testing_support::TempDir outside{"meowsum-outside"};
    const auto elsewhere = outside.Path() / "tarnwick.pem";
    std::filesystem::copy_file(Container(), elsewhere);
    const auto folder = Container().parent_path();
    namespace fs = std::filesystem;
    using Make = void (*)(const fs::path& folder, const fs::path& elsewhere);
    struct Case {
        const char* kind;
        Make make;
        const char* container;
        bool refused;
    };
    const Case cases[] = {
        {"a hard link to the key",
         [](auto& f, auto& e) {
             fs::create_directory(f);
             fs::create_hard_link(e, f / "tarnwick.pem");
         },
         "tarnwick", false},
        {"a symbolic link to the key",
         [](auto& f, auto& e) {
             fs::create_directory(f);
             fs::create_symlink(e, f / "tarnwick.pem");
         },
         "tarnwick", true},
        {"a symbolic link to the key's folder",
         [](auto& f, auto& e) { fs::create_directory_symlink(e.parent_path(), f); }, "tarnwick", true},
        {"a symbolic link to a folder for a new key",
         [](auto& f, auto& e) { fs::create_directory_symlink(e.parent_path(), f); }, "fresh", true},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        ASSERT_EQ(::chmod(elsewhere.c_str(), 0644), 0);
        ASSERT_EQ(::chmod(outside.Path().c_str(), 0755), 0);
        c.make(folder, elsewhere);
        engine::LogCapture log;
        if (c.refused) {
            try {
                engine::KeyStore::OpenRsa(c.container, 1024);
                ADD_FAILURE() << c.kind << ": the key was used";
            } catch (const engine::KeyStoreError& e) {
                EXPECT_NE(std::string(e.what()).find(": leads out of " + m_dir.Path().string()),
                          std::string::npos)
                    << c.kind << ": " << e.what();
            }
        } else {
            const engine::PKey again = engine::KeyStore::OpenRsa(c.container, 1024);
            EXPECT_EQ(EVP_PKEY_eq(key.get(), again.get()), 1) << c.kind;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "left as it is")) << c.kind;
        }
        struct stat info {};
        ASSERT_EQ(::stat(elsewhere.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0644u) << c.kind << ": the key's permissions were changed";
        ASSERT_EQ(::stat(outside.Path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u) << c.kind << ": the folder's permissions were changed";
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator{}), 1)
            << c.kind << ": a file was made outside";
    }
    fs::remove_all(folder);
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    engine::KeyStore::OpenRsa("tarnwick", 1024);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(KeyStoreTest, AContainerThatIsNotARegularFileIsRefusedUnread) {
    std::filesystem::create_directories(Container().parent_path());
    ASSERT_EQ(::mkfifo(Container().c_str(), 0600), 0);
    try {
        engine::KeyStore::OpenRsa("tarnwick", 1024);
        FAIL() << "a FIFO was taken for a key";
    } catch (const engine::KeyStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(Container().string() + ": is a FIFO"), std::string::npos)
            << e.what();
    }
    std::filesystem::remove(Container());
    std::filesystem::create_directory(Container());
    EXPECT_THROW(engine::KeyStore::OpenRsa("tarnwick", 1024), engine::KeyStoreError);
}

}  // namespace
