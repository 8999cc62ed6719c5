/*
 * Maps play modes between index and name, with the fixed server table first and names met at run
 * time after it. PlayModeIndexOrAdd is the one way in for new names; the list they go to is shared
 * by the whole process, so an index stays valid across logs. Added names are not removed or
 * reordered, as stored states hold their indexes.
 */
#include "PlayModeTable.h"

#include "PlayModeNames.h"

#include <array>
#include <string>
#include <vector>

namespace fv {

namespace {

constexpr const auto& kModes = protocol::kPlayModeNames;

std::vector<std::string>& AddedModes()
{
    static std::vector<std::string> added;
    return added;
}

} // namespace

int PlayModeCount() { return static_cast<int>(kModes.size()); }

std::string_view PlayModeName(int index)
{
    if (index < 0)
        return {};
    if (index < PlayModeCount())
        return kModes[static_cast<std::size_t>(index)];
    const auto& added = AddedModes();
    const auto k = static_cast<std::size_t>(index - PlayModeCount());
    // The view points into the added string, so copy it before another name is added: the vector
    // may move its strings.
    return k < added.size() ? std::string_view(added[k]) : std::string_view();
}

int PlayModeIndex(std::string_view name)
{
    // Starts at 1 because index 0 stands for no mode and must not be found by name.
    for (std::size_t i = 1; i < kModes.size(); ++i) {
        if (kModes[i] == name)
            return static_cast<int>(i);
    }
    const auto& added = AddedModes();
    for (std::size_t k = 0; k < added.size(); ++k) {
        if (added[k] == name)
            return PlayModeCount() + static_cast<int>(k);
    }
    return -1;
}

int PlayModeIndexOrAdd(std::string_view name)
{
    const int known = PlayModeIndex(name);
    if (known >= 0)
        return known;
    auto& added = AddedModes();
    if (name.empty() || added.size() >= static_cast<std::size_t>(kMaxAddedModes))
        return 0;
    added.emplace_back(name);
    // The first added name gets PlayModeCount() itself, the next one PlayModeCount() + 1.
    return PlayModeCount() + static_cast<int>(added.size()) - 1;
}

} // namespace fv
