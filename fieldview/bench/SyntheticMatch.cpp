/*
 * Writes a made-up match log that comes out the same for the same arguments, since every position
 * is computed from the cycle number. WriteSyntheticMatch copies the head of a real log, then loops
 * over the cycles, writing play-mode changes and the lines built by Show, with a goal and stopped
 * time at cycles 300, 900, 1500 and so on. Show passes its computed coordinates through Num to
 * keep them short.
 */
#include "SyntheticMatch.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace fvbench {

namespace {

std::string Num(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    std::string s = buffer;
    // For a finite value %.4f leaves a point in the text, so the loop stops there at the latest:
    // 12.5000 becomes 12.5, and 3.0000 becomes "3." before the point goes too.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.00001 prints as -0.0000 and is trimmed to -0.
    return s == "-0" ? "0" : s;
}

std::string Show(int time, int cycle)
{
    std::string s = "(show " + std::to_string(time) + " ((b) " + Num(30 * std::sin(cycle * 0.01)) + " " +
                    Num(20 * std::cos(cycle * 0.013)) + " 0.5 -0.1)";
    for (char side : {'l', 'r'}) {
        for (int u = 1; u <= 11; ++u) {
            const double phase = u * 0.7 + (side == 'r' ? 3 : 0);
            const double x = (side == 'l' ? -1 : 1) * (5 + 4 * u) + 6 * std::sin(cycle * 0.02 + phase);
            const double y = -30 + 5.5 * u + 4 * std::cos(cycle * 0.017 + phase);
            s += std::string(" ((") + side + " " + std::to_string(u) + ") " + std::to_string(u % 7) + " " +
                 (u == 1 ? "0x9" : "0x1") + " " + Num(x) + " " + Num(y) + " 0.1234 -0.0567 " +
                 Num(std::fmod(cycle * 3.0 + u * 10, 360) - 180) + " " + Num(std::fmod(cycle, 90) - 45) +
                 " (v h 90) (fp 0 0) (s " + Num(8000 - std::fmod(cycle, 3000)) + " 0.95811 1 130600) (c " +
                 std::to_string(cycle / 3) + " " + std::to_string(cycle) + " " + std::to_string(cycle / 2) + " 0 1 " +
                 std::to_string(cycle / 4) + " 2 0 0 0 0 0))";
        }
    }
    return s + ")";
}

} // namespace

int WriteSyntheticMatch(const std::string& realLogHead, const std::string& path, int cycles)
{
    std::ofstream out(path, std::ios::trunc);
    std::istringstream head(realLogHead);
    std::string line;
    // The header and parameter lines of the real log.
    while (std::getline(head, line)) {
        // The real match starts here; its own modes and shows must not mix with the made-up ones.
        if (line.rfind("(playmode", 0) == 0 || line.rfind("(show", 0) == 0)
            break;
        out << line << "\n";
    }
    int shows = 0;
    int left = 0, right = 0;
    out << "(playmode 1 kick_off_l)\n(team 1 Reds Blues 0 0)\n";
    for (int t = 1; t <= cycles; ++t) {
        if (t % 20 == 10)
            out << "(playmode " << t << " play_on)\n";
        if (t % 20 == 0)
            out << "(playmode " << t << " kick_in_" << (t % 40 ? 'l' : 'r') << ")\n";
        out << Show(t, t) << "\n";
        ++shows;
        if (t % 600 == 300) { // a goal: 50 frozen cycles, then the kick-off
            ((t / 600) % 2 ? right : left)++;
            out << "(playmode " << t << " goal_" << ((t / 600) % 2 ? 'r' : 'l') << ")\n";
            out << "(team " << t << " Reds Blues " << left << " " << right << ")\n";
            // The written time stays at t while the motion runs on, so these shows differ only in
            // step once read. With 6000 cycles there are ten goals, giving 6000 + 500 shows.
            for (int k = 0; k < 50; ++k, ++shows)
                out << Show(t, t + k) << "\n";
            out << "(playmode " << t << " kick_off_" << ((t / 600) % 2 ? 'l' : 'r') << ")\n";
        }
    }
    out << "(playmode " << cycles << " time_over)\n";
    return shows;
}

} // namespace fvbench
