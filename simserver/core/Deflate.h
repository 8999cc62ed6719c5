#pragma once
// zlib compression of what a player receives after (compression N).

#include <string>
#include <string_view>

namespace sim {

// The zlib stream of text plus its terminating NUL at level 1..9.
std::string Deflate(std::string_view text, int level);
// The inverse (for tests and tools); empty on a broken stream.
std::string Inflate(std::string_view data);

} // namespace sim
