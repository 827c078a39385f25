/*
 * Saves the string lists of registered data boxes to real files, loads them back and checks the
 * boxes, the file text and the log. A box joins through Regist; a save writes the boxes under a
 * slot name, and a load hands each box its strings from that file. Boxes are changed between the
 * two steps, so a matching value must have come from the file. A failure is expected as an error
 * line in the log while the completion callback still runs, which is why SaveAndWait and
 * LoadAndWait must return true even for an operation that failed.
 */
#include <gtest/gtest.h>

#include <regex>

#include "save_data_fixture.h"
#include "savedata/base64.h"

using Utils::SaveStrings;

namespace savedata_test {
namespace {

using Strings = SaveStrings;

// Saves like its base but throws when a load hands it its strings, which puts a failure in the
// middle of a load.
class LoadRefusingBox : public RecordBox {
public:
    using RecordBox::RecordBox;
    void LoadData(const Strings&) override { throw std::runtime_error("box refuses to load"); }
};

// Throws while a save is collecting strings, so the save fails after it has begun.
class SaveRefusingBox : public RecordBox {
public:
    Strings GetData() override { throw std::runtime_error("box refuses to save"); }
};

TEST_F(SaveDataTest, BoxesRoundTripThroughAFile) {
    // An absent entry and an empty string are both in the list, since they must come back as two
    // different values. The quotes and Chinese characters must survive being nested in the file.
    auto record =
        std::make_shared<RecordBox>(Strings{"{\"id\":1,\"name\":\"小猫\",\"age\":3}", std::nullopt, ""});
    auto other = std::make_shared<OtherBox>(Strings{"x\ny\t\"z\""});
    helper->Regist(record);
    helper->Regist(other);
    ASSERT_TRUE(SaveAndWait("slot"));

    // Without these changes a load that did nothing would pass the comparisons below.
    record->Set({"changed"});
    other->Set({});
    ASSERT_TRUE(LoadAndWait("slot"));
    EXPECT_EQ(record->Get(), (Strings{"{\"id\":1,\"name\":\"小猫\",\"age\":3}", std::nullopt, ""}));
    EXPECT_EQ(other->Get(), (Strings{"x\ny\t\"z\""}));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SaveDataTest, NoBoxesStillMakeAFileThatLoads) {
    ASSERT_TRUE(SaveAndWait("empty"));
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("empty")));
    ASSERT_TRUE(LoadAndWait("empty"));
    // The whole log must be empty here, not just its error level.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveDataTest, FileHoldsThreeBase64MembersWithoutWhitespace) {
    helper->Regist(std::make_shared<RecordBox>(Strings{"a", "b"}));
    ASSERT_TRUE(SaveAndWait("shape"));
    const std::string file = ReadText(SaveFile("shape"));
    std::smatch parts;
    const std::regex shape(
        R"re(\{"a":"([A-Za-z0-9+/=]*)","b":"([A-Za-z0-9+/=]*)","c":"([A-Za-z0-9+/=]*)"\})re");
    // regex_match needs the whole file to fit the pattern, so a space, a trailing newline or a
    // fourth member fails here.
    ASSERT_TRUE(std::regex_match(file, parts, shape)) << file;
    // 172 characters are 43 Base64 groups of four, which hold 127 to 129 bytes. The broken files
    // built further down count on this length for both members.
    EXPECT_EQ(parts[1].length(), 172);
    EXPECT_EQ(parts[2].length(), 172);
    const auto inner = Utils::Base64::Decode(parts[3].str());
    EXPECT_FALSE(inner.empty());
    // The decoded bytes come in whole groups of 8; a load refuses other lengths.
    EXPECT_EQ(inner.size() % 8, 0u);
}

