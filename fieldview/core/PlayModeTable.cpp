#include "PlayModeTable.h"

#include <array>
#include <string>
#include <vector>

namespace fv {

namespace {

constexpr std::array<std::string_view, 52> kModes = {
    "",                    "before_kick_off",      "time_over",           "play_on",
    "kick_off_l",          "kick_off_r",           "kick_in_l",           "kick_in_r",
    "free_kick_l",         "free_kick_r",          "corner_kick_l",       "corner_kick_r",
    "goal_kick_l",         "goal_kick_r",          "goal_l",              "goal_r",
    "drop_ball",           "offside_l",            "offside_r",           "penalty_kick_l",
    "penalty_kick_r",      "first_half_over",      "pause",               "human_judge",
    "foul_charge_l",       "foul_charge_r",        "foul_push_l",         "foul_push_r",
    "foul_multiple_attack_l", "foul_multiple_attack_r", "foul_ballout_l", "foul_ballout_r",
    "back_pass_l",         "back_pass_r",          "free_kick_fault_l",   "free_kick_fault_r",
    "catch_fault_l",       "catch_fault_r",        "indirect_free_kick_l", "indirect_free_kick_r",
    "penalty_setup_l",     "penalty_setup_r",      "penalty_ready_l",     "penalty_ready_r",
    "penalty_taken_l",     "penalty_taken_r",      "penalty_miss_l",      "penalty_miss_r",
    "penalty_score_l",     "penalty_score_r",      "illegal_defense_l",   "illegal_defense_r",
};

std::vector<std::string>& AddedModes() {
    static std::vector<std::string> added;
    return added;
}

}  // namespace

int PlayModeCount() { return static_cast<int>(kModes.size()); }

std::string_view PlayModeName(int index) {
    if (index < 0) return {};
    if (index < PlayModeCount()) return kModes[static_cast<std::size_t>(index)];
    const auto& added = AddedModes();
    const auto k = static_cast<std::size_t>(index - PlayModeCount());
    return k < added.size() ? std::string_view(added[k]) : std::string_view();
}

int PlayModeIndex(std::string_view name) {
    for (std::size_t i = 1; i < kModes.size(); ++i) {
        if (kModes[i] == name) return static_cast<int>(i);
    }
    const auto& added = AddedModes();
    for (std::size_t k = 0; k < added.size(); ++k) {
        if (added[k] == name) return PlayModeCount() + static_cast<int>(k);
    }
    return -1;
}

int PlayModeIndexOrAdd(std::string_view name) {
    const int known = PlayModeIndex(name);
    if (known >= 0) return known;
    auto& added = AddedModes();
    if (name.empty() || added.size() >= static_cast<std::size_t>(kMaxAddedModes)) return 0;
    added.emplace_back(name);
    return PlayModeCount() + static_cast<int>(added.size()) - 1;
}

}  // namespace fv
