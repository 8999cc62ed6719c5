/*
 * Constant texts shared by several test files, which replay them through a cursor or send them
 * over a socket.
 */
#pragma once
// Message texts as a protocol 7 server sends them to an online coach.

namespace fixtures {

// The values carry no names and are matched by position: 14.02 is read as goal_width and 5 as
// inertia_moment. Adding or dropping one shifts all that follow, and with them the numbers the
// reader tests expect.
inline constexpr const char* kServerParamV7 =
    "(server_param 14.02 5 0.3 0.4 0.1 60 1.05 1 8000 45 1 0.3 0.5 0.002 1 0.3 0.6 0.005 0.6 0.01 0.1 0 1 1 1 1 "
    "0.085 0.94 0.05 0.2 3 2.7 0.006 0.027 0.7 2 1.7 100 -100 180 -180 180 -180 90 -90 90 3 0 0 0 0 1.085 1.2 1 1 "
    "2 1 2.5 0 0 128 128 300 1 1 1 1 50 1 3000 100 150 10 100 300 10 1 1 1 5 1 1 1 9.15 50 0.1 0.01 -1 -1 -1 -1 -1 "
    "-1 -1 0 0 0 100 0 0 0 0 100)";
inline constexpr const char* kPlayerParamV7 =
    "(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)";
inline constexpr const char* kPlayerType0V7 = "(player_type 0 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)";
inline constexpr const char* kPlayerType1V7 =
    "(player_type 1 1.05 51.155 0.489837 7.24591 0.00497416 0.3 0.782755 0.182755 91.0134 0.835946 0.435946)";
inline constexpr const char* kSeeGlobal =
    "(see_global 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) ((p \"Reds\" 1 goalie) -14 -3 0 0 0 0) "
    "((p \"Reds\" 2) -5 0 0 0 0 0) ((p \"Blues\" 4) 25 -0 0 0 0 0))";

} // namespace fixtures
