#include "CMessageParser.h"

#include "CWorldModel.h"
#include "NumberReading.h"
#include "ParenthesisGate.h"
#include "ScannedObject.h"
#include "SeeObjectScan.h"
#include "TokenScan.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

using namespace token_scan;
using see_scan::ObjectKind;
using see_scan::ScannedObject;

namespace {

// First character of a token (tokens are never empty).
char FirstLetter(std::string_view token) { return token.empty() ? '\0' : token.front(); }

// The one store of a see object, whichever reader filled its record: into
// the ball, a flag, a goal, the line or the next free player slot, when
// its token counts fit the rules of its kind; otherwise nothing changes. A
// ball's name is one token, a goal's or a line's two, so "at least 2
// values" is "at least 3 tokens" for a ball and "at least 4" for a goal.
// Inlined into every reader, the see loop above all, where a call per
// object would cost more than the store itself.
[[gnu::always_inline]] inline void StoreObject(CWorldModel& w, const ScannedObject& o)
{
    const int values = o.valueTokens;
    const double* const v = o.values;
    switch (o.kind) {
    case ObjectKind::Ball: {
        if (values < 2)
            return;
        SeenBall& ball = w.ball;
        ball.seen = true;
        ball.distance = v[0];
        ball.direction = v[1];
        if (values == 4) { // exactly 5 tokens
            ball.distanceChange = v[2];
            ball.directionChange = v[3];
        }
        return;
    }
    case ObjectKind::Flag: {
        if (values < 2 || static_cast<unsigned>(o.flagIndex) >= static_cast<unsigned>(kFlagCount))
            return;
        SeenFlag& flag = w.flags[static_cast<std::size_t>(o.flagIndex)];
        flag.seen = true;
        flag.distance = v[0];
        flag.direction = v[1];
        if (values == 4) {
            flag.distanceChange = v[2];
            flag.directionChange = v[3];
        }
        return;
    }
    case ObjectKind::Goal: {
        if (values < 2)
            return;
        SeenGoal& goal = w.goals[o.words[0] == "l" ? 0 : 1];
        goal.seen = true;
        goal.side = o.words[0].front();
        goal.distance = v[0];
        goal.direction = v[1];
        if (values == 4) { // exactly 6 tokens
            goal.distanceChange = v[2];
            goal.directionChange = v[3];
        }
        return;
    }
    case ObjectKind::Line:
        if (values != 2) // exactly 4 tokens
            return;
        w.line.side = o.words[0].front();
        w.line.distance = v[0];
        w.line.direction = v[1];
        return;
    case ObjectKind::Player: {
        // Without even the object word there is no player: a slot never
        // carries values while its seen flag is false.
        if (o.nameTokens < 1)
            return;
        SeenPlayer* slot = nullptr;
        for (SeenPlayer& p : w.players) {
            if (!p.seen) {
                slot = &p;
                break;
            }
        }
        if (!slot)
            return; // all 22 slots in use
        slot->seen = true;
        if (o.nameTokens >= 2) {
            slot->team = o.words[0];
            if (slot->team == w.game.teamName)
                slot->teammate = true;
            else
                slot->opponent = true;
        }
        if (o.nameTokens >= 3)
            slot->uniformNumber = o.words[1];
        if (o.nameTokens == 4)
            slot->goalie = true;
        if (values >= 2) {
            slot->distance = v[0];
            slot->direction = v[1];
        }
        if (values >= 4) {
            slot->distanceChange = v[2];
            slot->directionChange = v[3];
        }
        if (values == 6) {
            slot->bodyDirection = v[4];
            slot->headDirection = v[5];
        }
        return;
    }
    }
}

// The record of an object read from tokens: the name's tokens as the
// words after the object word (from name token `first` on), and the values
// read as real fields.
void TakeWords(see_scan::ScannedObject& o, const std::vector<std::string_view>& name, std::size_t first)
{
    for (std::size_t k = 0; k < std::size(o.words) && first + k < name.size(); ++k)
        o.words[k] = name[first + k];
}

void TakeValues(see_scan::ScannedObject& o, const std::vector<std::string_view>& tokens, std::size_t first)
{
    const std::size_t count = tokens.size() > first ? tokens.size() - first : 0;
    o.valueTokens = static_cast<int>(count);
    for (std::size_t k = 0; k < count && k < static_cast<std::size_t>(see_scan::kMaxValues); ++k)
        o.values[k] = ReadReal(tokens[first + k]);
}

} // namespace

CMessageParser::~CMessageParser() = default;

int CMessageParser::Tokenize(TokenList& list, std::string_view text)
{
    return AppendTokens(list, text, Readable{text.data(), text.data() + text.size()});
}

int CMessageParser::Split(std::string_view text, TokenViews& list) const
{
    list.clear(); // keeps the capacity, so refilling does not allocate
    return AppendTokens(list, text, ReadableAround(text, message_));
}

