/*
 * Decides from the environment and the options whether a window is wanted, and finds and starts
 * the window program beside the running one.
 */
#include "CWindowProgram.h"

#include <cstdlib>
#include <unistd.h>

namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

} // namespace

bool CWindowProgram::Wanted(const ClientLaunch& launch)
{
    const ClientOptions& options = launch.options;
    if (options.help || !options.error.empty() || !options.replayFile.empty())
        return false;
    return IsSet(std::getenv("DISPLAY")) || IsSet(std::getenv("WAYLAND_DISPLAY")) ||
           IsSet(std::getenv("QT_QPA_PLATFORM"));
}

std::string CWindowProgram::Path()
{
    char self[4096];
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    // readlink adds no NUL, so the length ends the string.
    std::string path(self, static_cast<std::size_t>(length));
    std::size_t slash = path.rfind('/');
    // The slash is kept: /usr/bin/client gives /usr/bin/client-window.
    return path.substr(0, slash + 1) + "client-window";
}

bool CWindowProgram::Exec(char** argv)
{
    std::string path = Path();
    if (path.empty())
        return false;
    ::execv(path.c_str(), argv);
    // Reached only when execv failed.
    return false;
}
