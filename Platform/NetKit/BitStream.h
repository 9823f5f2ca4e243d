#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An IPv4 address and port as the networking kit reports and sends them.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu; // network byte order, as from inet_addr
    uint16_t port = 0xFFFF;               // host order

    bool operator==(const SystemAddress& other) const
    {
        return binaryAddress == other.binaryAddress && port == other.port;
    }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }
    // "a.b.c.d:port".
    std::string ToString(bool withPort = true) const;
    // From "a.b.c.d" (or a host name resolved by the system) and a port; false when it does not resolve.
    bool FromString(const char* host, uint16_t port);
    static SystemAddress Zero()
    {
        SystemAddress zero;
        zero.binaryAddress = 0;
        zero.port = 0;
        return zero;
    }
};

extern const SystemAddress kUnassignedSystemAddress;

// A stream of bits: filled most significant bit first within each byte; multi-byte values in network byte
// order. Reads past the end fail and leave the value as it was.
class BitStream
{
public:
    BitStream() {}
    // A stream over a copy of the bytes, read from the start.
    BitStream(const uint8_t* data, size_t length);
    // A stream over a copy of the first bits of another stream's bytes (a partial last byte keeps its bits
    // at the top), read from the start: the same as writing them with WriteStreamBits.
    static BitStream FromStreamBits(const uint8_t* input, size_t bitCount);

    // Writes the count low bits of the value's bytes taken least significant first: whole bytes, then the
    // low bits of the last one.
    void WriteBits(const uint8_t* input, size_t bitCount);
    bool ReadBits(uint8_t* output, size_t bitCount);
    // Bits as another stream holds them: a partial last byte keeps its bits at the top.
    void WriteStreamBits(const uint8_t* input, size_t bitCount);
    void Write0() { WriteBit(false); }
    void Write1() { WriteBit(true); }
    void WriteBit(bool bit);
    bool ReadBit(bool& bit);
    // The count low bits of a value (count at most 64).
    void WriteValueBits(uint64_t value, size_t bitCount);
    bool ReadValueBits(uint64_t& value, size_t bitCount);

    void Write(bool value) { WriteBit(value); }
    void Write(uint8_t value) { WriteValueBits(value, 8); }
    void Write(int8_t value) { WriteValueBits(uint8_t(value), 8); }
    void Write(uint16_t value);
    void Write(int16_t value) { Write(uint16_t(value)); }
    void Write(uint32_t value);
    void Write(int32_t value) { Write(uint32_t(value)); }
    void Write(uint64_t value);
    void Write(int64_t value) { Write(uint64_t(value)); }
    void Write(float value);
    void Write(const SystemAddress& address);
    bool Read(bool& value) { return ReadBit(value); }
    bool Read(uint8_t& value);
    bool Read(int8_t& value);
    bool Read(uint16_t& value);
    bool Read(int16_t& value);
    bool Read(uint32_t& value);
    bool Read(int32_t& value);
    bool Read(uint64_t& value);
    bool Read(int64_t& value);
    bool Read(float& value);
    bool Read(SystemAddress& address);

    // Whole bytes at the write position (no alignment).
    void WriteBytes(const void* data, size_t length);
    bool ReadBytes(void* data, size_t length);
    // The string form: uint16 length, then that many bytes; at most 4096 characters are read.
    enum
    {
        kMaxStringLength = 4096
    };
    void WriteString(const std::string& text);
    bool ReadString(std::string& text, size_t maxLength = kMaxStringLength);
    // Every unread bit of another stream, appended.
    void WriteUnreadBitsOf(BitStream& other);

    void AlignWriteToByteBoundary();
    void AlignReadToByteBoundary();
    bool IgnoreBits(size_t count);
    void ResetReadPointer() { m_ReadOffset = 0; }
    void SetReadOffset(size_t bit) { m_ReadOffset = bit <= m_BitsUsed ? bit : m_BitsUsed; }
    void Reset();

    size_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    size_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    size_t GetReadOffset() const { return m_ReadOffset; }
    size_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    const uint8_t* GetData() const { return m_Data.data(); }

private:
    void Reserve(size_t bits);
    std::vector<uint8_t> m_Data;
    size_t m_BitsUsed = 0;
    size_t m_ReadOffset = 0;
};
