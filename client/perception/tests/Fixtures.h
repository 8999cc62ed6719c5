#pragma once
// Version 5 messages as the real server sends them to a player.

// A left player at (-10, 5), body 30, neck -20, moving: landmarks, the
// goal, the ball, a fully identified teammate, a team-only and an
// anonymous player, and the line.
inline constexpr const char* kSeeLeftPlayer =
    "(see 123 ((flag c) 11.1 -36 -0.222 -0.9) ((flag r t) 73.7 -41) ((flag r b) 68.7 14)"
    " ((flag g r b) 62.8 -8) ((goal r) 62.8 -14) ((flag g r t) 63.4 -20) ((flag p r c) 46.1 -16)"
    " ((flag b r 20) 45.2 38) ((flag r 0) 67.4 -14) ((ball) 11 -36 0.22 0.2)"
    " ((player Mine 7) 14.9 1 -0.298 -0.2 0 30) ((player Opp) 27.1 -27) ((player) 40.4 -11)"
    " ((line r) 63.4 80))";

// Objects close behind the player, reported without their identity.
inline constexpr const char* kSeeCloseObjects =
    "(see 117 ((flag c) 0.5 0 0 0) ((flag r t) 62.8 -32) ((ball) 9 0 0 -0) ((line r) 53 90)"
    " ((Player) 1.6 161) ((Ball) 3 171) ((Flag) 2.2 -116))";

inline constexpr const char* kSenseBody =
    "(sense_body 123 (view_mode high normal) (stamina 7945 1) (speed 0.24) (head_angle -20)"
    " (kick 3) (dash 57) (turn 12) (say 0) (turn_neck 4))";
