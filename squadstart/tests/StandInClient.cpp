// Stands in for the client program in the launcher's tests: writes its
// working directory and then each argument on a line of its own to
// argv-<pid>.txt in its working directory, and ends.

#include <cstdio>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) {
        return 1;
    }
    std::string text = std::string(cwd) + "\n";
    for (int i = 1; i < argc; ++i) {
        text += argv[i];
        text += "\n";
    }
    const std::string name = "argv-" + std::to_string(getpid()) + ".txt";
    const std::string partial = name + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) {
        return 1;
    }
    // Appearing whole under its final name, the file is never read half done.
    return std::rename(partial.c_str(), name.c_str()) == 0 ? 0 : 1;
}
