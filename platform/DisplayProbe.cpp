/*
 * Finds out whether a display can be reached by connecting to it briefly, and puts any obstacle
 * into words. CheckDisplay picks the probe from the values given: a named Qt platform decides
 * alone, otherwise X is tried before Wayland. An empty problem text means that no obstacle was
 * found, and named tells whether any display setting was present at all. The overload without
 * parameters feeds it from the environment.
 */
#include "DisplayProbe.h"

#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A variable that is set but empty counts as not set.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

std::string ProbeX(const char* display)
{
    if (!IsSet(display))
        return "DISPLAY is not set";
    const std::string name = display;
    // Loading the library at run time lets its absence become a message; a linked dependency would
    // stop the program from starting.
    void* library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return "the X connection library (libxcb) is missing";
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(::dlsym(library, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(::dlsym(library, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(::dlsym(library, "xcb_disconnect"));
    std::string problem;
    if (!connect || !hasError || !disconnect) {
        problem = "the X connection library (libxcb) is unusable";
    } else {
        void* connection = connect(display, nullptr);
        // xcb_connect returns an object even when the connection fails, so the error has to be
        // asked for, and the object is released in either case.
        if (!connection || hasError(connection) != 0)
            problem = "the X display \"" + name + "\" cannot be opened";
        if (connection)
            disconnect(connection);
    }
    ::dlclose(library);
    return problem;
}

std::string ProbeWayland(const char* waylandDisplay, const char* runtimeDir)
{
    std::string name = IsSet(waylandDisplay) ? waylandDisplay : "wayland-0";
    std::string path = name;
    // An absolute name is the socket's path itself. Otherwise "wayland-0" under "/run/user/1000"
    // gives "/run/user/1000/wayland-0".
    if (name[0] != '/') {
        if (!IsSet(runtimeDir))
            return "XDG_RUNTIME_DIR is not set for the Wayland display \"" + name + "\"";
        path = std::string(runtimeDir) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path exactly as long as the field is refused too, since the copy below includes the zero
    // byte.
    if (path.size() >= sizeof address.sun_path)
        return "the Wayland display path \"" + path + "\" is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return "no socket for the Wayland display";
    bool reached = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return reached ? std::string() : "the Wayland display \"" + name + "\" cannot be reached";
}

} // namespace

DisplayCheck CheckDisplay(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                          const char* runtimeDir)
{
    DisplayCheck check;
    check.named = IsSet(qpaPlatform) || IsSet(display) || IsSet(waylandDisplay);
    if (!check.named)
        return check;
    if (IsSet(qpaPlatform)) {
        std::string platform = qpaPlatform;
        // Only the first platform counts, without its options: "wayland;xcb" becomes "wayland".
        // With no separator the whole text stays.
        platform = platform.substr(0, platform.find_first_of(";:"));
        if (platform == "xcb")
            check.problem = ProbeX(display);
        else if (platform.compare(0, 7, "wayland") == 0)
            check.problem = ProbeWayland(waylandDisplay, runtimeDir);
        // Any other platform, such as "offscreen", returns with no problem because nothing is
        // probed for it.
        return check;
    }
    if (IsSet(display)) {
        check.problem = ProbeX(display);
        // A working X display settles it. If X fails, its message stands only when no Wayland
        // display is named; otherwise the Wayland result replaces it.
        if (check.problem.empty() || !IsSet(waylandDisplay))
            return check;
    }
    check.problem = ProbeWayland(waylandDisplay, runtimeDir);
    return check;
}

DisplayCheck CheckDisplay()
{
    return CheckDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                        std::getenv("XDG_RUNTIME_DIR"));
}
