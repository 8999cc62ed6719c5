/*
 * Packs one message into a complete zlib stream and unpacks such a stream again, keeping no state
 * between calls.
 */
#include "Deflate.h"

#include <zlib.h>

#include <vector>

namespace sim {

std::string Deflate(std::string_view text, int level)
{
    std::string in(text);
    // The NUL is compressed as data, so Inflate hands it back as the last character.
    in.push_back('\0');
    // The bound is the worst case, so the output fits; compress2 then overwrites size with the
    // real length.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
                  static_cast<uLong>(in.size()), level) != Z_OK) {
        return std::string(text);
    }
    out.resize(size);
    return out;
}

std::string Inflate(std::string_view data)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    std::vector<char> buffer(16384);
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - z.avail_out);
    }
    inflateEnd(&z);
    // A truncated stream stops making progress and ends without Z_STREAM_END, so its partial
    // output is dropped.
    return rc == Z_STREAM_END ? out : std::string();
}

} // namespace sim
