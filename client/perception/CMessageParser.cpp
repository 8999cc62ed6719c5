#include "CMessageParser.h"

#include "CWorldModel.h"

CMessageParser::~CMessageParser() = default;

char CMessageParser::Parse(std::string_view) { return 0; }
void CMessageParser::ParseInitReply(std::string_view) {}
void CMessageParser::ParseReconnectReply(std::string_view) {}
void CMessageParser::ParseHear(std::string_view) {}
void CMessageParser::ParseSee(std::string_view) {}
void CMessageParser::ParseSenseBody(std::string_view) {}
void CMessageParser::ClearSeen() {}
void CMessageParser::ParseObject(std::string_view) {}
void CMessageParser::ParseBall(std::string_view) {}
void CMessageParser::ParseGoal(std::string_view) {}
void CMessageParser::ParseLine(std::string_view) {}
void CMessageParser::ParseFlag(std::string_view) {}
void CMessageParser::ParsePlayer(std::string_view) {}
int CMessageParser::FlagIndex(std::string_view name) { return FlagIndexOf(name); }
int CMessageParser::Tokenize(TokenList&, std::string_view) { return 0; }
TokenList& CMessageParser::Fresh(TokenList& list) { list.clear(); return list; }
