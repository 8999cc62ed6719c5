// The display check: what the environment names, a display that is gone,
// and a real X server that is there.

#include "DisplayProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Case {
    const char* qpa;
    const char* display;
    const char* wayland;
    bool named;
    bool usable;
    const char* problem; // a part of it
};

TEST(DisplayProbe, WhatTheEnvironmentNamesAndWhetherItOpens)
{
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false, false, ""},
        {"", "", "", false, false, ""},
        {"offscreen", nullptr, nullptr, true, true, ""},
        {"minimal;xcb", ":4242", nullptr, true, true, ""},
        {"xcb", ":4242", nullptr, true, false, "the X display \":4242\" cannot be opened"},
        {"xcb", nullptr, nullptr, true, false, "DISPLAY is not set"},
        {nullptr, ":4242", nullptr, true, false, "the X display \":4242\" cannot be opened"},
        {nullptr, "/no/such/socket:0", nullptr, true, false, "cannot be opened"},
        {nullptr, nullptr, "wayland-4242", true, false, "the Wayland display \"wayland-4242\" cannot be reached"},
        {nullptr, ":4242", "wayland-4242", true, false, "Wayland display"},
        {"wayland", nullptr, nullptr, true, false, "\"wayland-0\" cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qpa ? c.qpa : "-") + " " + (c.display ? c.display : "-") + " " +
                     (c.wayland ? c.wayland : "-"));
        DisplayCheck check = CheckDisplay(c.qpa, c.display, c.wayland, "/no/such/runtime");
        EXPECT_EQ(check.named, c.named);
        EXPECT_EQ(check.Usable(), c.usable);
        EXPECT_NE(check.problem.find(c.problem), std::string::npos) << check.problem;
    }
}

TEST(DisplayProbe, ARealXServerOpens)
{
    if (::access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_FAIL() << "Xvfb is missing (scripts/setup.sh installs it)";
    // The server picks a free display and writes its number once it is ready.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    char program[] = "/usr/bin/Xvfb";
    char displayFd[] = "-displayfd";
    std::string fd = std::to_string(ready[1]);
    char noTcp[] = "-nolisten";
    char tcp[] = "tcp";
    char noReset[] = "-noreset"; // a server resets, refusing for a moment, when its last client leaves
    char* argv[] = {program, displayFd, fd.data(), noTcp, tcp, noReset, nullptr};
    pid_t server = 0;
    ASSERT_EQ(::posix_spawn(&server, program, nullptr, nullptr, argv, environ), 0);
    ::close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (::poll(&wait, 1, 10000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(ready[0]);
    std::string display = ":";
    display += number;
    DisplayCheck check = CheckDisplay(nullptr, display.c_str(), nullptr, nullptr);
    DisplayCheck throughQt = CheckDisplay("xcb", display.c_str(), nullptr, nullptr);
    ::kill(server, SIGTERM);
    int status = 0;
    ::waitpid(server, &status, 0);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    EXPECT_TRUE(check.Usable()) << check.problem;
    EXPECT_TRUE(throughQt.Usable()) << throughQt.problem;
    // Gone again. Other X servers on the machine may take a number as soon as
    // it is free: the display's lock file, held with our own (live) process
    // id, keeps them off it while we look.
    const std::string lock = "/tmp/.X" + number + "-lock";
    const int held = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
    ASSERT_GE(held, 0) << "another X server took display " << display << " at once";
    const std::string pid = std::to_string(::getpid());
    const std::string text = std::string(pid.size() < 10 ? 10 - pid.size() : 0, ' ') + pid + "\n";
    const bool written = ::write(held, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(held);
    EXPECT_TRUE(written);
    EXPECT_FALSE(CheckDisplay(nullptr, display.c_str(), nullptr, nullptr).Usable());
    ::unlink(lock.c_str());
}

} // namespace