TEST_F(SaveDataTest, TwoSavesOfOneNameDifferAndBothLoadBack) {
    auto box = std::make_shared<RecordBox>(Strings{"first"});
    helper->Regist(box);
    ASSERT_TRUE(SaveAndWait("slot"));
    const std::string first = ReadText(SaveFile("slot"));
    box->Set({"second"});
    ASSERT_TRUE(SaveAndWait("slot"));
    const std::string second = ReadText(SaveFile("slot"));
    // 180 characters cover the 6 of the opening, the 172 of member a and 2 of the separator. The
    // files must therefore differ in member a already, not just in the part that carries the
    // changed strings.
    EXPECT_NE(first.substr(0, 180), second.substr(0, 180));  // fresh key, fresh vector

    for (const auto& [file, expected] : {std::pair{first, "first"}, std::pair{second, "second"}}) {
        // The second save replaced the first file, so each text is put back in turn. The older one
        // must still load after a later save.
        WriteText(SaveFile("slot"), file);
        box->Set({});
        ASSERT_TRUE(LoadAndWait("slot"));
        EXPECT_EQ(box->Get(), (Strings{expected}));
    }
}

TEST_F(SaveDataTest, DuplicateBoxIsRefusedAndTheFirstStays) {
    auto first = std::make_shared<RecordBox>(Strings{"one"});
    auto second = std::make_shared<RecordBox>(Strings{"two"});
    helper->Regist(first);
    helper->Regist(second);
    // The key in the message is a type name, so two boxes of one type clash whatever strings they
    // hold.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "DataBox注册失败，存在相同的key = savedata_test.RecordBox"));
    ASSERT_TRUE(SaveAndWait("slot"));
    // The save reads the first box once and the refused one not at all.
    EXPECT_EQ(first->Gets(), 1);
    EXPECT_EQ(second->Gets(), 0);
}

TEST_F(SaveDataTest, BoxMissingFromTheFileIsLoggedAndTheOthersLoad) {
    auto record = std::make_shared<RecordBox>(Strings{"saved"});
    helper->Regist(record);
    ASSERT_TRUE(SaveAndWait("slot"));
    // Registered after the save, so the file has no entry for it. The load must log that, leave
    // its strings alone and still fill the other box.
    auto late = std::make_shared<LateBox>(Strings{"untouched"});
    helper->Regist(late);
    record->Set({});

    ASSERT_TRUE(LoadAndWait("slot"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"DataCode = savedata_test.LateBox 读取数据失败"});
    EXPECT_EQ(record->Get(), (Strings{"saved"}));
    EXPECT_EQ(late->Get(), (Strings{"untouched"}));
}

