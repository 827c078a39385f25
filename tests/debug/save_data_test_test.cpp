/*
 * Runs the save test screen from typed text to the file and back. Six input fields hold two
 * records of three members; Save and Print turn the text into records and refuse bad numbers, and
 * Load brings the file's values back into the fields. Saving and loading end on worker threads, so
 * a test taps a button and then pumps frames until the status line reports the result. The last
 * tests leave the screen out and check the box that holds both records, and the records' JSON,
 * directly.
 */
#include "debug/save_data_test.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "debug/errors.h"
#include "debug/save_data_test_box.h"
#include "debug_fixture.h"
#include "engine/core/scene_loader.h"
#include "framework/async_operation_manager.h"

namespace debug_test {
namespace {

using engine::LogLevel;

// Six uses the same order. Indexes 1 and 4 are free text, the other four must be whole numbers,
// and index 5 takes 64-bit values.
const char* const kFields[] = {"/Canvas/SaveTest1/id/Field",   "/Canvas/SaveTest1/name/Field",
                               "/Canvas/SaveTest1/age/Field",  "/Canvas/SaveTest2/id/Field",
                               "/Canvas/SaveTest2/name/Field", "/Canvas/SaveTest2/income/Field"};
using Six = std::array<std::string, 6>;

class SaveDataScreenTest : public DebugTest {
protected:
    // ASSERT macros return from a void function and cannot stand in a constructor, so the loading
    // is a method of its own.
    SaveDataScreenTest() { StartScene(); }

    void StartScene() {
        engine::LoadSceneFile(*eng, engine::Paths::ResourcesPath() / "scenes" / "savedata_test.json");
        eng->TickMicros(0);
        ASSERT_FALSE(eng->TakeFailure());
    }
    engine::InputField& Field(std::size_t i) {
        return *eng->Find(kFields[i])->GetComponent<engine::InputField>();
    }
    void Fill(const Six& values) {
        for (std::size_t i = 0; i < 6; ++i) Field(i).SetText(values[i]);
    }
    Six Shown() {
        Six out;
        for (std::size_t i = 0; i < 6; ++i) {
            out[i] = Field(i).text;
            EXPECT_EQ(Field(i).textComponent->text, out[i]) << kFields[i];  // what the player sees
        }
        return out;
    }
    std::string Status() { return TextAt("/Canvas/Status").text; }
    // The wait ends at once if the status line already holds the expected text, so pass a text
    // that the press itself is to bring about.
    bool Press(const std::string& button, const std::string& statusWhenDone) {
        EXPECT_EQ(Tap("/Canvas/Buttons/" + button), eng->Find("/Canvas/Buttons/" + button));
        return RunUntil([&] { return Status() == statusWhenDone; });
    }
    std::filesystem::path SaveFile() const { return m_dir.Path() / "Save" / "testsav"; }
};

TEST_F(SaveDataScreenTest, SavedValuesComeBackOnLoad) {
    const Six saved = {"7", "小猫 \"Tom\"", "3", "8", "Ann", "123456789012"};
    Fill(saved);
    ASSERT_TRUE(Press("Save", "Save of testsav finished"));
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile()));

    // Overwritten with other values, so the match below can only come from the load.
    Fill({"1", "other", "99", "2", "else", "5"});
    ASSERT_TRUE(Press("Load", "Loaded testsav"));
    EXPECT_EQ(Shown(), saved);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(SaveDataScreenTest, PrintLogsTheFieldsAsRecords) {
    Fill({"1", "Bo", "30", "2", "Cy", "-40"});
    Tap("/Canvas/Buttons/Print");
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{R"(SaveTest1 {"id":1,"name":"Bo","age":30})",
                                        R"(SaveTest2 {"id":2,"name":"Cy","income":-40})"}));
}

TEST_F(SaveDataScreenTest, BadNumbersAreRefusedBeforeAnythingIsWritten) {
    // 99999999999 is a whole number but above the 32-bit limit of age.
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "x1"}, {2, ""}, {2, "3.5"}, {2, "99999999999"}, {3, "1 2"}, {5, "12e3"},
    };
    // Each round starts from valid fields and spoils one. Save and Print are both refused, hence
    // two warnings. The extra frames give a wrongly started save time to show itself.
    for (const auto& [field, text] : cases) {
        log.Clear();
        Fill({"1", "n", "2", "3", "m", "4"});
        Field(field).SetText(text);
        Tap("/Canvas/Buttons/Save");
        Tap("/Canvas/Buttons/Print");
        Frames(5);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u) << text;
        EXPECT_TRUE(log.Texts(LogLevel::Info).empty()) << text;
        EXPECT_NE(Status().find("whole number"), std::string::npos) << Status();
    }
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveDataScreenTest, NumbersMayCarrySpacesAndSigns) {
    // Spaces around a number are accepted, unlike the space inside "1 2" in the test above.
    Fill({" 5 ", "n", "-1", "6", "m", "-9000000000"});
    Tap("/Canvas/Buttons/Print");
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"({"id":5,"name":"n","age":-1})"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"("income":-9000000000})"));
}

