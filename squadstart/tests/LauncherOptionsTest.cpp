/*
 * Checks two decisions made at start-up: which options the command line words give, and whether
 * the display variables allow a window. Both functions take their input as parameters, so the
 * tests need no process and no changed environment.
 */
#include <gtest/gtest.h>

#include "LauncherOptions.h"

TEST(SquadstartOptions, ReadsHelpAndNoWindowAndRefusesTheRest)
{
    struct Case {
        std::vector<std::string> words;
        bool help;
        bool noWindow;
        const char* error;
    };
    // Options add up in one call, and the error names the first unknown word: "--nowindow" is
    // reported and "-x" after it is not.
    const Case cases[] = {
        {{}, false, false, ""},
        {{"--help"}, true, false, ""},
        {{"-h"}, true, false, ""},
        {{"--no-window"}, false, true, ""},
        {{"--no-window", "--help"}, true, true, ""},
        {{"goalie"}, false, false, "unknown argument \"goalie\""},
        {{"--nowindow", "-x"}, false, false, "unknown argument \"--nowindow\""},
    };
    for (const Case& c : cases) {
        const LauncherOptions options = ParseLauncherOptions(c.words);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.noWindow, c.noWindow);
        EXPECT_EQ(options.error, c.error);
    }
    EXPECT_NE(LauncherUsage("Squadstart").find("Usage: Squadstart [--no-window] [--help]"), std::string::npos);
}

TEST(SquadstartOptions, AnyNonEmptyDisplayVariableMeansAWindow)
{
    // An unset variable (null) and an empty one count the same; one non-empty value out of the
    // three is enough.
    EXPECT_FALSE(DisplayAvailable(nullptr, nullptr, nullptr));
    EXPECT_FALSE(DisplayAvailable("", "", ""));
    EXPECT_TRUE(DisplayAvailable(":0", nullptr, nullptr));
    EXPECT_TRUE(DisplayAvailable(nullptr, "wayland-0", nullptr));
    EXPECT_TRUE(DisplayAvailable(nullptr, nullptr, "offscreen"));
}
