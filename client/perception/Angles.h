#pragma once
// Angle conversion shared by the localisation and the roles. PI is the
// five-decimal value the team's geometry has always used, not the full
// precision one; results depend on it in the last decimals.

inline constexpr double PI = 3.14159;
inline constexpr double DEG2RAD = PI / 180.0;
inline constexpr double RAD2DEG = 180.0 / PI;
