#pragma once

// Stored layouts as bytes: what the stream writer makes of an object, and the bytes a test expects,
// built field by field in the stream's encoding (little-endian, strings and byte arrays padded to 4).

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

inline dynamic_array<UInt8> StreamBytesOf(Object& object, TransferInstructionFlags flags = 0)
{
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer writer;
        writer.SetupWrite(sink, flags);
        object.VirtualTransfer(writer);
        EXPECT_TRUE(writer.CompleteWriting());
    }
    return bytes;
}

class ExpectedBytes
{
public:
    ExpectedBytes& I32(int32_t value) { return Raw(&value, 4); }
    ExpectedBytes& U32(uint32_t value) { return Raw(&value, 4); }
    ExpectedBytes& U16(uint16_t value) { return Raw(&value, 2); }
    ExpectedBytes& U8(uint8_t value) { return Raw(&value, 1); }
    ExpectedBytes& Bool(bool value) { return U8(value ? 1 : 0); }
    ExpectedBytes& F32(float value) { return Raw(&value, 4); }
    ExpectedBytes& F64(double value) { return Raw(&value, 8); }
    ExpectedBytes& Append(const std::vector<uint8_t>& bytes) { return Raw(bytes.data(), bytes.size()); }
    ExpectedBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    // Count, characters, padding.
    ExpectedBytes& Str(const std::string& text)
    {
        I32(int32_t(text.size()));
        Raw(text.data(), text.size());
        return Align();
    }
    // A reference as a plain stream writes it: the instance ID and path ID 0.
    ExpectedBytes& Ref(int32_t instanceID) { return I32(instanceID).I32(0); }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    ExpectedBytes& Raw(const void* data, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), p, p + size);
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};

// Equal bytes, or the first offset where they differ with the bytes around it.
inline ::testing::AssertionResult SameBytes(const dynamic_array<UInt8>& written,
                                            const ExpectedBytes& expected)
{
    const std::vector<uint8_t> actual(written.begin(), written.end());
    const std::vector<uint8_t>& want = expected.Bytes();
    if (actual == want)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < want.size() && actual[at] == want[at])
        ++at;
    auto dump = [at](const std::vector<uint8_t>& bytes)
    {
        std::string text;
        const size_t from = at >= 8 ? at - 8 : 0;
        for (size_t i = from; i < bytes.size() && i < at + 16; ++i)
        {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x ", bytes[i]);
            text += hex;
        }
        return text;
    };
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << want.size() << ", first difference at byte " << at
           << "\n  written:  " << dump(actual) << "\n  expected: " << dump(want);
}
