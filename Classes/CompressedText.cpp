/*
 * Converts text to and from gzip data in memory with zlib. CompressTextBytes stores a zero byte
 * after the text, and DecompressTextBytes cuts its output at the first zero, so "abc" is packed as
 * four bytes and comes back as three. Text that itself contains a zero therefore comes back only
 * up to it.
 */
#include "Classes/CompressedTextFiles.h"

#include <zlib.h>

namespace
{
// A decompressed text larger than this is refused (a few bytes of a stream can ask for gigabytes).
const size_t kMaxDecompressedTextBytes = 256u * 1024u * 1024u;
} // namespace

bool CompressTextBytes(const std::string& text, std::string& compressed)
{
    z_stream stream = {};
    // In zlib's window bits, 31 is the largest window, 15, plus 16 for a gzip wrapper.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    std::string input = text;
    input.push_back('\0');
    // deflateBound gives the worst-case size, which lets a single deflate call with Z_FINISH
    // complete the stream.
    compressed.resize(deflateBound(&stream, (uLong)input.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(&input[0]);
    stream.avail_in = (uInt)input.size();
    stream.next_out = reinterpret_cast<Bytef*>(&compressed[0]);
    stream.avail_out = (uInt)compressed.size();
    const int result = deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool DecompressTextBytes(const std::string& compressed, std::string& text)
{
    text.clear();
    z_stream stream = {};
    // Adding 32 to the window bits of 15 makes zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&stream, 47) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = (uInt)compressed.size();
    std::string output;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK)
    {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
        output.append(buffer, sizeof(buffer) - stream.avail_out);
        // The check follows each chunk of at most 16384 bytes, so the output can pass the limit by
        // less than one chunk before it is refused.
        if (output.size() > kMaxDecompressedTextBytes)
        {
            result = Z_MEM_ERROR;
            break;
        }
        // Used-up input alone doesn't prove a cut stream: with a full buffer, zlib may still hold
        // output for the next round. Only spare room in the buffer shows that nothing more is
        // coming.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
        {
            result = Z_BUF_ERROR; // the stream ends before its end marker
            break;
        }
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return false;
    // Without a zero byte, find returns npos and the whole output is kept.
    text = output.substr(0, output.find('\0'));
    return true;
}
