#pragma once
// A temporary data folder (and persistent folder) for CSV tests: files written into its
// streaming folder are what FileLoader reads. Restores the previous folders afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "support/test_engine.h"

namespace csv_test {

class CsvFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the text as it is: line ends are the caller's.
    void Write(const std::string& name, std::string_view text) const;
    // Joins the lines with "\r\n".
    void WriteLines(const std::string& name, std::initializer_list<std::string_view> lines) const;

    std::filesystem::path Streaming() const { return m_dir.Path() / "data" / "streaming"; }

private:
    testing_support::TempDir m_dir{"meowsum-csv"};
    std::filesystem::path m_previousData;
    std::filesystem::path m_previousPersistent;
};

}  // namespace csv_test
