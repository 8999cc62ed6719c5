#include "CMessageParser.h"

#include "CWorldModel.h"
#include "NumberReading.h"

#include <array>
#include <cstdint>

namespace {

constexpr bool IsDelimiter(char c) { return c == '(' || c == ' ' || c == ')'; }

// Flag lookup by name: an open-addressing table over a hash of the name,
// built at compile time from kFlagNames; a hit is confirmed by an exact
// comparison. A see message carries dozens of flags, so a linear search
// over the 54 names would be the parser's largest cost.
constexpr std::size_t kFlagSlots = 256;

constexpr std::uint32_t NameHash(std::string_view name)
{
    std::uint32_t h = 2166136261u;
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr std::array<std::int8_t, kFlagSlots> BuildFlagSlots()
{
    std::array<std::int8_t, kFlagSlots> slots{};
    for (auto& s : slots)
        s = -1;
    for (int i = 0; i < kFlagCount; ++i) {
        std::size_t at = NameHash(kFlagNames[static_cast<std::size_t>(i)]) % kFlagSlots;
        while (slots[at] >= 0)
            at = (at + 1) % kFlagSlots;
        slots[at] = static_cast<std::int8_t>(i);
    }
    return slots;
}

constexpr std::array<std::int8_t, kFlagSlots> kFlagSlotTable = BuildFlagSlots();

constexpr int LookUpFlag(std::string_view name)
{
    for (std::size_t at = NameHash(name) % kFlagSlots;; at = (at + 1) % kFlagSlots) {
        const int index = kFlagSlotTable[at];
        if (index < 0)
            return -1;
        if (kFlagNames[static_cast<std::size_t>(index)] == name)
            return index;
    }
}

static_assert([] {
    for (int i = 0; i < kFlagCount; ++i)
        if (LookUpFlag(kFlagNames[static_cast<std::size_t>(i)]) != i)
            return false;
    return LookUpFlag("flag x y") == -1 && LookUpFlag("") == -1;
}());

// First character of a token (tokens are never empty).
char FirstLetter(const std::string& token) { return token.empty() ? '\0' : token.front(); }

}  // namespace

CMessageParser::~CMessageParser() = default;

TokenList& CMessageParser::Fresh(TokenList& list)
{
    list.clear();  // keeps the capacity, so refilling does not allocate
    return list;
}

int CMessageParser::Tokenize(TokenList& list, std::string_view text)
{
    // One pass: skip a run of delimiters, take the run of token characters
    // after it; a run that reaches the end of the text without a delimiter
    // after it is not a token.
    const std::size_t size = text.size();
    std::size_t i = 0;
    int count = 0;
    for (;;) {
        while (i < size && IsDelimiter(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < size && !IsDelimiter(text[i]))
            ++i;
        if (i >= size)
            return count;
        list.emplace_back(text.substr(start, i - start));
        ++count;
    }
}

int CMessageParser::FlagIndex(std::string_view name) { return LookUpFlag(name); }

char CMessageParser::Parse(std::string_view text)
{
    // A received text ends at its first NUL byte.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    // The gate: the depth may never drop below zero and must end at zero.
    std::size_t depth = 0;
    for (const char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0)
                return 0;
            --depth;
        }
    }
    if (depth != 0 || text.size() < 4)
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
    TokenList& t = Fresh(tokens_);
    if (Tokenize(t, text) != 4)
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
    TokenList& t = Fresh(tokens_);
    if (Tokenize(t, text) != 3)
        return;
    worldRef->game.side = FirstLetter(t[1]);
    worldRef->game.playMode = t[2];
}