TEST_F(SaveDataScreenTest, LoadWithoutAFileLogsAndKeepsWhatWasTyped) {
    const Six typed = {"4", "typed", "5", "6", "kept", "7"};
    Fill(typed);
    ASSERT_TRUE(Press("Load", "Nothing loaded from testsav: see the log"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(Shown(), typed);
}

TEST_F(SaveDataScreenTest, AFailedSaveSaysSoInTheStatusLine) {
    // The folder is not empty, so a file cannot simply replace it; that it still stands afterwards
    // shows the failed save removed nothing.
    std::filesystem::create_directories(SaveFile() / "inside");  // a folder stands where the file goes
    Fill({"1", "a", "2", "3", "b", "4"});
    ASSERT_TRUE(Press("Save", "Save of testsav failed: see the log")) << Status();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile() / "inside"));
}

TEST_F(SaveDataScreenTest, ANewScreenShowsTheBoxWithoutRegisteringItTwice) {
    const Six saved = {"11", "again", "12", "13", "box", "14"};
    Fill(saved);
    ASSERT_TRUE(Press("Save", "Save of testsav finished"));
    StartScene();  // a second screen in the same process
    // Checked before Load is pressed: the new screen fills its fields by itself.
    EXPECT_EQ(Shown(), saved);
    Fill({"0", "", "0", "0", "", "0"});
    ASSERT_TRUE(Press("Load", "Loaded testsav"));
    EXPECT_EQ(Shown(), saved);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SaveDataScreenTest, StartsTheOperationManager) {
    EXPECT_NE(eng->FindObjectOfType<Utils::AsyncOperationManager>(), nullptr);
}

TEST(SaveDataTestBox, LoadTakesBothRecordsOrNeither) {
    Debug::SaveDataTestBox box;
    const Debug::SaveTestValues before{{1, "a", 2}, {3, "b", 4}};
    box.SetValues(before);
    const std::string one = R"({"id":5,"name":"c","age":6})";
    const std::string two = R"({"id":7,"name":"d","income":8})";
    // The first four fail by the number of strings or a missing one, the rest by content.
    // 5000000000 is above the 32-bit maximum and 18446744073709551615 above the signed 64-bit one.
    // The last two pair a good first record with a bad second, so Values would show id 5 if the
    // records were stored one by one.
    const Utils::SaveStrings bad[] = {
        {},
        {one},
        {one, two, two},
        {one, std::nullopt},
        {"not json", two},
        {"[1]", two},
        {R"({"id":5,"name":"c"})", two},
        {R"({"id":"5","name":"c","age":6})", two},
        {R"({"id":5,"name":7,"age":6})", two},
        {R"({"id":5,"name":"c","age":6.5})", two},
        {R"({"id":5000000000,"name":"c","age":6})", two},
        {one, R"({"id":7,"name":"d","income":18446744073709551615})"},
        {one, R"({"id":7,"name":"d","age":8})"},
    };
    for (const auto& strings : bad) {
        EXPECT_THROW(box.LoadData(strings), Debug::SaveTestRecordError);
        EXPECT_EQ(box.Values(), before);
    }
    EXPECT_EQ(box.Loads(), 0u);

    box.LoadData({one, two});
    EXPECT_EQ(box.Values(), (Debug::SaveTestValues{{5, "c", 6}, {7, "d", 8}}));
    EXPECT_EQ(box.Loads(), 1u);
    EXPECT_EQ(box.GetData(), (Utils::SaveStrings{one, two}));
}

TEST(SaveTestRecords, RoundTripAnyValidText) {
    const Debug::SaveTest1 first{-2147483647 - 1, "猫 \"q\" \\ \n\t", 2147483647};
    const Debug::SaveTest2 second{0, "", INT64_MIN};
    EXPECT_EQ(Debug::ReadSaveTest1(Debug::ToJson(first)), first);
    EXPECT_EQ(Debug::ReadSaveTest2(Debug::ToJson(second)), second);
    // The byte 0xff never occurs in UTF-8, so this name cannot be written as JSON text and throws
    // instead of producing a broken record.
    EXPECT_THROW(Debug::ToJson(Debug::SaveTest1{1, "\xff\xfe", 2}), Debug::SaveTestRecordError);
}

TEST(SaveTestRecords, ErrorsNameTheRecordAndMember) {
    try {
        Debug::ReadSaveTest2(R"({"id":1,"name":"x"})");
        FAIL();
    } catch (const Debug::SaveTestRecordError& e) {
        // The whole message is compared, so rewording it means changing this test too.
        EXPECT_STREQ(e.what(), R"(SaveTest2: no member "income")");
    }
}

}  // namespace
}  // namespace debug_test