std::size_t CMessageParser::SplitNamed(std::string_view chunk, TokenViews* name, TokenViews& values) const
{
    if (name)
        name->clear();
    values.clear();
    if (chunk.size() < 3)
        return std::string_view::npos;
    if (kMasks && chunk.size() <= 64) {
        // One scan of the chunk gives the first ')' from the third character
        // and both token lists: the name's tokens lie in characters 2 to
        // that ')' (the ones before count as delimiters, as if the name's
        // text started there), the values' tokens after it.
        const CharMasks masks = ScanMasks(chunk.data(), chunk.size(), ReadableAround(chunk, message_));
        const std::uint64_t closes = masks.closes & LowBits(chunk.size()) & ~LowBits(2);
        if (closes == 0)
            return std::string_view::npos;
        const auto close = static_cast<std::size_t>(std::countr_zero(closes));
        if (name)
            TokensFromMask(*name, chunk.data(), masks.delimiters | LowBits(2), close + 1);
        TokensFromMask(values, chunk.data(), masks.delimiters | LowBits(close + 1), chunk.size());
        return close;
    }
    const std::size_t close = chunk.find(')', 2);
    if (close == std::string_view::npos)
        return close;
    if (name)
        Split(chunk.substr(2, close - 2 + 1), *name);
    Split(chunk.substr(close), values);
    return close;
}

int CMessageParser::FlagIndex(std::string_view name) { return FlagIndexOf(name); }

char CMessageParser::Parse(std::string_view text)
{
    // A received text ends at its first NUL byte.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    // The gate: the depth may never drop below zero and must end at zero.
    if (!ParenthesesBalance(text) || text.size() < 4)
        return 0;

    const char kind = text[3];
    switch (kind) {
    case 'a': ParseHear(text); break;
    case 'c': ParseReconnectReply(text); break;
    case 'e': ParseSee(text); break;
    case 'i': ParseInitReply(text); break;
    case 'n': ParseSenseBody(text); break;
    default: break;
    }
    return kind;
}

void CMessageParser::ParseInitReply(std::string_view text)
{
    if (!worldRef)
        return;
    TokenViews& t = tokens_;
    if (Split(text, t) != 4)
        return;
    GameInfo& game = worldRef->game;
    game.side = FirstLetter(t[1]);
    game.uniformNumber = t[2];
    game.playMode = t[3];
}

void CMessageParser::ParseReconnectReply(std::string_view text)
{
    if (!worldRef)
        return;
    TokenViews& t = tokens_;
    if (Split(text, t) != 3)
        return;
    worldRef->game.side = FirstLetter(t[1]);
    worldRef->game.playMode = t[2];
}

void CMessageParser::ParseHear(std::string_view text)
{
    if (!worldRef)
        return;
    TokenViews& t = tokens_;
    if (Split(text, t) != 4)
        return;
    HeardMessage& heard = worldRef->heard;
    heard.time = t[1];
    heard.sender = t[2];
    heard.message = t[3];
}

void CMessageParser::ParseSenseBody(std::string_view text)
{
    if (!worldRef)
        return;
    TokenViews& t = tokens_;
    if (Split(text, t) != 22)
        return;
    // The words at the even positions are not compared: the shape (22
    // tokens) is what identifies the message.
    BodySense& body = worldRef->body;
    body.time = ReadInt(t[1]);
    body.viewQuality = t[3];
    body.viewWidth = t[4];
    body.stamina = ReadInt(t[6]);
    body.effort = ReadReal(t[7]);
    body.speed = ReadReal(t[9]);
    body.headAngle = ReadReal(t[11]);
    body.kickCount = ReadInt(t[13]);
    body.dashCount = ReadInt(t[15]);
    body.turnCount = ReadInt(t[17]);
    body.sayCount = ReadInt(t[19]);
    body.turnNeckCount = ReadInt(t[21]);
}

void CMessageParser::ClearSeen()
{
    if (!worldRef)
        return;
    CWorldModel& w = *worldRef;
    w.ball = SeenBall{};
    for (SeenGoal& goal : w.goals) {
        const char side = goal.side;
        goal = SeenGoal{};
        goal.side = side;
    }
    // A flag record is plain data whose clear state is all zero bytes; one
    // block fill stores far less often than a record-by-record copy.
    static_assert(std::is_trivially_copyable_v<SeenFlag>);
    std::memset(static_cast<void*>(w.flags.data()), 0, sizeof w.flags);
    for (SeenPlayer& p : w.players) {
        // Most slots are clear already (only the players of the last see
        // were filled); reading a slot costs less than storing all of it.
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        const bool clear = !(p.seen | p.teammate | p.opponent | p.goalie) && p.team.empty() &&
                           p.uniformNumber.empty() &&
                           (bits(p.bodyDirection) | bits(p.headDirection) | bits(p.distance) | bits(p.direction) |
                            bits(p.distanceChange) | bits(p.directionChange)) == 0;
        if (clear)
            continue;
        // clear() rather than assigning a new record keeps the texts'
        // buffers for the next message.
        p.team.clear();
        p.uniformNumber.clear();
        p.teammate = p.opponent = p.goalie = p.seen = false;
        p.bodyDirection = p.headDirection = 0.0;
        p.distance = p.direction = p.distanceChange = p.directionChange = 0.0;
    }
}

