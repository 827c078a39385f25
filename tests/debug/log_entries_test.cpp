/*
 * Checks the bounded list of log lines behind the log window: which lines survive when it is full,
 * and how repeats are folded into one line with a count.
 */
#include "debug/log_entries.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;

// Flattens the view into pairs of "level:text" and count, copying the text so that the result does
// not point into the entries.
std::vector<std::pair<std::string, std::size_t>> Shown(const Debug::LogEntries& entries, bool folded) {
    std::vector<Debug::LogEntries::Line> view;
    entries.View(folded, view);
    std::vector<std::pair<std::string, std::size_t>> out;
    for (auto& line : view)
        out.emplace_back(std::string(engine::LogLevelName(line.entry->level)) + ":" + line.entry->text,
                         line.count);
    return out;
}

TEST(LogEntries, KeepsTheNewestUpToCapacity) {
    Debug::LogEntries entries(3);
    for (int i = 1; i <= 5; ++i) entries.Add({LogLevel::Info, std::to_string(i)});
    ASSERT_EQ(entries.Size(), 3u);
    // Index 0 is the oldest line kept: after adding 1 to 5, only 3, 4 and 5 remain.
    EXPECT_EQ(entries.At(0).text, "3");
    EXPECT_EQ(entries.At(2).text, "5");
    entries.Clear();
    EXPECT_EQ(entries.Size(), 0u);
}

TEST(LogEntries, FoldingCountsIdenticalLinesAtTheirFirstPlace) {
    Debug::LogEntries entries(10);
    entries.Add({LogLevel::Info, "a"});
    entries.Add({LogLevel::Error, "b"});
    entries.Add({LogLevel::Info, "a"});
    entries.Add({LogLevel::Warning, "a"});  // same text, other level: a line of its own
    entries.Add({LogLevel::Error, "b"});
    entries.Add({LogLevel::Info, "a"});

    using Shown_t = std::vector<std::pair<std::string, std::size_t>>;
    EXPECT_EQ(Shown(entries, true), (Shown_t{{"info:a", 3}, {"error:b", 2}, {"warning:a", 1}}));
    EXPECT_EQ(Shown(entries, false).size(), 6u);
    EXPECT_EQ(Shown(entries, false)[2], (std::pair<std::string, std::size_t>{"info:a", 1}));
}

TEST(LogEntries, FoldedCountsForgetDroppedLines) {
    Debug::LogEntries entries(3);
    entries.Add({LogLevel::Info, "x"});
    entries.Add({LogLevel::Info, "y"});
    entries.Add({LogLevel::Info, "x"});
    entries.Add({LogLevel::Info, "y"});  // drops the first x
    using Shown_t = std::vector<std::pair<std::string, std::size_t>>;
    // What is left is y, x, y. The dropped x takes its count and its first place with it, so y now
    // leads with 2 and x has 1.
    EXPECT_EQ(Shown(entries, true), (Shown_t{{"info:y", 2}, {"info:x", 1}}));
}

}  // namespace
