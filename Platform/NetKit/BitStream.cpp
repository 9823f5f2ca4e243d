/*
 * Packs values into a growing byte buffer bit by bit and reads them back, and converts IPv4
 * addresses to and from text. The typed writes and reads end in WriteBits and ReadBits, which work
 * at any bit position; single bits have their own pair. Writing appends at m_BitsUsed and reading
 * advances m_ReadOffset, which must not pass m_BitsUsed, because the unread count is an unsigned
 * difference. The stream carries no type marks, so a reader has to ask for the same types and bit
 * counts in the order they were written.
 */
#include "Platform/NetKit/BitStream.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>

const SystemAddress kUnassignedSystemAddress;

std::string SystemAddress::ToString(bool withPort) const
{
    // The address is held in network order, so its bytes in memory already stand in printing order
    // on any host.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&binaryAddress);
    char text[32];
    if (withPort)
        snprintf(text, sizeof(text), "%u.%u.%u.%u:%u", b[0], b[1], b[2], b[3], unsigned(port));
    else
        snprintf(text, sizeof(text), "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return text;
}

bool SystemAddress::FromString(const char* host, uint16_t newPort)
{
    if (host == nullptr)
        return false;
    in_addr parsed;
    // A dotted address is parsed directly; the system resolver is asked only when that fails. Both
    // fields change together and only on success.
    if (inet_pton(AF_INET, host, &parsed) == 1)
    {
        binaryAddress = parsed.s_addr;
        port = newPort;
        return true;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    binaryAddress = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    port = newPort;
    freeaddrinfo(found);
    return true;
}

BitStream::BitStream(const uint8_t* data, size_t length) : m_Data(data, data + length), m_BitsUsed(length * 8)
{
}

BitStream BitStream::FromStreamBits(const uint8_t* input, size_t bitCount)
{
    BitStream stream(input, (bitCount + 7) / 8);
    stream.m_BitsUsed = bitCount;
    // Clears the bits past the end: 11 bits take 2 bytes, rest is 3 and the mask 0xE0 keeps the
    // top three. A non-zero rest also means that the buffer is not empty, as back() requires.
    if (const unsigned rest = unsigned(bitCount & 7))
        stream.m_Data.back() &= uint8_t(0xFFu << (8 - rest));
    return stream;
}

void BitStream::Reset()
{
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::Reserve(size_t bits)
{
    // Rounds up to whole bytes and at least doubles when growing: with 8 bytes full, one more bit
    // needs 9 and gets 16. The vector can therefore be longer than the stream, and m_BitsUsed
    // alone tells where the data ends.
    const size_t bytes = (m_BitsUsed + bits + 7) / 8;
    if (bytes > m_Data.size())
        m_Data.resize(bytes < m_Data.size() * 2 ? m_Data.size() * 2 : bytes, 0);
}

void BitStream::WriteBit(bool bit)
{
    Reserve(1);
    uint8_t& byte = m_Data[m_BitsUsed >> 3];
    const unsigned shift = 7 - (m_BitsUsed & 7);
    if (bit)
        byte |= uint8_t(1u << shift);
    else
        byte &= uint8_t(~(1u << shift));
    m_BitsUsed++;
}

bool BitStream::ReadBit(bool& bit)
{
    if (m_ReadOffset >= m_BitsUsed)
        return false;
    bit = (m_Data[m_ReadOffset >> 3] >> (7 - (m_ReadOffset & 7))) & 1;
    m_ReadOffset++;
    return true;
}

void BitStream::WriteBits(const uint8_t* input, size_t bitCount)
{
    Reserve(bitCount);
    const size_t whole = bitCount / 8;
    const unsigned rest = unsigned(bitCount & 7);
    const unsigned offset = unsigned(m_BitsUsed & 7);
    uint8_t* out = m_Data.data() + (m_BitsUsed >> 3);
    if (offset == 0)
    {
        if (whole)
            memcpy(out, input, whole);
        out += whole;
    }
    else
    {
        for (size_t i = 0; i < whole; i++)
        {
            const uint8_t value = input[i];
            // Keeps the top offset bits already written and puts the start of the value below
            // them; the remainder opens the next byte. With offset 3 the mask's low byte is 0xE0.
            out[0] = uint8_t((out[0] & (0xFF00u >> offset)) | (value >> offset));
            out[1] = uint8_t(value << (8 - offset));
            out++;
        }
    }
    m_BitsUsed += whole * 8;
    if (rest)
    {
        // The low bits of the last byte, most significant of them first.
        const unsigned value = (input[whole] & ((1u << rest) - 1)) << (8 - rest);
        // A tail can straddle two bytes. Three bits 101 become value 0xA0; at position 6 the first
        // byte takes 10 in its low bits and the next byte becomes 0x80.
        uint8_t* last = m_Data.data() + (m_BitsUsed >> 3);
        const unsigned at = unsigned(m_BitsUsed & 7);
        last[0] = uint8_t((last[0] & (0xFF00u >> at)) | (value >> at));
        if (at + rest > 8)
            last[1] = uint8_t(value << (8 - at));
        m_BitsUsed += rest;
    }
}

bool BitStream::ReadBits(uint8_t* output, size_t bitCount)
{
    // Checked before anything is copied, so a failed read leaves both the output and the read
    // position alone.
    if (bitCount > m_BitsUsed - m_ReadOffset)
        return false;
    const size_t whole = bitCount / 8;
    const unsigned rest = unsigned(bitCount & 7);
    const unsigned offset = unsigned(m_ReadOffset & 7);
    const uint8_t* in = m_Data.data() + (m_ReadOffset >> 3);
    if (offset == 0)
    {
        if (whole)
            memcpy(output, in, whole);
        in += whole;
    }
    else
    {
        for (size_t i = 0; i < whole; i++)
        {
            output[i] = uint8_t((in[0] << offset) | (in[1] >> (8 - offset)));
            in++;
        }
    }
    m_ReadOffset += whole * 8;
    if (rest)
    {
        const uint8_t* last = m_Data.data() + (m_ReadOffset >> 3);
        const unsigned at = unsigned(m_ReadOffset & 7);
        // The mask drops bits that were already read and got shifted above the byte. Reading back
        // 101 from position 6 gives 0x80, then 0x20 from the next byte, and 0xA0 shifted down by 5
        // is 5 again, right-aligned as WriteBits expects.
        unsigned bits = unsigned(last[0] << at) & 0xFF;
        if (at + rest > 8)
            bits |= last[1] >> (8 - at);
        output[whole] = uint8_t((bits & 0xFF) >> (8 - rest));
        m_ReadOffset += rest;
    }
    return true;
}

void BitStream::WriteStreamBits(const uint8_t* input, size_t bitCount)
{
    Reserve(bitCount);
    const size_t whole = bitCount / 8;
    const unsigned rest = unsigned(bitCount & 7);
    WriteBits(input, whole * 8);
    if (rest)
    {
        // WriteBits takes the last bits from the low end, so they are moved down first: 0xA0 with
        // 3 bits left becomes 5.
        const uint8_t last = uint8_t(input[whole] >> (8 - rest));
        WriteBits(&last, rest);
    }
}

// The low byte goes first, unlike the big-endian Write overloads: 12 bits of 0xABC are sent as
// 0xBC and then the four bits of 0xA.
void BitStream::WriteValueBits(uint64_t value, size_t bitCount)
{
    uint8_t bytes[8];
    for (int i = 0; i < 8; i++)
        bytes[i] = uint8_t(value >> (8 * i));
    WriteBits(bytes, bitCount);
}

bool BitStream::ReadValueBits(uint64_t& value, size_t bitCount)
{
    uint8_t bytes[8];
    // The limit of 64 is tested first because bytes has room for no more.
    if (bitCount > 64 || !ReadBits(bytes, bitCount))
        return false;
    value = 0;
    for (size_t i = 0; i < (bitCount + 7) / 8; i++)
        value |= uint64_t(bytes[i]) << (8 * i);
    return true;
}

namespace
{
template <class T> T ReadBigEndian(BitStream& stream, bool& ok)
{
    uint8_t bytes[sizeof(T)];
    ok = stream.ReadBits(bytes, sizeof(T) * 8);
    T value = 0;
    for (size_t i = 0; i < sizeof(T); i++)
        value = T((value << 8) | bytes[i]);
    return value;
}

template <class T> void WriteBigEndian(BitStream& stream, T value)
{
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); i++)
        bytes[i] = uint8_t(value >> (8 * (sizeof(T) - 1 - i)));
    stream.WriteBits(bytes, sizeof(T) * 8);
}

// Copies the bit pattern, which lets floats and signed values share the unsigned reader. T must be
// as large as U, and out is untouched on failure.
template <class T, class U> bool ReadInto(BitStream& stream, U& out)
{
    bool ok;
    const T value = ReadBigEndian<T>(stream, ok);
    if (ok)
        memcpy(&out, &value, sizeof(T));
    return ok;
}
} // namespace

void BitStream::Write(uint16_t value)
{
    WriteBigEndian(*this, value);
}

void BitStream::Write(uint32_t value)
{
    WriteBigEndian(*this, value);
}

void BitStream::Write(uint64_t value)
{
    WriteBigEndian(*this, value);
}

void BitStream::Write(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, 4);
    WriteBigEndian(*this, bits);
}