void CMessageParser::ParseSee(std::string_view text)
{
    if (!worldRef)
        return;
    ClearSeen();
    // The chunks' tokenizer may read anywhere in the message.
    struct MessageScope {
        std::string_view& message;
        ~MessageScope() { message = {}; }
    } scope{message_};
    message_ = text;

    // One chunk per object: from a "((" up to the next one (searched from
    // the character after it, so "(((" holds two), the last chunk to the
    // end of the message. No "((" at all: no objects, and the see time stays.
    const std::size_t first = text.find("((");
    if (first == std::string_view::npos)
        return;
    // The head "(see TIME " gives the time. A head without a time does not
    // come from the server; its objects are still read (they are what the
    // player sees) and the see time keeps its last value.
    if (Split(text.substr(0, first), tokens_) >= 2)
        worldRef->game.seeTime = ReadInt(tokens_[1]);

    // Objects in the server's form are read in one pass over their
    // characters; any other chunk goes through the token-based reader.
    // Both fill the same record for the same store.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin + first;
    while (at != end) {
        ScannedObject object;
        if (const char* next = see_scan::ScanObject(at, end, object)) {
            StoreObject(*worldRef, object);
            at = next;
            continue;
        }
        const auto start = static_cast<std::size_t>(at - begin);
        const std::size_t next = text.find("((", start + 1);
        ParseObject(text.substr(start, next == std::string_view::npos ? next : next - start));
        at = next == std::string_view::npos ? end : begin + next;
    }
}

void CMessageParser::ParseObject(std::string_view chunk)
{
    if (chunk.size() < 3)
        return; // no name letter
    switch (chunk[2]) {
    case 'b':
    case 'B': ParseBall(chunk); break;
    case 'f':
    case 'F': ParseFlag(chunk); break;
    case 'p':
    case 'P': ParsePlayer(chunk); break;
    case 'g': ParseGoal(chunk); break;
    case 'l': ParseLine(chunk); break;
    default: break; // 'G' (a goal without identity) and anything else
    }
}

// The token-based readers: each fills the record of its kind from the
// chunk's tokens and hands it to the store that the one-pass scan uses too.

void CMessageParser::ParseBall(std::string_view chunk)
{
    if (!worldRef)
        return;
    // The name is token 0.
    ScannedObject o;
    o.kind = ObjectKind::Ball;
    Split(chunk, tokens_);
    TakeValues(o, tokens_, 1);
    StoreObject(*worldRef, o);
}

void CMessageParser::ParseGoal(std::string_view chunk)
{
    if (!worldRef)
        return;
    // Token 0 is the word goal, token 1 the goal's letter.
    ScannedObject o;
    o.kind = ObjectKind::Goal;
    Split(chunk, tokens_);
    TakeWords(o, tokens_, 1);
    TakeValues(o, tokens_, 2);
    StoreObject(*worldRef, o);
}

void CMessageParser::ParseLine(std::string_view chunk)
{
    if (!worldRef)
        return;
    ScannedObject o;
    o.kind = ObjectKind::Line;
    Split(chunk, tokens_);
    TakeWords(o, tokens_, 1);
    TakeValues(o, tokens_, 2);
    StoreObject(*worldRef, o);
}

void CMessageParser::ParseFlag(std::string_view chunk)
{
    if (!worldRef)
        return;
    // The name runs from the third character to the first ')' after it; a
    // chunk without one does not come from the server and is skipped.
    const std::size_t close = SplitNamed(chunk, nullptr, valueTokens_);
    if (close == std::string_view::npos)
        return;
    ScannedObject o;
    o.kind = ObjectKind::Flag;
    o.flagIndex = FlagIndex(chunk.substr(2, close - 2));
    TakeValues(o, valueTokens_, 0);
    StoreObject(*worldRef, o);
}

void CMessageParser::ParsePlayer(std::string_view chunk)
{
    if (!worldRef)
        return;
    // As for flags, a chunk whose name is not closed is skipped.
    if (SplitNamed(chunk, &tokens_, valueTokens_) == std::string_view::npos)
        return;
    ScannedObject o;
    o.kind = ObjectKind::Player;
    o.nameTokens = static_cast<int>(tokens_.size());
    TakeWords(o, tokens_, 1);
    TakeValues(o, valueTokens_, 0);
    StoreObject(*worldRef, o);
}
