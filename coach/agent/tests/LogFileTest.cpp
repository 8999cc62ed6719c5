/*
 * Covers both directions of CLogFile: writing a date line followed by message lines, and splitting
 * a stream back into lines. The writing test reads its file back from the temporary directory,
 * while the reading test works on a stream in memory.
 */
#include "CLogFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(CoachLogFile, DateLineInEnglish)
{
    // tm counts years from 1900 and months from 0. mktime takes these fields as local time, and -1
    // leaves daylight saving for it to decide.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 5;
    when.tm_hour = 9;
    when.tm_min = 7;
    when.tm_isdst = -1;
    EXPECT_EQ(CLogFile::DateLine(std::mktime(&when)), "Monday, January 05, 2026, 09:07 \n");
}

TEST(CoachLogFile, WritesTheDateLineThenEachTextAsOneLine)
{
    std::string path = testing::TempDir() + "coach_log_write.log";
    {
        CLogFile log;
        log.WriteLine("before opening"); // nothing open: nothing written
        log.OpenForWrite(path);
        ASSERT_TRUE(log.IsOpen());
        log.WriteLine("(see_global 1)");
        log.WriteLine("(ok team_names (team l A))\n");
        log.WriteLine("100% %s %n"); // never read as a format
    }
    // The date line depends on the clock, so the comparison starts after the first line feed. The
    // second text brought its own line feed and gets no other.
    std::string text = ReadAll(path);
    auto firstLine = text.find('\n');
    ASSERT_NE(firstLine, std::string::npos);
    EXPECT_EQ(text.substr(firstLine + 1), "(see_global 1)\n(ok team_names (team l A))\n100% %s %n\n");

    CLogFile nowhere;
    nowhere.OpenForWrite(testing::TempDir() + "no_such_dir/x.log");
    EXPECT_FALSE(nowhere.IsOpen());
    nowhere.OpenForWrite("");
    EXPECT_FALSE(nowhere.IsOpen());
}

TEST(CoachLogFile, ReadLineSplitsAtLineFeedsZerosAndCapacity)
{
    static const char kData[] = "first\r\nsecond\0third\n\nabcdefghij\nlast";
    // The size leaves out the literal's closing zero but keeps the one inside, after "second".
    std::FILE* memory = fmemopen(const_cast<char*>(kData), sizeof kData - 1, "r");
    ASSERT_NE(memory, nullptr);
    CLogFile log;
    log.Adopt(memory);
    // Room for seven characters and the zero, so "abcdefghij" arrives as "abcdefg" and "hij".
    char buffer[8];
    std::vector<std::string> lines;
    long length = 0;
    // An empty line has length 0, so only a negative length ends the loop.
    while ((length = log.ReadLine(buffer, sizeof buffer)) >= 0) {
        EXPECT_EQ(static_cast<std::size_t>(length), std::strlen(buffer));
        lines.emplace_back(buffer);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third", "", "abcdefg", "hij", "last"}));
    EXPECT_EQ(log.ReadLine(buffer, sizeof buffer), -1);

    CLogFile closed;
    EXPECT_EQ(closed.ReadLine(buffer, sizeof buffer), -1);
}
