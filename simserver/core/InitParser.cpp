/*
 * Turns a client's opening command into a request record, with one parser each for player init,
 * reconnect and coach init. Each trims the text, checks which command it is, then moves a scanner
 * over the rest from left to right and returns at the first mistake with a word in error. Fields
 * read before the mistake stay filled, so a caller has to look at error first.
 */
#include "InitParser.h"

#include "TextScanner.h"

namespace sim {

namespace {

// "(version N)" after its '(' has been seen.
bool ReadVersionOption(TextScanner& s, double& version)
{
    // A failure can leave the scanner inside the option, so callers stop there instead of trying
    // another form.
    if (!s.AcceptWord("version"))
        return false;
    s.SkipBlanks();
    if (!s.ReadNumber(version))
        return false;
    s.SkipBlanks();
    return s.Accept(')');
}

// Reads a team name after "(init " or "(reconnect ": the error word, or "".
std::string ReadTeam(TextScanner& s, std::string& team)
{
    if (!TextScanner::IsTeamChar(s.Peek()) || s.AtEnd())
        return "illegal_teamname";
    team = s.ReadTeamChars();
    const char next = s.Peek();
    // A name cut short by a character that may not follow it gets the same error as one that is
    // too long.
    if (team.size() > InitParser::kMaxTeamName || !(s.AtEnd() || next == ' ' || next == '(' || next == ')')) {
        return "illegal_teamname_or_too_long_teamname";
    }
    return "";
}

} // namespace

PlayerInitRequest InitParser::ParsePlayerInit(std::string_view text)
{
    PlayerInitRequest r;
    const std::string_view t = TrimDatagram(text);
    if (!IsPlayerInit(t)) {
        r.error = "unknown_command";
        return r;
    }
    // Skips the six characters of "(init ". No more blanks are skipped, so the team name has to
    // begin right here.
    TextScanner s(t.substr(6));
    r.error = ReadTeam(s, r.team);
    if (!r.error.empty())
        return r;
    // The options may come in either order but once each: a second version or goalie falls through
    // to the last branch and is refused.
    bool sawVersion = false;
    bool sawGoalie = false;
    for (;;) {
        s.SkipBlanks();
        if (s.Accept(')'))
            break;
        // A text that ends without its closing parenthesis is refused here too.
        if (!s.Accept('(')) {
            r.error = "illegal_command_form";
            return r;
        }
        if (!sawVersion && s.Peek() == 'v') {
            if (!ReadVersionOption(s, r.version)) {
                r.error = "illegal_command_form";
                return r;
            }
            sawVersion = true;
        } else if (!sawGoalie && s.AcceptWord("goalie")) {
            s.SkipBlanks();
            if (!s.Accept(')')) {
                r.error = "illegal_command_form";
                return r;
            }
            sawGoalie = true;
            r.goalie = true;
        } else {
            r.error = "illegal_command_form";
            return r;
        }
    }
    s.SkipBlanks();
    if (!s.AtEnd())
        r.error = "illegal_command_form";
    return r;
}

ReconnectRequest InitParser::ParseReconnect(std::string_view text)
{
    ReconnectRequest r;
    const std::string_view t = TrimDatagram(text);
    if (!IsReconnect(t)) {
        r.error = "unknown_command";
        return r;
    }
    TextScanner s(t.substr(11));
    // The word from ReadTeam is dropped: an unusable name is answered like a team that does not
    // exist.
    if (!ReadTeam(s, r.team).empty()) {
        r.error = "no_such_team_or_player";
        return r;
    }
    s.SkipBlanks();
    if (!s.ReadInt(r.unum)) {
        r.error = "illegal_command_form";
        return r;
    }
    s.SkipBlanks();
    if (s.Accept('(')) {
        if (!ReadVersionOption(s, r.version)) {
            r.error = "illegal_command_form";
            return r;
        }
        s.SkipBlanks();
    }
    if (!s.Accept(')')) {
        r.error = "illegal_command_form";
        return r;
    }
    s.SkipBlanks();
    if (!s.AtEnd())
        r.error = "illegal_command_form";
    return r;
}

CoachInitRequest InitParser::ParseCoachInit(std::string_view text)
{
    CoachInitRequest r;
    const std::string_view t = TrimDatagram(text);
    if (!IsCoachInit(t)) {
        r.error = "illegal_command_form";
        return r;
    }
    // Drops only the five characters of "(init", so several blanks may stand before the team name,
    // unlike in a player's init.
    TextScanner s(t.substr(5));
    s.SkipBlanks();
    r.team = s.ReadTeamChars();
    const char next = s.Peek();
    if (r.team.empty() || r.team.size() > kMaxTeamName || !(s.AtEnd() || next == ' ' || next == '(' || next == ')')) {
        r.error = "illegal_command_form";
        return r;
    }
    s.SkipBlanks();
    // "(init T (version 8))" passes with an empty coach name, while "(init T)" is refused because
    // the loop below finds no name before the parenthesis.
    if (s.Peek() != '(') {
        // A coach name is required here.
        while (!s.AtEnd() && s.Peek() != ' ' && s.Peek() != '(' && s.Peek() != ')') {
            r.coachName += s.Peek();
            // Accepting the character just peeked at moves the scanner on by one, which is what
            // ends the loop.
            s.Accept(s.Peek());
        }
        if (r.coachName.empty()) {
            r.error = "illegal_command_form";
            return r;
        }
        s.SkipBlanks();
    }
    if (s.Accept('(')) {
        if (!ReadVersionOption(s, r.version)) {
            r.error = "illegal_command_form";
            return r;
        }
        s.SkipBlanks();
    }
    if (!s.Accept(')')) {
        r.error = "illegal_command_form";
        return r;
    }
    s.SkipBlanks();
    if (!s.AtEnd()) {
        r.error = "illegal_command_form";
        return r;
    }
    // Checked last, so a malformed text reports its form and not its version.
    if (r.version < 5.0)
        r.error = "illegal_client_version";
    return r;
}

} // namespace sim
