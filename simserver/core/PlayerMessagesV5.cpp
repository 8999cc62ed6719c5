/*
 * Builds the parenthesised text messages for players of one protocol version by joining strings.
 * The functions are static and keep no state: each depends only on its arguments, and SenseBody
 * reads the player's body without changing it. Field order, blanks and parentheses are part of the
 * format that clients parse, so a change to any of them changes the protocol.
 */
#include "PlayerMessagesV5.h"

#include <cmath>

#include "Numbers.h"

namespace sim {

namespace {

const char* WidthText(ViewWidth w) {
    switch (w) {
        case ViewWidth::Narrow: return "narrow";
        case ViewWidth::Wide: return "wide";
        // Covers Normal and also keeps an unexpected value from leaving the message without a
        // width.
        default: return "normal";
    }
}

// Any side other than 'l' counts as right.
std::string CoachName(char side) { return side == 'l' ? "online_coach_left" : "online_coach_right"; }

}  // namespace

std::string PlayerMessagesV5::InitReply(char side, int unum, PlayMode mode) {
    // The leading std::string is needed: adding a char to a string literal would move a pointer
    // instead of joining text. The result looks like (init l 7 before_kick_off).
    return std::string("(init ") + side + " " + std::to_string(unum) + " " + std::string(PlayModeText(mode)) + ")";
}

std::string PlayerMessagesV5::ReconnectReply(char side, PlayMode mode) {
    return std::string("(reconnect ") + side + " " + std::string(PlayModeText(mode)) + ")";
}

std::string PlayerMessagesV5::SenseBody(int time, const PlayerBody& p) {
    std::string s = "(sense_body " + std::to_string(time) + " (view_mode ";
    s += p.highQuality ? "high " : "low ";
    s += WidthText(p.viewWidth);
    s += ") (stamina " + FormatNumber(p.stamina) + " " + FormatNumber(p.effort) + ")";
    // The speed is the length of the velocity in steps of 0.01, so its direction is not told. The
    // neck angle below is cut to a whole number.
    s += " (speed " + FormatNumber(Quantize(p.vel.Length(), 0.01)) + ")";
    s += " (head_angle " + std::to_string(TruncateInt(p.neck)) + ")";
    s += " (kick " + std::to_string(p.counts.kick) + ")";
    s += " (dash " + std::to_string(p.counts.dash) + ")";
    s += " (turn " + std::to_string(p.counts.turn) + ")";
    s += " (say " + std::to_string(p.counts.say) + ")";
    // The second parenthesis closes sense_body itself, so a new field has to go before this one.
    s += " (turn_neck " + std::to_string(p.counts.turnNeck) + "))";
    return s;
}

std::string PlayerMessagesV5::HearReferee(int time, std::string_view text) {
    return "(hear " + std::to_string(time) + " referee " + std::string(text) + ")";
}

std::string PlayerMessagesV5::HearSelf(int time, std::string_view message) {
    return "(hear " + std::to_string(time) + " self " + std::string(message) + ")";
}

// The direction stands where the other hear messages name a sender, as in (hear 12 -30 hi), so the
// listener does not learn who spoke.
std::string PlayerMessagesV5::HearPlayer(int time, int dir, std::string_view message) {
    return "(hear " + std::to_string(time) + " " + std::to_string(dir) + " " + std::string(message) + ")";
}

std::string PlayerMessagesV5::HearCoachFreeform(int time, char coachSide, std::string_view text) {
    return "(hear " + std::to_string(time) + " " + CoachName(coachSide) + " (freeform \"" + std::string(text) + "\"))";
}

std::string PlayerMessagesV5::HearCoachUnsupported(int time, char coachSide) {
    return "(hear " + std::to_string(time) + " " + CoachName(coachSide) + " (unsupported_clang))";
}

std::string PlayerMessagesV5::Score(int time, int ours, int theirs) {
    return "(score " + std::to_string(time) + " " + std::to_string(ours) + " " + std::to_string(theirs) + ")";
}

}  // namespace sim
