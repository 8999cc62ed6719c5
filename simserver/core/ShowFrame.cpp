#include "ShowFrame.h"

#include <array>

#include "Numbers.h"
#include "PlayerState.h"

namespace sim {

namespace {

// The play modes in the order of the real server's list; the field's
// monitors receive a mode as its index here.
constexpr std::array<std::string_view, 52> kModeList = {
    "",                      "before_kick_off",       "time_over",           "play_on",
    "kick_off_l",            "kick_off_r",            "kick_in_l",           "kick_in_r",
    "free_kick_l",           "free_kick_r",           "corner_kick_l",       "corner_kick_r",
    "goal_kick_l",           "goal_kick_r",           "goal_l",              "goal_r",
    "drop_ball",             "offside_l",             "offside_r",           "penalty_kick_l",
    "penalty_kick_r",        "first_half_over",       "pause",               "human_judge",
    "foul_charge_l",         "foul_charge_r",         "foul_push_l",         "foul_push_r",
    "foul_multiple_attack_l", "foul_multiple_attack_r", "foul_ballout_l",     "foul_ballout_r",
    "back_pass_l",           "back_pass_r",           "free_kick_fault_l",   "free_kick_fault_r",
    "catch_fault_l",         "catch_fault_r",         "indirect_free_kick_l", "indirect_free_kick_r",
    "penalty_setup_l",       "penalty_setup_r",       "penalty_ready_l",     "penalty_ready_r",
    "penalty_taken_l",       "penalty_taken_r",       "penalty_miss_l",      "penalty_miss_r",
    "penalty_score_l",       "penalty_score_r",       "illegal_defense_l",   "illegal_defense_r",
};

int ViewDegrees(ViewWidth w) { return w == ViewWidth::Narrow ? 45 : w == ViewWidth::Wide ? 180 : 90; }

}  // namespace

int ShowFrame::PlayModeIndex(std::string_view modeText) {
    for (std::size_t i = 1; i < kModeList.size(); ++i)
        if (kModeList[i] == modeText) return static_cast<int>(i);
    return 0;
}

ShowFrame ShowFrame::Of(const Match& m) {
    ShowFrame f;
    f.time = m.Time();
    f.mode = PlayModeText(m.Mode());
    f.modeIndex = PlayModeIndex(f.mode);
    if (m.HasTeam('l')) f.teamL = m.TeamName('l');
    if (m.HasTeam('r')) f.teamR = m.TeamName('r');
    f.scoreL = m.Score('l');
    f.scoreR = m.Score('r');
    const BallBody& b = m.Ball();
    f.ballX = b.pos.x;
    f.ballY = b.pos.y;
    f.ballVx = b.vel.x;
    f.ballVy = b.vel.y;
    std::size_t i = 0;
    for (char side : {'l', 'r'}) {
        for (int unum = 1; unum <= 11; ++unum, ++i) {
            const PlayerBody& p = m.Player(side, unum);
            ShowPlayer& s = f.players[i];
            s.side = side;
            s.unum = unum;
            if (!p.onField) {
                // An empty slot waits off the pitch, as on the real server.
                s.x = side == 'l' ? -3.0 * unum : 3.0 * unum;
                s.y = -37.0;
                continue;
            }
            s.type = p.typeId;
            s.state = PlayerStateBits(p, m.Steps());
            s.x = p.pos.x;
            s.y = p.pos.y;
            s.vx = p.vel.x;
            s.vy = p.vel.y;
            s.body = NormalizeAngle(p.body);
            s.neck = p.neck;
            if (p.arm.Pointing(m.Steps())) {
                s.pointing = true;
                s.pointX = p.arm.target.x;
                s.pointY = p.arm.target.y;
            }
            s.focusDist = p.focusDist;
            s.focusDir = p.focusDir;
            s.highQuality = p.highQuality;
            s.viewDegrees = ViewDegrees(p.viewWidth);
            s.stamina = p.stamina;
            s.effort = p.effort;
            s.recovery = p.recovery;
            s.capacity = p.capacity;
            const CommandCounts& c = p.counts;
            s.counts = {c.kick, c.dash, c.turn, c.catchBall, c.move, c.turnNeck,
                        c.changeView, c.say, c.tackle, c.pointTo, c.attentionTo, c.changeFocus};
        }
    }
    return f;
}

}  // namespace sim
