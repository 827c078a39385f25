// The texts' catalogues as the build checks them: a key in one language only, plural forms in
// one only, or values named differently fail with each file and line, and nothing is written;
// good catalogues are shipped byte for byte.

#include <gtest/gtest.h>

#include "config/table_fixture.h"
#include "config/tablec_run.h"

namespace config_test {
namespace {

const std::string kHeader = "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";

class TablecTexts : public TempDataFolder {
protected:
    // Passes zh before en and returns the result unjudged, so each test must check the exit code
    // itself.
    RunResult Check(const std::string& zh, const std::string& en) {
        WriteFile(Root() / "src" / "zh.po", zh);
        WriteFile(Root() / "src" / "en.po", en);
        return RunTablec({"texts", "--out", (Root() / "out").string(), (Root() / "src" / "zh.po").string(),
                          (Root() / "src" / "en.po").string()});
    }
};

TEST_F(TablecTexts, EachMismatchIsReportedAtItsFileAndLine) {
    const std::string zh =
        "msgid \"only.zh\"\nmsgstr \"只有\"\n\n"      // lines 1-2
        "msgid \"coins\"\nmsgstr \"{n} 金币\"\n\n"    // 4-5
        "msgid \"level\"\nmsgstr \"第{level}关\"\n";  // 7-8
    const std::string en =
        kHeader +
        "msgid \"coins\"\nmsgid_plural \"coins\"\nmsgstr[0] \"{n} coin\"\nmsgstr[1] \"{n} coins\"\n\n"  // 4-7
        "msgid \"level\"\nmsgstr \"Level {n}\"\n\n"  // 9-10
        "msgid \"only.en\"\nmsgstr \"Only\"\n";      // 12-13
    const RunResult run = Check(zh, en);
    EXPECT_EQ(run.exitCode, 1);
    // One run has to report all four faults, so the tool may not stop at the first. Each fragment
    // is searched for on its own, which leaves their order and the surrounding text free.
    for (const char* fault :
         {"zh.po:1: \"only.zh\" has no text in en.po", "en.po:4: \"coins\" has plural forms",
          "en.po:9: \"level\" fills {n} where zh.po fills {level}", "en.po:12: \"only.en\" is not in zh.po",
          "nothing written"})
        EXPECT_NE(run.err.find(fault), std::string::npos) << fault << "\n" << run.err;
    EXPECT_FALSE(std::filesystem::exists(Root() / "out" / "texts"));
}

TEST_F(TablecTexts, AMalformedCatalogueNamesItsLine) {
    const RunResult run = Check("msgid \"a\"\nmsgstr \"一\"\n", kHeader + "msgid \"a\"\nmsgstr \"one\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("en.po:5: expected a quoted string"), std::string::npos) << run.err;
}

TEST_F(TablecTexts, GoodCataloguesAreShippedAsTheyAre) {
    // One form here against two in English is no mismatch: both entries are plural, and the number
    // of forms may differ by language.
    const std::string zh = "msgid \"coins\"\nmsgid_plural \"coins\"\nmsgstr[0] \"{n} 金币\"\n";
    const std::string en =
        kHeader +
        "msgid \"coins\"\nmsgid_plural \"coins\"\nmsgstr[0] \"{n} coin\"\nmsgstr[1] \"{n} coins\"\n";
    const RunResult run = Check(zh, en);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(Root() / "out" / "texts" / "zh.po"), zh);
    EXPECT_EQ(ReadFile(Root() / "out" / "texts" / "en.po"), en);
}

TEST_F(TablecTexts, ThePageGetsItsOwnTextsAndTheFontsEveryCharacter) {
    const std::string zh =
        "msgid \"app.name\"\nmsgstr \"喵喵\"\n\n"
        "msgid \"page.loading\"\nmsgstr \"加载中…\"\n\n"
        "msgid \"home.start\"\nmsgstr \"开始\"\n";
    const std::string en = kHeader +
                           "msgid \"app.name\"\nmsgstr \"Meow\"\n\n"
                           "msgid \"page.loading\"\nmsgstr \"Loading…\"\n\n"
                           "msgid \"home.start\"\nmsgstr \"Start\"\n";
    WriteFile(Root() / "src" / "zh.po", zh);
    WriteFile(Root() / "src" / "en.po", en);
    const RunResult run = RunTablec(
        {"texts", "--out", (Root() / "out").string(), "--page", (Root() / "page" / "page.json").string(),
         "--characters", (Root() / "page" / "characters.txt").string(), (Root() / "src" / "zh.po").string(),
         (Root() / "src" / "en.po").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // "home.start" stays out of the page's texts, while "app.name" goes in although it lacks the
    // "page." prefix.
    EXPECT_EQ(ReadFile(Root() / "page" / "page.json"),
              "{\"zh\":{\"app.name\":\"喵喵\",\"page.loading\":\"加载中…\"},"
              "\"en\":{\"app.name\":\"Meow\",\"page.loading\":\"Loading…\"}}\n");
    // Each character of the messages in both languages appears once, in code point order: Latin
    // capitals, small letters, the ellipsis, then Chinese. "home.start" counts here, giving 开 and
    // 始, but keys do not: the "p" of "app.name" is absent.
    EXPECT_EQ(ReadFile(Root() / "page" / "characters.txt"), "LMSadeginortw…中加喵始开载");
}

TEST_F(TablecTexts, APageTextWithPluralFormsFailsAtItsLine) {
    // Both languages have plural forms, so the catalogues agree with each other and only the
    // page's own rule can fail.
    const std::string zh = "msgid \"page.coins\"\nmsgid_plural \"page.coins\"\nmsgstr[0] \"{n} 金币\"\n";
    const std::string en = kHeader +
                           "msgid \"page.coins\"\nmsgid_plural \"page.coins\"\nmsgstr[0] \"{n} "
                           "coin\"\nmsgstr[1] \"{n} coins\"\n";
    WriteFile(Root() / "src" / "zh.po", zh);
    WriteFile(Root() / "src" / "en.po", en);
    const RunResult run =
        RunTablec({"texts", "--out", (Root() / "out").string(), "--page", (Root() / "page.json").string(),
                   (Root() / "src" / "zh.po").string(), (Root() / "src" / "en.po").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("zh.po:1: \"page.coins\" is the page's: it takes no plural forms"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(Root() / "page.json"));
    EXPECT_FALSE(std::filesystem::exists(Root() / "out" / "texts"));
}

}  // namespace
}  // namespace config_test
