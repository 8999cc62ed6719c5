/*
 * Turns a ShowFrame into the text of one show, keeping no state between calls. Compose writes the
 * time, the optional mode and team parts and the ball, then calls the version's AppendPlayer for
 * each player. Those overrides chain the shared helpers, all appending to one string. A player's
 * outer parenthesis opens in AppendHead and closes in AppendCounts, so these two have to come
 * first and last.
 */
#include "MonitorSerializer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Numbers.h"

namespace sim {

namespace {

// Positions and velocities to 1e-4, angles to 1e-3, at most 6 significant
// digits, as the real server writes them.
void AppendNumber(std::string& out, double v)
{
    // Infinity and NaN would otherwise come out as words where a reader expects a number.
    if (!std::isfinite(v))
        v = 0.0;
    char buf[kNumberChars];
    out.append(buf, WriteNumber(buf, v));
}

void AppendQuantized(std::string& out, double v, double step) { AppendNumber(out, Quantize(v, step)); }

void AppendInt(std::string& out, long v)
{
    // A 64-bit long needs at most 20 characters with its sign, so to_chars cannot run out of room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendState(std::string& out, unsigned state)
{
    // Zero is a plain 0, where the format below would give 0x0; a state of 9 gives 0x9.
    if (state == 0) {
        out += '0';
        return;
    }
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "0x%x", state);
    out.append(buf, static_cast<std::size_t>(n));
}

constexpr double kPosStep = 0.0001;
constexpr double kAngleStep = 0.001;

} // namespace

std::unique_ptr<MonitorSerializer> MonitorSerializer::ForVersion(int version)
{
    switch (version) {
    case 3: return std::make_unique<MonitorSerializerV3>();
    case 4: return std::make_unique<MonitorSerializerV4>();
    case 5: return std::make_unique<MonitorSerializerV5>();
    // Callers have to expect null for any other version.
    default: return nullptr;
    }
}

std::string MonitorSerializer::Show(const ShowFrame& f) const { return Compose(f, true); }

std::string MonitorSerializer::LogShow(const ShowFrame& f) const { return Compose(f, false); }

std::string MonitorSerializer::Compose(const ShowFrame& f, bool withModeAndTeams) const
{
    std::string out;
    // Room for a whole show up front, to spare repeated growth; a longer text still fits.
    out.reserve(5120);
    out += "(show ";
    AppendInt(out, f.time);
    if (withModeAndTeams) {
        out += " (pm ";
        AppendInt(out, f.modeIndex);
        out += ") (tm ";
        out += f.teamL;
        out += ' ';
        out += f.teamR;
        out += ' ';
        AppendInt(out, f.scoreL);
        out += ' ';
        AppendInt(out, f.scoreR);
        out += ')';
    }
    out += " ((b) ";
    AppendQuantized(out, f.ballX, kPosStep);
    out += ' ';
    AppendQuantized(out, f.ballY, kPosStep);
    out += ' ';
    AppendQuantized(out, f.ballVx, kPosStep);
    out += ' ';
    AppendQuantized(out, f.ballVy, kPosStep);
    out += ')';
    for (const ShowPlayer& p : f.players) {
        out += ' ';
        AppendPlayer(out, p);
    }
    out += ')';
    return out;
}

void MonitorSerializer::AppendHead(std::string& out, const ShowPlayer& p)
{
    // The inner parenthesis closes after the number, as in "((l 7) "; the outer one stays open for
    // the rest of the player.
    out += "((";
    out += p.side;
    out += ' ';
    AppendInt(out, p.unum);
    out += ") ";
    AppendInt(out, p.type);
    out += ' ';
    AppendState(out, p.state);
    for (double v : {p.x, p.y, p.vx, p.vy}) {
        out += ' ';
        AppendQuantized(out, v, kPosStep);
    }
    out += ' ';
    AppendQuantized(out, p.body, kAngleStep);
    out += ' ';
    AppendQuantized(out, p.neck, kAngleStep);
    // These two numbers are left out entirely when the player is not pointing, so a reader must
    // tell by whether "(v" follows the neck angle.
    if (p.pointing) {
        out += ' ';
        AppendQuantized(out, p.pointX, kPosStep);
        out += ' ';
        AppendQuantized(out, p.pointY, kPosStep);
    }
    out += p.highQuality ? " (v h " : " (v l ";
    AppendInt(out, p.viewDegrees);
    out += ')';
}

void MonitorSerializer::AppendStamina(std::string& out, const ShowPlayer& p, bool withCapacity)
{
    out += " (s ";
    // These values are not quantized, only cut to six significant digits.
    AppendNumber(out, p.stamina);
    out += ' ';
    AppendNumber(out, p.effort);
    out += ' ';
    AppendNumber(out, p.recovery);
    if (withCapacity) {
        out += ' ';
        AppendNumber(out, p.capacity);
    }
    out += ')';
}

void MonitorSerializer::AppendCounts(std::string& out, const ShowPlayer& p, int how_many)
{
    out += " (c";
    // how_many must not exceed the number of entries in p.counts.
    for (int i = 0; i < how_many; ++i) {
        out += ' ';
        AppendInt(out, p.counts[static_cast<std::size_t>(i)]);
    }
    // Closes the counter group and then the player opened in AppendHead.
    out += "))";
}

void MonitorSerializerV3::AppendPlayer(std::string& out, const ShowPlayer& p) const
{
    AppendHead(out, p);
    AppendStamina(out, p, false);
    AppendCounts(out, p, 11);
}

void MonitorSerializerV4::AppendPlayer(std::string& out, const ShowPlayer& p) const
{
    AppendHead(out, p);
    AppendStamina(out, p, true);
    AppendCounts(out, p, 11);
}

void MonitorSerializerV5::AppendPlayer(std::string& out, const ShowPlayer& p) const
{
    AppendHead(out, p);
    // The focus point belongs between the view mode and the stamina, so it is written between the
    // two shared helpers.
    out += " (fp ";
    AppendQuantized(out, p.focusDist, kPosStep);
    out += ' ';
    AppendQuantized(out, p.focusDir, kAngleStep);
    out += ')';
    AppendStamina(out, p, true);
    AppendCounts(out, p, 12);
}

} // namespace sim
