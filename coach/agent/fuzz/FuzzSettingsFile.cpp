// The settings-file reader on arbitrary file contents, then the command-line
// reader on the same bytes split at zero bytes into arguments.
#include "CCoachOptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CCoachOptions options;
    if (size > 0) {
        std::string contents(reinterpret_cast<const char*>(data), size);
        if (std::FILE* file = fmemopen(contents.data(), contents.size(), "r")) {
            options.params.ReadSettingsStream(file);
            std::fclose(file);
        }
    }
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        // A "-file" argument would read a real file; the reader is fuzzed above.
        if (argument != "-file")
            argv.push_back(argument.c_str());
    }
    options.params.ParseArguments(static_cast<int>(argv.size()), argv.data());
    if (options.host.size() > CCoachOptions::kTextCapacity || options.team_name.size() > CCoachOptions::kTextCapacity)
        __builtin_trap();
    return 0;
}
