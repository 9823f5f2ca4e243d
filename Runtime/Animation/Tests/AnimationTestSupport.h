#pragma once

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/dynamic_array.h"

// The animation classes registered once for the whole test executable.
void RegisterAnimationTestClasses();

template <class T> dynamic_array<UInt8> WriteToBytes(T& data, const char* rootName)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.TransferRoot(data, rootName);
    transfer.CompleteWriting();
    return bytes;
}

template <class T> void ReadFromBytes(T& data, const dynamic_array<UInt8>& bytes, const char* rootName)
{
    MemoryCacheReader source(bytes);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, bytes.size(), 0);
    transfer.TransferRoot(data, rootName);
    transfer.End();
}

// Appends raw little-endian values to a byte fixture.
class ByteFixture
{
public:
    template <class T> ByteFixture& Add(T value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }
    ByteFixture& String(const char* text);
    ByteFixture& Align();
    std::vector<UInt8> bytes;
};