void CMessageParser::ParseHear(std::string_view text)
{
    if (!worldRef)
        return;
    TokenList& t = Fresh(tokens_);
    if (Tokenize(t, text) != 4)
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
    TokenList& t = Fresh(tokens_);
    if (Tokenize(t, text) != 22)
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
    w.flags.fill(SeenFlag{});
    for (SeenPlayer& p : w.players) {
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
    const std::size_t first = text.find("((");
    if (first == std::string_view::npos)
        return;  // no objects: the see time stays

    // The head "(see TIME " gives the time. A head without a time does not
    // come from the server; its objects are still read (they are what the
    // player sees) and the see time keeps its last value.
    TokenList& head = Fresh(tokens_);
    if (Tokenize(head, text.substr(0, first)) >= 2)
        worldRef->game.seeTime = ReadInt(head[1]);

    // One chunk per object: from a "((" up to the next one, the last chunk
    // to the end of the message.
    std::size_t start = first;
    for (;;) {
        const std::size_t next = text.find("((", start + 1);
        if (next == std::string_view::npos) {
            ParseObject(text.substr(start));
            return;
        }
        ParseObject(text.substr(start, next - start));
        start = next;
    }
}

void CMessageParser::ParseObject(std::string_view chunk)
{
    if (chunk.size() < 3)
        return;  // no name letter
    switch (chunk[2]) {
    case 'b':
    case 'B': ParseBall(chunk); break;
    case 'f':
    case 'F': ParseFlag(chunk); break;
    case 'p':
    case 'P': ParsePlayer(chunk); break;
    case 'g': ParseGoal(chunk); break;
    case 'l': ParseLine(chunk); break;
    default: break;  // 'G' (a goal without identity) and anything else
    }
}

void CMessageParser::ParseBall(std::string_view chunk)
{
    if (!worldRef)
        return;
    TokenList& t = Fresh(tokens_);
    const int count = Tokenize(t, chunk);
    if (count < 3)
        return;
    SeenBall& ball = worldRef->ball;
    ball.seen = true;
    ball.distance = ReadReal(t[1]);
    ball.direction = ReadReal(t[2]);
    if (count == 5) {
        ball.distanceChange = ReadReal(t[3]);
        ball.directionChange = ReadReal(t[4]);
    }
}

void CMessageParser::ParseGoal(std::string_view chunk)
{
    if (!worldRef)
        return;
    TokenList& t = Fresh(tokens_);
    const int count = Tokenize(t, chunk);
    if (count < 4)
        return;
    SeenGoal& goal = worldRef->goals[t[1] == "l" ? 0 : 1];
    goal.seen = true;
    goal.side = FirstLetter(t[1]);
    goal.distance = ReadReal(t[2]);
    goal.direction = ReadReal(t[3]);
    if (count == 6) {
        goal.distanceChange = ReadReal(t[4]);
        goal.directionChange = ReadReal(t[5]);
    }
}

void CMessageParser::ParseLine(std::string_view chunk)
{
    if (!worldRef)
        return;
    TokenList& t = Fresh(tokens_);
    if (Tokenize(t, chunk) != 4)
        return;
    SeenLine& line = worldRef->line;
    line.side = FirstLetter(t[1]);
    line.distance = ReadReal(t[2]);
    line.direction = ReadReal(t[3]);
}

void CMessageParser::ParseFlag(std::string_view chunk)
{
    if (!worldRef)
        return;
    // The name runs from the third character to the first ')' after it; a
    // chunk without one does not come from the server and is skipped.
    const std::size_t close = chunk.find(')', 2);
    if (close == std::string_view::npos)
        return;
    const int index = FlagIndex(chunk.substr(2, close - 2));
    if (index < 0 || index >= kFlagCount)
        return;
    TokenList& values = Fresh(valueTokens_);
    const int count = Tokenize(values, chunk.substr(close));
    if (count < 2)
        return;
    SeenFlag& flag = worldRef->flags[static_cast<std::size_t>(index)];
    flag.seen = true;
    flag.distance = ReadReal(values[0]);
    flag.direction = ReadReal(values[1]);
    if (count == 4) {
        flag.distanceChange = ReadReal(values[2]);
        flag.directionChange = ReadReal(values[3]);
    }
}

void CMessageParser::ParsePlayer(std::string_view chunk)
{
    if (!worldRef)
        return;
    // As for flags, a chunk whose name is not closed is skipped.
    const std::size_t close = chunk.find(')', 2);
    if (close == std::string_view::npos)
        return;
    SeenPlayer* slot = nullptr;
    for (SeenPlayer& p : worldRef->players) {
        if (!p.seen) {
            slot = &p;
            break;
        }
    }
    if (!slot)
        return;  // all 22 slots in use

    TokenList& name = Fresh(tokens_);
    const int nameCount = Tokenize(name, chunk.substr(2, close - 2 + 1));
    TokenList& values = Fresh(valueTokens_);
    const int valueCount = Tokenize(values, chunk.substr(close));

    // A name always holds at least the object word when the chunk came
    // through ParseObject; without it nothing is stored, so that a slot
    // never carries values while its seen flag is false.
    if (nameCount < 1)
        return;
    slot->seen = true;
    if (nameCount >= 2) {
        slot->team = name[1];
        if (slot->team == worldRef->game.teamName)
            slot->teammate = true;
        else
            slot->opponent = true;
    }
    if (nameCount >= 3)
        slot->uniformNumber = name[2];
    if (nameCount == 4)
        slot->goalie = true;
    if (valueCount >= 2) {
        slot->distance = ReadReal(values[0]);
        slot->direction = ReadReal(values[1]);
    }
    if (valueCount >= 4) {
        slot->distanceChange = ReadReal(values[2]);
        slot->directionChange = ReadReal(values[3]);
    }
    if (valueCount == 6) {
        slot->bodyDirection = ReadReal(values[4]);
        slot->headDirection = ReadReal(values[5]);
    }
}
