// The end of the program with save-data work in flight, and saves that tell success from failure.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "save_data_fixture.h"

namespace savedata_test {
namespace {

using Strings = Utils::SaveStrings;

// Holds the load worker inside LoadData until the test opens the gate.
class LoadGatedBox : public RecordBox, public WorkerGate {
public:
    using RecordBox::RecordBox;

    // The wait comes before the base call, so the box's strings and load count stay as they were
    // until the gate opens.
    void LoadData(const Strings& bss) override {
        EnterAndWait();
        RecordBox::LoadData(bss);
    }
};

// Opens a gate a little later, from its own thread, while the main thread waits in Shutdown.
template <class Box>
std::thread OpenLater(Box& box) {
    // The thread keeps a reference to the box, so the caller must join it before the box goes.
    return std::thread([&box] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        box.Open();
    });
}

TEST_F(SaveDataTest, ShutdownWaitsUntilASaveInProgressIsWrittenWhole) {
    for (int run = 0; run < 20; ++run) {
        // A helper refuses requests once it has shut down, so each run needs a new one.
        helper = std::make_unique<Utils::SaveDataHelper>();
        const std::string value = "run " + std::to_string(run);
        auto box = std::make_shared<GatedBox>(Strings{value});
        helper->Regist(box);
        helper->Save("slot");
        // From here the worker is known to be inside GetData with this run's value not yet
        // written, which is the moment Shutdown has to cope with.
        ASSERT_TRUE(box->WaitEntered());
        // Started before Shutdown, which blocks this thread until the worker is done; nothing else
        // would open the gate.
        std::thread opener = OpenLater(*box);
        helper->Shutdown();
        opener.join();

        // The next run of the program reads it back.
        helper = std::make_unique<Utils::SaveDataHelper>();
        // The same class as the saved box, because the data code depends on the class. Only
        // GetData is gated, so loading into it does not wait.
        auto reader = std::make_shared<GatedBox>();
        helper->Regist(reader);
        ASSERT_TRUE(LoadAndWait("slot"));
        ASSERT_EQ(reader->Get(), Strings{value}) << "run " << run;
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    // Twenty saves to one name leave one entry, so no run left a temporary behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveFile("slot").parent_path()),
                            std::filesystem::directory_iterator{}),
              1);
}

TEST_F(SaveDataTest, ShutdownDropsALoadInProgressAndRefusesLaterRequests) {
    auto first = std::make_shared<LoadGatedBox>(Strings{"saved first"});
    auto second = std::make_shared<OtherBox>(Strings{"saved second"});
    helper->Regist(first);
    helper->Regist(second);
    ASSERT_TRUE(SaveAndWait("slot"));
    // Changed after the save, so a load that carried on would show up as "saved second" in place
    // of "typed".
    second->Set({"typed"});

    helper->Load("slot");
    // The worker is held in the first box, with the second not yet loaded, when Shutdown begins.
    ASSERT_TRUE(first->WaitEntered());
    std::thread opener = OpenLater(*first);
    helper->Shutdown();
    opener.join();
    EXPECT_EQ(second->Loads(), 0) << "no box is loaded once the load is dropped";
    EXPECT_EQ(second->Get(), Strings{"typed"});

    const std::string before = ReadText(SaveFile("slot"));
    bool called = false;
    helper->Save("slot", [&] { called = true; });
    helper->Load("slot", [&] { called = true; });
    RunFrames(5);
    EXPECT_FALSE(called);
    EXPECT_EQ(ReadText(SaveFile("slot")), before);
    // One error for the refused save and one for the refused load.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the store has shut down"));
}

TEST_F(SaveDataTest, ASaveTellsItsCallbackWhetherTheFileWasWritten) {
    helper->Regist(std::make_shared<RecordBox>(Strings{"x"}));
    const auto saved = [&](const std::string& name) {
        std::optional<bool> outcome;
        helper->SaveWithOutcome(name, [&](bool ok) { outcome = ok; });
        EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); })) << name;
        // A callback that never came counts as true, so the checks that expect false fail as well
        // instead of passing by accident.
        return outcome.value_or(true);
    };
    EXPECT_TRUE(saved("good"));
    // A folder with content stands where the save file would go; the save must fail and leave that
    // content in place.
    std::filesystem::create_directories(SaveFile("folder") / "inside");
    EXPECT_FALSE(saved("folder"));
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile("folder") / "inside"));
    EXPECT_FALSE(saved("../outside"));
    // The name "good" was saved above, so it is the damaged key file that makes this second
    // attempt fail.
    WriteText(Persistent() / "KeyStore" / "tarnwick.pem", "damaged");
    EXPECT_FALSE(saved("good"));
    // One error for each of the three failed saves, and none for the good one.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 3u);
}

TEST_F(SaveDataTest, ASaveFileThatIsNotARegularFileIsRefusedUnread) {
    helper->Regist(std::make_shared<RecordBox>(Strings{"kept"}));
    std::filesystem::create_directories(SaveFile("fifo").parent_path());
    // Opening a FIFO for reading normally blocks until a writer appears, and here none does, so a
    // load that simply opened it would never call back.
    ASSERT_EQ(::mkfifo(SaveFile("fifo").c_str(), 0600), 0);
    ASSERT_TRUE(LoadAndWait("fifo"));
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(SaveFile("fifo").string() + ": is a FIFO"), std::string::npos) << errors[0];
}

TEST_F(SaveDataTest, TemporariesOfInterruptedSavesAreRemovedAtStart) {
    // A leftover has a leading dot, the save's name, sixteen hex digits and .tmp; the finished
    // file beside it must survive the removal.
    WriteText(SaveFile(".testsav.0123456789abcdef.tmp"), "{\"a\":\"half");
    WriteText(SaveFile("testsav"), "kept");
    Utils::SaveDataHelper::RemoveInterruptedSaves();
    EXPECT_FALSE(std::filesystem::exists(SaveFile(".testsav.0123456789abcdef.tmp")));
    EXPECT_EQ(ReadText(SaveFile("testsav")), "kept");
}

}  // namespace
}  // namespace savedata_test
