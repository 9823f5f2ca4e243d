#pragma once

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/dynamic_array.h"

// An object's stored bytes through the stream transfer, and an object read back from such bytes.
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