TEST_F(SaveDataTest, SecondSaveWhileWorkingIsDropped) {
    auto box = std::make_shared<GatedBox>(Strings{"v"});
    helper->Regist(box);
    int first = 0, second = 0;
    helper->Save("slot", [&] { ++first; });
    // Waiting until the box is entered makes sure the first save is under way when the second call
    // arrives.
    ASSERT_TRUE(box->WaitEntered());
    helper->Save("slot", [&] { ++second; });
    box->Open();

    ASSERT_TRUE(RunUntil([&] { return first == 1; }));
    // Twenty more frames give a second save time to call back, so the zero below means dropped and
    // not merely late.
    RunFrames(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(box->Gets(), 1);
}

TEST_F(SaveDataTest, FailedLoadsAreLoggedCallBackAndChangeNothing) {
    auto box = std::make_shared<RecordBox>(Strings{"saved"});
    helper->Regist(box);
    ASSERT_TRUE(SaveAndWait("good"));
    const std::string good = ReadText(SaveFile("good"));
    // Member a starts after the 6 characters of the opening. Member b starts after those, the 172
    // of a and the 7 of the separator, at 6 + 172 + 7 = 185.
    const std::string a = good.substr(6, 172), b = good.substr(6 + 172 + 7, 172);
    // Rebuilding the front of the file from both pieces proves the offsets before the broken files
    // are made from them.
    ASSERT_EQ(good.substr(0, 6) + a + "\",\"b\":\"" + b, good.substr(0, 6 + 172 + 7 + 172));
    // Valid Base64, but 12 bytes leave a remainder of 4 when divided by 8, so this must be refused
    // for its length and not for its characters.
    const std::string twelveBytes = Utils::Base64::Encode(std::vector<std::uint8_t>(12, 7));

    // Each content is paired with words that its error must contain. In the last row member c
    // decodes to nothing: 0 is a multiple of 8, yet it must be refused with the same words.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"a":"x","b":"y"})", "member \"c\""},
        {R"({"a":"!!!!","b":"y","c":"z"})", "invalid character"},
        {"{\"a\":\"" + a + "\",\"b\":\"" + b + "\",\"c\":\"" + twelveBytes + "\"}", "multiple of 8"},
        {"{\"a\":\"" + a + "\",\"b\":\"" + b + "\",\"c\":\"\"}", "multiple of 8"},
    };
    for (const auto& [content, reason] : files) {
        WriteText(SaveFile("bad"), content);
        // A known value and an empty log for each row, so that nothing left by the row before
        // counts for this one.
        box->Set({"current"});
        log.Clear();
        ASSERT_TRUE(LoadAndWait("bad")) << content;
        const auto errors = log.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << content;
        EXPECT_NE(errors[0].find(SaveFile("bad").string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
        EXPECT_EQ(box->Get(), (Strings{"current"}));
    }

    log.Clear();
    ASSERT_TRUE(LoadAndWait("never-saved"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"cannot load " + SaveFile("never-saved").string() + ": no such file"});
    EXPECT_EQ(box->Get(), (Strings{"current"}));
}

TEST_F(SaveDataTest, FileFromAnotherKeyPairFailsAndStillCallsBack) {
    auto box = std::make_shared<RecordBox>(Strings{"mine"});
    helper->Regist(box);
    ASSERT_TRUE(SaveAndWait("slot"));

    // Copying just the slot file and then moving the persistent path makes the load run with a key
    // pair other than the one that wrote the file.
    testing_support::TempDir otherDevice("meowsum-savedata-other");
    std::filesystem::create_directories(otherDevice.Path() / "Save");
    std::filesystem::copy_file(SaveFile("slot"), otherDevice.Path() / "Save" / "slot");
    engine::Paths::SetPersistentPath(otherDevice.Path());
    box->Set({"other"});
    ASSERT_TRUE(LoadAndWait("slot"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RSA decryption failed"));
    EXPECT_EQ(box->Get(), (Strings{"other"}));
}

TEST_F(SaveDataTest, FailingBoxesAreLoggedAndCallBack) {
    auto before = std::make_shared<RecordBox>(Strings{"b1"});
    auto refusing = std::make_shared<LoadRefusingBox>(Strings{"r"});
    auto after = std::make_shared<OtherBox>(Strings{"o1"});
    helper->Regist(before);
    helper->Regist(refusing);
    helper->Regist(after);
    ASSERT_TRUE(SaveAndWait("slot"));
    // Kept for the end of the test, where a failed save must leave the earlier file as it was.
    const std::string saved = ReadText(SaveFile("slot"));

    before->Set({});
    after->Set({});
    ASSERT_TRUE(LoadAndWait("slot"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"box refuses to load"});
    EXPECT_EQ(before->Get(), (Strings{"b1"}));  // loaded before the failure, and kept
    // The throw ends the load, so the box registered after the refusing one gets nothing and stays
    // empty.
    EXPECT_EQ(after->Get(), (Strings{}));

    helper->Regist(std::make_shared<SaveRefusingBox>());
    ASSERT_TRUE(SaveAndWait("slot"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "box refuses to save"));
    EXPECT_EQ(ReadText(SaveFile("slot")), saved);
}

// A save and a load run at once on the same boxes.
TEST_F(SaveDataTest, SaveAndLoadRunTogether) {
    auto record = std::make_shared<RecordBox>(Strings{"A"});
    auto other = std::make_shared<OtherBox>(Strings{"A2"});
    helper->Regist(record);
    helper->Regist(other);
    ASSERT_TRUE(SaveAndWait("one"));
    record->Set({"B"});
    other->Set({"B2"});

    int saved = 0, loaded = 0;
    helper->Save("two", [&] { ++saved; });
    helper->Load("one", [&] { ++loaded; });
    // Both callbacks must come, so neither operation may drop the other, unlike a second save
    // during a save.
    ASSERT_TRUE(RunUntil([&] { return saved == 1 && loaded == 1; }));
    EXPECT_EQ(record->Get(), (Strings{"A"}));
    EXPECT_EQ(other->Get(), (Strings{"A2"}));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());

    ASSERT_TRUE(LoadAndWait("two"));
    // The load puts A back while the save is reading the boxes, so the saved file may hold either
    // value. What counts is that it is complete and loads without an error.
    EXPECT_TRUE(record->Get() == Strings{"A"} || record->Get() == Strings{"B"});
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace savedata_test