void BitStream::Write(const SystemAddress& address)
{
    uint32_t host = ntohl(address.binaryAddress);
    WriteBigEndian(*this, uint32_t(~host));
    WriteBigEndian(*this, address.port);
}

bool BitStream::Read(uint8_t& value)
{
    return ReadBits(&value, 8);
}

bool BitStream::Read(int8_t& value)
{
    return ReadBits(reinterpret_cast<uint8_t*>(&value), 8);
}

bool BitStream::Read(uint16_t& value)
{
    return ReadInto<uint16_t>(*this, value);
}

bool BitStream::Read(int16_t& value)
{
    return ReadInto<uint16_t>(*this, value);
}

bool BitStream::Read(uint32_t& value)
{
    return ReadInto<uint32_t>(*this, value);
}

bool BitStream::Read(int32_t& value)
{
    return ReadInto<uint32_t>(*this, value);
}

bool BitStream::Read(uint64_t& value)
{
    return ReadInto<uint64_t>(*this, value);
}

bool BitStream::Read(int64_t& value)
{
    return ReadInto<uint64_t>(*this, value);
}

bool BitStream::Read(float& value)
{
    return ReadInto<uint32_t>(*this, value);
}

bool BitStream::Read(SystemAddress& address)
{
    // Testing for all 48 bits up front means that neither read below can fail, so a short stream
    // is not half consumed.
    if (GetNumberOfUnreadBits() < 48)
        return false;
    uint32_t inverted;
    uint16_t port;
    Read(inverted);
    Read(port);
    address.binaryAddress = htonl(~inverted);
    address.port = port;
    return true;
}

