// The catalogues of texts: what the reader accepts and refuses (with its line), plural forms,
// filled values, and the fallback of a missing key.

#include "engine/core/catalogue.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/texts.h"

namespace {

// In a raw string the \n and \" stay as two characters each, so the parser has to undo the escapes
// itself. The entry with the empty msgid is the header that carries the plural rule.
const char* kEnglish = R"(# a comment
msgid ""
msgstr ""
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "shop.coins"
msgid_plural "shop.coins"
msgstr[0] "{n} coin"
msgstr[1] "{n} coins"

#. continued over two lines, with escapes
msgid "card.title"
msgstr "Level {level}: "
"\"Tap\" here\n"
)";

TEST(CatalogueTest, ReadsPluralsContinuationsAndEscapes) {
    const engine::Catalogue c = engine::Catalogue::Parse(kEnglish);
    ASSERT_NE(c.Find("card.title"), nullptr);
    EXPECT_EQ(c.Find("card.title")->forms.front(), "Level {level}: \"Tap\" here\n");
    // Lines count from 1, and an entry stands at its msgid, not at the comment above it.
    EXPECT_EQ(c.Find("card.title")->line, 12);
    const engine::CatalogueEntry& coins = *c.Find("shop.coins");
    // The rule n != 1 picks form 0 for 1 alone; 0, 2, 21 and -1 give form 1. The count reaches
    // FormFor as text among the values, under the name n.
    for (const auto& [n, text] : std::vector<std::pair<std::string, std::string>>{
             {"0", "0 coins"}, {"1", "1 coin"}, {"2", "2 coins"}, {"21", "21 coins"}, {"-1", "-1 coins"}})
        EXPECT_EQ(engine::Fill(c.FormFor(coins, {{"n", n}}), {{"n", n}}), text) << n;
    EXPECT_EQ(c.Find("missing"), nullptr);
}

TEST(CatalogueTest, RefusesMalformedEntriesAtTheirLine) {
    const struct {
        const char* po;
        int line;
        const char* says;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"x\"\n\nmsgid \"a\"\nmsgstr \"y\"\n", 4, "defined twice"},
        {"msgid \"a\"\nmsgstr \"\"\n", 1, "no text"},
        {"msgid \"a\"\n", 1, "needs one msgstr"},
        {"msgstr \"x\"\n", 1, "without its msgid"},
        {"msgid \"a\"\nmsgstr \"x\" y\n", 2, "quoted string"},
        {"msgid \"a\"\nmsgstr \"\\q\"\n", 2, "unknown escape"},
        {"msgid \"a\"\nmsgstr \"{open\"\n", 1, "brace"},
        {"msgid \"a\"\nmsgstr \"{Bad Name}\"\n", 1, "brace"},
        {"msgid \"a\"\nmsgstr \"\xff\"\n", 1, "UTF-8"},
        {"#, fuzzy\nmsgid \"a\"\nmsgstr \"x\"\n", 1, "fuzzy"},
        {"msgctxt \"c\"\nmsgid \"a\"\nmsgstr \"x\"\n", 1, "contexts"},
        {"\"loose\"\n", 1, "continues nothing"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=n%10;\\n\"\n", 1, "cannot count"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\nmsgid \"a\"\nmsgid_plural "
         "\"a\"\n"
         "msgstr[0] \"x\"\n",
         4, "msgstr[1]"},
        {"msgid \"a\"\nmsgstr \"x\"\n\nmsgid \"\"\nmsgstr \"\"\n", 4, "header"},
        {"msgid \"a\"\nmsgid_plural \"a\"\nmsgstr \"x\"\n", 1, "msgstr[N]"},
    };
    for (const auto& c : cases) {
        try {
            engine::Catalogue::Parse(c.po);
            ADD_FAILURE() << "accepted: " << c.po;
        } catch (const engine::CatalogueError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.po << " -> " << e.what();
            EXPECT_NE(e.Reason().find(c.says), std::string::npos) << c.po << " -> " << e.what();
        }
    }
}

TEST(CatalogueTest, FillsTheValuesItNamesAndLeavesOthers) {
    // No value is given for b, so its braces stay as written, while a is filled at both places.
    // Placeholders lists a repeated name once, in order of first use.
    EXPECT_EQ(engine::Fill("{a} and {b}, {a}", {{"a", "1"}}), "1 and {b}, 1");
    EXPECT_EQ(engine::Placeholders("{n} of {total} ({n})"), (std::vector<std::string>{"n", "total"}));
}

TEST(TextsTest, AMissingKeyShowsTheFallbackTextAndIsLoggedOnce) {
    engine::Services::ResetAll();
    // The first catalogue, en, has only "a"; the second is the fallback and has both keys. So "b"
    // comes from the fallback with its value filled in, and "nowhere", found in neither, is shown
    // as the key itself.
    engine::Texts::Use(
        "en", engine::Catalogue::Parse("msgid \"a\"\nmsgstr \"Play\"\n"),
        engine::Catalogue::Parse("msgid \"a\"\nmsgstr \"开始\"\n\nmsgid \"b\"\nmsgstr \"第{n}关\"\n"));
    EXPECT_EQ(engine::Tr("a"), "Play");
    EXPECT_EQ(engine::Tr("b", {{"n", "3"}}), "第3关");
    EXPECT_EQ(engine::Tr("b", {{"n", "4"}}), "第4关");
    EXPECT_EQ(engine::Tr("nowhere"), "nowhere");
    // "b" was looked up twice, with 3 and with 4, yet one warning is expected: it is given once
    // for the key, not for each filled text.
    int warned = 0;
    for (const auto& line : engine::Log::Recent(100))
        if (line.text.find("\"b\" is missing in en") != std::string::npos) ++warned;
    EXPECT_EQ(warned, 1);
    engine::Services::ResetAll();
}

}  // namespace
