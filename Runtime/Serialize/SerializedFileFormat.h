#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Utilities/GUID.h"
#include <string>

// The serialized asset file format, shared by the reader and the build tools' writer.
//
// Header (20 bytes, big-endian): metadata size, file size, format version, data offset, endianness
// byte, 3 reserved bytes. Version 9 keeps the metadata after the header and the object data at the
// data offset; versions 0 and 2 to 8 keep the object data from the file's start and the metadata
// (preceded by the endianness byte) at the file's end.
enum
{
    kSerializedFileHeaderSize = 20,
    kCurrentSerializedFileVersion = 9,
    kSerializedFileBuildTarget = 9,
    kDiskFileBlockSize = 7168,
    kMemoryFileBlockSize = 102400,
    // Object starts are kept at multiples of this: alignment inside objects counts from the source's
    // start.
    kSerializedObjectAlignment = 8,
};

// Options of an opened file.
enum : UInt32
{
    kSerializedFileOptionsMemory = 0x100,
    kSerializedFileOptionsBuiltinResources = 0x1000000,
};

// One external file the objects of a file refer to; file ID k is entry k - 1.
struct FileIdentifier
{
    std::string assetPath; // version 6 and later
    GUID guid;             // version 5 and later
    SInt32 type = 0;       // version 5 and later
    std::string pathName;  // the name the file is registered under with the persistent manager
};

// One object of the table: its byte range is absolute (relative to the file's start).
struct SerializedObjectInfo
{
    SInt32 localIdentifierInFile = 0;
    uint64_t byteStart = 0;
    SInt32 byteSize = 0;
    SInt32 typeID = 0;
    SInt16 classID = 0;
    UInt16 isDestroyed = 0;
};