void BitStream::WriteBytes(const void* data, size_t length)
{
    WriteBits(static_cast<const uint8_t*>(data), length * 8);
}

bool BitStream::ReadBytes(void* data, size_t length)
{
    // Dividing the bits left, rather than multiplying length by 8, avoids an overflow for a huge
    // length.
    if (length > GetNumberOfUnreadBits() / 8)
        return false;
    return ReadBits(static_cast<uint8_t*>(data), length * 8);
}

void BitStream::WriteString(const std::string& text)
{
    // The length field has 16 bits, so longer text is cut to 65535 bytes. ReadString refuses more
    // than its maxLength, 4096 by default.
    const size_t length = text.size() < 0xFFFF ? text.size() : 0xFFFF;
    Write(uint16_t(length));
    WriteBytes(text.data(), length);
}

bool BitStream::ReadString(std::string& text, size_t maxLength)
{
    // A refused string puts the position back before its length, and text is replaced only once
    // the bytes have been read.
    const size_t start = m_ReadOffset;
    uint16_t length;
    if (!Read(length) || length > maxLength || length > GetNumberOfUnreadBits() / 8)
    {
        m_ReadOffset = start;
        return false;
    }
    std::string read(length, '\0');
    ReadBytes(read.data(), length);
    text.swap(read);
    return true;
}

void BitStream::WriteUnreadBitsOf(BitStream& other)
{
    // The other stream's position is restored at the end, so its owner can still read the same
    // bits. Of 5003 bits, two rounds move 2048 and the last one 907; only the last can end in a
    // partial byte.
    const size_t start = other.m_ReadOffset;
    size_t left = other.GetNumberOfUnreadBits();
    uint8_t chunk[256];
    while (left > 0)
    {
        const size_t bits = left < sizeof(chunk) * 8 ? left : sizeof(chunk) * 8;
        // Whole bytes of the chunk, then the last bits right-aligned as WriteBits takes them.
        other.ReadBits(chunk, bits);
        WriteBits(chunk, bits);
        left -= bits;
    }
    other.m_ReadOffset = start;
}

void BitStream::AlignWriteToByteBoundary()
{
    if (m_BitsUsed & 7)
    {
        const size_t pad = 8 - (m_BitsUsed & 7);
        WriteValueBits(0, pad);
    }
}

void BitStream::AlignReadToByteBoundary()
{
    // Rounding up can pass the end: in a stream of 13 bits, offset 9 becomes 16 and is then
    // brought back to 13.
    if (m_ReadOffset & 7)
        m_ReadOffset += 8 - (m_ReadOffset & 7);
    if (m_ReadOffset > m_BitsUsed)
        m_ReadOffset = m_BitsUsed;
}

bool BitStream::IgnoreBits(size_t count)
{
    if (count > GetNumberOfUnreadBits())
        return false;
    m_ReadOffset += count;
    return true;
}
