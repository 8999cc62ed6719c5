// Feeds arbitrary bytes to the message entry, as a player would receive
// them. The input is cut at line feeds into several messages that run in
// order through one world model, so that a message meets the state that
// earlier ones left (the line kept, the player slots, the previous
// estimate); after every visual message the localisation runs as the player
// runs it. Each piece also goes straight to the object reader and the
// tokenizer, which then see texts that no see message would cut for them,
// and to ParseSee directly, whose one-pass reading of the server's object
// form must leave a world model exactly as the chunk rule does.
#include "../tests/ChunkRuleSee.h"
#include "CMessageParser.h"
#include "CWorldModel.h"
#include "SelfEstimate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CWorldModel world;
    world.game.teamName = "Mine";
    CMessageParser parser(&world);
    SelfEstimate estimate;
    CWorldModel direct;
    CWorldModel byChunks;
    direct.game.teamName = byChunks.game.teamName = "Mine";
    CMessageParser directParser(&direct);
    CMessageParser chunkParser(&byChunks);

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view message = rest.substr(0, end);
        if (parser.Parse(message) == 'e')
            estimate = Localise(world, estimate);
        parser.ParseObject(message);
        directParser.ParseSee(message);
        chunk_rule::ReferenceSee(chunkParser, message);
        if (!chunk_rule::Difference(direct, byChunks).empty())
            std::abort();
        TokenList tokens;
        CMessageParser::Tokenize(tokens, message);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
