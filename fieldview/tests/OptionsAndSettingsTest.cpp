// The command line and the settings file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ViewerOptions.h"
#include "ViewerSettings.h"

using namespace fv;

TEST(ViewerOptions, GoodCommandLines)
{
    // An empty command line is valid and means watching a server at the default host and port.
    ViewerOptions o = ParseViewerOptions({});
    EXPECT_TRUE(o.error.empty());
    EXPECT_EQ(o.host, "localhost");
    EXPECT_EQ(o.port, 6000);
    EXPECT_TRUE(o.logPath.empty());

    o = ParseViewerOptions({"--host", "192.168.1.20", "--port", "6100"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.host, "192.168.1.20");
    EXPECT_EQ(o.port, 6100);

    // The game log is the one word without an option, and it may stand first, as here, or last, as
    // in the next command line.
    o = ParseViewerOptions({"m.rcg", "--png", "4522", "out.png", "--size", "800x560", "--trails", "4500", "4522"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.logPath, "m.rcg");
    EXPECT_TRUE(o.png);
    EXPECT_EQ(o.pngTime, 4522);
    // A cycle given without a comma means its first frame, step 0; "213,7" below asks for step 7
    // of cycle 213.
    EXPECT_EQ(o.pngStep, 0);
    EXPECT_EQ(o.pngPath, "out.png");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 560);
    EXPECT_TRUE(o.trails);
    EXPECT_EQ(o.trailsFrom, 4500);
    EXPECT_EQ(o.trailsTo, 4522);

    o = ParseViewerOptions({"--png", "213,7", "g.png", "m.rcg"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.pngTime, 213);
    EXPECT_EQ(o.pngStep, 7);

    EXPECT_TRUE(ParseViewerOptions({"--port", "1", "--help"}).help);
    EXPECT_TRUE(ParseViewerOptions({"-h", "--bogus"}).error.size() > 0); // a wrong word still counts
}

TEST(ViewerOptions, BadCommandLinesSayWhy)
{
    // `reason` need only occur somewhere in the message, so wording around it may change freely.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--port"}, "--port needs a port"},
        {{"--port", "0"}, "--port needs a port"},
        {{"--port", "65536"}, "--port needs a port"},
        {{"--port", "60x"}, "--port needs a port"},
        {{"--host"}, "--host needs"},
        {{"--host", ""}, "--host needs"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"a.rcg", "b.rcg"}, "one game log at a time"},
        {{"a.rcg", "--port", "6000"}, "--host and --port are for watching"},
        {{"--png", "10", "x.png"}, "--png needs a game log"},
        {{"a.rcg", "--png", "10"}, "--png needs a cycle and a file name"},
        {{"a.rcg", "--png", "ten", "x.png"}, "the cycle is a whole number"},
        {{"a.rcg", "--png", "-1", "x.png"}, "the cycle is a whole number"},
        {{"a.rcg", "--png", "1,", "x.png"}, "the cycle is a whole number"},
        {{"a.rcg", "--png", "1", "x.png", "--size", "800"}, "--size needs"},
        {{"a.rcg", "--png", "1", "x.png", "--size", "50x50"}, "--size needs"},
        {{"a.rcg", "--size", "800x600"}, "--size goes with --png"},
        {{"a.rcg", "--trails", "20", "10"}, "--trails needs two cycles"},
        {{"a.rcg", "--trails", "20"}, "--trails needs two cycles"},
        {{"--trails", "1", "2"}, "--trails needs a game log"},
    };
    // The failure text prints args[0], so each row needs at least one argument.
    for (const auto& c : cases) {
        const ViewerOptions o = ParseViewerOptions(c.args);
        EXPECT_NE(o.error.find(c.reason), std::string::npos) << c.args[0] << ": " << o.error;
    }
}

TEST(ViewerSettings, SavedSettingsReadBackAndBadLinesKeepDefaults)
{
    const auto dir = std::filesystem::temp_directory_path() / ("fieldview-settings-" + std::to_string(::getpid()));
    // Clears anything left by an earlier run with the same process id, as the first Load must find
    // no file.
    std::filesystem::remove_all(dir);
    // The folder "sub" does not exist yet, so Save has to create it along with its parent.
    const std::string path = (dir / "sub" / "fieldview.conf").string();
    ViewerSettings s;
    EXPECT_FALSE(s.Load(path)); // no file: the defaults
    EXPECT_EQ(s.leftColour, "#f0c800");
    s.windowX = 10;
    s.windowY = 20;
    s.windowWidth = 900;
    s.windowHeight = 650;
    s.leftColour = "#ff0000";
    s.speedIndex = 5;
    s.viewCones = true;
    std::string error;
    ASSERT_TRUE(s.Save(path, error)) << error; // makes the folder too
    ViewerSettings back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.windowX, 10);
    EXPECT_EQ(back.windowY, 20);
    EXPECT_EQ(back.windowWidth, 900);
    EXPECT_EQ(back.windowHeight, 650);
    EXPECT_EQ(back.leftColour, "#ff0000");
    // A setting that was not changed must come back with its default.
    EXPECT_EQ(back.rightColour, s.rightColour);
    EXPECT_EQ(back.speedIndex, 5);
    EXPECT_TRUE(back.viewCones);
    // Save must leave no ".new" file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    // Values with faults sit among good ones: "red" is not in the #rrggbb form, 99 and 50 are out
    // of range, and "yes" does not switch the cones on. The last line has a good value, which
    // shows that reading goes on after "nonsense" and "=".
    std::ofstream(path, std::ios::trunc) << "# comment\r\nleft_colour=red\r\nright_colour = #00FF00 \r\n"
                                            "speed=99\nwindow_width=50\nview_cones=yes\nnonsense\n=\nwindow_x=-5\n";
    ViewerSettings bad;
    // Bad lines do not make Load fail; each such setting just keeps its default.
    ASSERT_TRUE(bad.Load(path));
    EXPECT_EQ(bad.leftColour, "#f0c800");
    // The blanks around the value and the CR are trimmed, and the capital letters are kept.
    EXPECT_EQ(bad.rightColour, "#00FF00");
    EXPECT_EQ(bad.speedIndex, 2);
    EXPECT_EQ(bad.windowWidth, 1100);
    EXPECT_FALSE(bad.viewCones);
    // A negative position is valid, unlike a width that is too small.
    EXPECT_EQ(bad.windowX, -5);

    // Folders cannot be created under /proc, not even by root, so this Save fails for any user.
    EXPECT_FALSE(s.Save("/proc/no/such/place/fieldview.conf", error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}
