// A save that dies half-written keeps the previous file, overlapping requests each complete
// once, and no file name reaches outside the save folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "save_data_fixture.h"

using Utils::SaveStrings;

namespace savedata_test {
namespace {

// Caps the size of any file this process writes, for as long as it lives.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails with EFBIG instead
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit capped = m_old;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST_F(SaveDataTest, SaveThatFailsHalfWrittenKeepsThePreviousFile) {
    auto box = std::make_shared<RecordBox>(SaveStrings{"small"});
    helper->Regist(box);
    ASSERT_TRUE(SaveAndWait("slot"));
    const std::string previous = ReadText(SaveFile("slot"));
    ASSERT_LT(previous.size(), 1024u);

    box->Set({std::string(8000, 'x')});
    {
        FileSizeCap cap(1024);
        ASSERT_TRUE(SaveAndWait("slot"));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot save " + SaveFile("slot").string()));
    EXPECT_EQ(ReadText(SaveFile("slot")), previous);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveFile("slot").parent_path()),
                            std::filesystem::directory_iterator{}),
              1);

    box->Set({});
    ASSERT_TRUE(LoadAndWait("slot"));
    EXPECT_EQ(box->Get(), SaveStrings{"small"});
}

// The second request is accepted after the first worker has ended, before its completion was
// delivered; both workers have ended when the frames run.
TEST_F(SaveDataTest, OverlappingRequestsEachCompleteOnce) {
    auto box = std::make_shared<RecordBox>(SaveStrings{"one"});
    helper->Regist(box);
    int first = 0, second = 0;
    helper->Save("slot", [&] { ++first; });
    const auto waitUntil = [](const std::function<bool()>& done) {
        for (int i = 0; i < 10000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    };
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(SaveFile("slot")); }));
    const std::string firstFile = ReadText(SaveFile("slot"));

    // Requests made while the first worker still runs are dropped; keep asking until one is taken.
    box->Set({"two"});
    ASSERT_TRUE(waitUntil([&] {
        if (box->Gets() == 2) return true;  // taken: its worker has begun
        helper->Save("slot", [&] { ++second; });
        return false;
    }));
    ASSERT_TRUE(waitUntil([&] { return ReadText(SaveFile("slot")) != firstFile; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(first + second, 0);

    ASSERT_TRUE(RunUntil([&] { return first == 1 && second == 1; }));
    RunFrames(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(SaveDataTest, FileNamesOutsideTheSaveFolderAreRefused) {
    helper->Regist(std::make_shared<RecordBox>(SaveStrings{"v"}));
    const std::string outside = (Persistent() / "escaped").string();
    for (const std::string& name :
         {std::string(""), outside, std::string("../escaped"), std::string(".."), std::string("sub/slot"),
          std::string("sub\\slot"), std::string("a..b"), std::string("slot\0x", 6)}) {
        for (const bool save : {true, false}) {
            log.Clear();
            bool done = false;
            if (save)
                helper->Save(name, [&] { done = true; });
            else
                helper->Load(name, [&] { done = true; });
            EXPECT_TRUE(RunUntil([&] { return done; })) << name;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused file name")) << name;
        }
    }
    // Nothing was written anywhere: no save folder, no key.
    EXPECT_TRUE(std::filesystem::is_empty(Persistent()));
}

}  // namespace
}  // namespace savedata_test
