// ParseParamLine and ParseGroups on arbitrary text, against a list holding
// every value type and against the server-parameter table.
#include "CParamList.h"
#include "ServerParams.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::int32_t count = 0;
    float ratio = 0;
    bool flag = false, sw = false;
    std::string name;
    CParamList list;
    // One entry of each kind, bound to the locals above, which must outlive the list's parsing.
    list.AddEntry(ParamEntry::Integer("count", count));
    list.AddEntry(ParamEntry::Real("ratio", ratio));
    list.AddEntry(ParamEntry::Flag("flag", flag));
    list.AddEntry(ParamEntry::Switch("sw", sw));
    list.AddEntry(ParamEntry::Text("name", name, 49));
    list.ParseParamLine(text);
    // Runs on the same list, so it starts from the values the first parser left behind.
    list.ParseGroups(text);
    // The entry was declared with a capacity of 49. A longer string would still be valid memory,
    // so it takes an explicit trap to make the fuzzer report it.
    if (name.size() > 49)
        __builtin_trap();

    ServerParams params;
    // Held in a named local so that the pointer from data() stays valid through both parses.
    auto table = params.Table();
    CParamList server;
    server.AddTable(table.data());
    server.ParseParamLine(text);
    server.ParseGroups(text);
    return 0;
}
