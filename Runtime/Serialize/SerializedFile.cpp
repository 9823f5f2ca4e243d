/*
 * Opens a serialized asset file and builds objects from it on request. Both Initialize methods
 * create a block source and hand over to ReadHeader, which checks the header, locates the metadata
 * block and has ReadMetadata fill the object table and the list of external files. ReadObject
 * relies on an earlier successful open: it looks an entry up in that table, produces the object if
 * the caller has none and runs a StreamReadTransfer over its byte range. Lookups use binary
 * search, so the table has to stay in ascending order of localIdentifierInFile.
 */
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/EngineVersion.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <climits>
#include <cstring>

static const char* const kSerializedFileSource = "Runtime/Serialize/SerializedFile";

namespace
{
// Header fields are big-endian whatever the endianness byte says; that byte governs the metadata
// and object data. Bytes 00 00 00 14 give 20. Each byte is widened to UInt32 first, because
// shifting a promoted int left by 24 could reach its sign bit.
UInt32 FromBigEndian(const UInt8* p)
{
    return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

// Reads the fields of a metadata block; any read past its end fails the whole block.
class MetadataReader
{
public:
    MetadataReader(const UInt8* data, size_t size, bool swap) : m_Data(data), m_Size(size), m_Swap(swap) {}

    template <class T> bool Read(T& value)
    {
        // Compared as a subtraction so that nothing can overflow; this holds because m_Position
        // never exceeds m_Size. A failed read leaves both value and position untouched.
        if (m_Size - m_Position < sizeof(T))
            return m_Ok = false;
        UInt8 bytes[sizeof(T)];
        memcpy(bytes, m_Data + m_Position, sizeof(T));
        // With swapping on, the stored bytes 00 00 00 05 become 05 00 00 00, which a little-endian
        // machine loads as 5. Going through a byte array also lets fields sit at unaligned
        // positions.
        if (m_Swap)
            std::reverse(bytes, bytes + sizeof(T));
        memcpy(&value, bytes, sizeof(T));
        m_Position += sizeof(T);
        return true;
    }
    // Up to the NUL or the block's end; the position then steps past the terminator.
    bool ReadString(std::string& value)
    {
        const UInt8* begin = m_Data + m_Position;
        const UInt8* end = m_Data + m_Size;
        const UInt8* nul = std::find(begin, end, UInt8(0));
        value.assign(reinterpret_cast<const char*>(begin), size_t(nul - begin));
        // Without a terminator nul equals end, and the +1 would step outside the block; the clamp
        // keeps Remaining() from wrapping around.
        m_Position = std::min(m_Size, size_t(nul - m_Data) + 1);
        return true;
    }
    size_t Remaining() const { return m_Size - m_Position; }
    bool Ok() const { return m_Ok; }

private:
    // Borrowed: the block must outlive the reader. Strings are copied out of it.
    const UInt8* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Swap;
    // Once false it stays false, so callers may issue several reads in a row and test Ok() once
    // afterwards.
    bool m_Ok = true;
};
} // namespace

// A null m_Source makes ReadHeader return false until one of the Initialize methods has run.
// m_BuildTarget keeps -2 for format versions below 8, which store no target.
SerializedFile::SerializedFile()
    : m_ReadOffset(0), m_NextGuess(0), m_ByteSwapped(false), m_IsChanged(false), m_IsMemoryFile(false),
      m_IsCachedFile(false), m_ReportedByteSwap(false), m_Options(0), m_BuildTarget(-2),
      m_Externals(STLAllocator<FileIdentifier>(kMemSerialization)), m_Source(nullptr), m_ResourceImages{}
{
}

SerializedFile::~SerializedFile()
{
    // Created by one of the Initialize methods under the same kMemFile label.
    VANTLE_DELETE(m_Source, kMemFile);
    // The file owns its resource images and releases them with itself.
    for (ResourceImage*& image : m_ResourceImages)
    {
        VANTLE_DELETE(image, kMemResource);
        image = nullptr;
    }
}

bool SerializedFile::InitializeRead(const std::string& path, ResourceImage* const* images, size_t blockSize,
                                    size_t cachedBlockCount, UInt32 options, size_t readOffset)
{
    // A null images array means that the file has no resource images at all; single entries may be
    // null too.
    for (int i = 0; i < kResourceImageKindCount; i++)
        m_ResourceImages[i] = images ? images[i] : nullptr;
    m_Options = options;
    // The offset has to be set before ReadHeader, which adds it to each position it reads, so a
    // file may begin in the middle of its source.
    m_ReadOffset = readOffset;
    m_Source = VANTLE_NEW(FileCacherRead, kMemFile)(path, blockSize, cachedBlockCount);
    return ReadHeader();
}

bool SerializedFile::InitializeMemoryBlocks(const std::string&, UInt8** blocks, size_t length,
                                            size_t readOffset, UInt32 options)
{
    m_Options = options;
    m_ReadOffset = readOffset;
    m_IsMemoryFile = true;
    m_Source = VANTLE_NEW(MemoryCacherReadBlocks, kMemFile)(blocks, length, kMemoryFileBlockSize);
    return ReadHeader();
}

bool SerializedFile::ReadHeader()
{
    if (m_Source == nullptr)
        return false;
    const uint64_t sourceLength = m_Source->GetSourceLength();
    // The first test guarantees at least 20 bytes, so the subtraction in the second cannot wrap.
    // For a 100-byte source the largest accepted read offset is 80.
    if (sourceLength <= 19 || m_ReadOffset > sourceLength - kSerializedFileHeaderSize)
        return false;

    UInt8 header[kSerializedFileHeaderSize];
    ReadFromSourceBlocks(*m_Source, header, m_ReadOffset, sizeof(header));
    // The 32-bit sizes are held in 64 bits so that the sums below cannot overflow.
    const uint64_t metadataSize = FromBigEndian(header + 0);
    const uint64_t fileSize = FromBigEndian(header + 4);
    const UInt32 version = FromBigEndian(header + 8);
    const uint64_t headerDataOffset = FromBigEndian(header + 12);

    // Versions 0 and 2 to 9 pass. These early checks return false without a log message; only a
    // failure from the metadata step onwards is reported as corruption.
    if (metadataSize == 0xFFFFFFFFu || version == 1 || version > 9)
        return false;
    if (fileSize + m_ReadOffset > sourceLength)
        return false;

    // All four are relative to the file's start, so m_ReadOffset is added only when the source is
    // read. Both layouts are reduced to these values, and the code after the branch needs no
    // further version check.
    uint64_t metadataStart, metadataLength, dataOffset, dataEnd;
    UInt8 endianness;
    if (version == 9)
    {
        if (headerDataOffset > fileSize)
            return false;
        // The metadata block must lie inside the file.
        if (metadataSize > fileSize || kSerializedFileHeaderSize > fileSize - metadataSize)
            return false;
        endianness = header[16];
        metadataStart = kSerializedFileHeaderSize;
        metadataLength = metadataSize;
        dataOffset = headerDataOffset;
        dataEnd = fileSize;
    }
    else
    {
        if (metadataSize == 0 || metadataSize > fileSize)
            return false;
        // The endianness byte counts as part of the metadata size here. With a file size of 1000
        // and a metadata size of 200 it sits at 800, the metadata fills 801 to 999 (199 bytes) and
        // object data must end by 800. A metadata size of zero is refused above because the length
        // would wrap.
        const uint64_t metadataPosition = fileSize - metadataSize;
        ReadFromSourceBlocks(*m_Source, &endianness, m_ReadOffset + metadataPosition, 1);
        metadataStart = metadataPosition + 1;
        metadataLength = metadataSize - 1;
        dataOffset = 0;
        dataEnd = metadataPosition;
    }
    if (endianness > 1)
        return false;
    m_ByteSwapped = endianness == 1;

    // The extra byte keeps the request above zero when the older layout holds nothing but its
    // endianness byte. ReadMetadata is given the real length, without that byte.
    UInt8* metadata = static_cast<UInt8*>(VANTLE_MALLOC_NULL(kMemSerialization, size_t(metadataLength) + 1));
    bool ok = metadata != nullptr;
    if (ok)
    {
        ReadFromSourceBlocks(*m_Source, metadata, m_ReadOffset + metadataStart, size_t(metadataLength));
        ok = ReadMetadata(int(version), dataOffset, metadata, size_t(metadataLength), dataEnd, m_ByteSwapped);
        // The block can go at once, as the table, the external list and the version string hold
        // their own copies.
        VANTLE_FREE(kMemSerialization, metadata);
    }
    if (!ok)
        LogMessage(FormatString("Failed to read file '%s' because it is corrupted.",
                                m_Source->GetSourceName().c_str()),
                   0, kSerializedFileSource, __LINE__, kLogModeError);
    return ok;
}

// Parses the block strictly in stored order, with the version deciding which fields exist;
// skipping or reordering a read shifts all later ones. On failure the members filled so far keep
// their values, so the file must not be used after a false result.
bool SerializedFile::ReadMetadata(int version, uint64_t dataOffset, const UInt8* data, size_t size,
                                  uint64_t dataEnd, bool swap)
{
    MetadataReader reader(data, size, swap);
    m_EngineVersion.clear();
    if (version >= 7)
        reader.ReadString(m_EngineVersion);
    if (version >= 8)
    {
        // Stored before it is compared, so GetBuildTarget still reports the target of a refused
        // file.
        if (!reader.Read(m_BuildTarget))
            return false;
        if (m_BuildTarget != kSerializedFileBuildTarget)
        {
            LogMessage(
                FormatString("The file can not be loaded because it was created for another build target "
                             "that is not compatible with this platform.\nPlease make sure to build asset "
                             "bundles using the build target platform that it is used by.\nFile's Build "
                             "target is: %d\n",
                             m_BuildTarget),
                0, kSerializedFileSource, __LINE__, kLogModeError);
            return false;
        }
    }
    UInt32 hasTypeTrees = 0;
    if (!reader.Read(hasTypeTrees))
        return false;
    if (hasTypeTrees != 0)
        LogMessage(
            "Serialized file contains typetree's but the target can't use them. Will ignore typetrees.", 0,
            kSerializedFileSource, __LINE__, kLogModeError);
    UInt32 longIDs = 0;
    if (version >= 7 && !reader.Read(longIDs))
        return false;

    SInt32 objectCount = 0;
    if (!reader.Read(objectCount) || objectCount < 0)
        return false;
    // 20 bytes per entry, or 24 with 64-bit identifiers. Testing the count against the bytes left
    // before reserving stops a damaged count from causing a huge allocation: 1,000,000 short
    // entries need 20,000,000 remaining bytes.
    const size_t entrySize = (longIDs ? 8 : 4) + 4 + 4 + 4 + 2 + 2;
    if (uint64_t(objectCount) * entrySize > reader.Remaining())
        return false;
    m_Objects.clear();
    m_Objects.reserve(size_t(objectCount));
    for (SInt32 i = 0; i < objectCount; i++)
    {
        SerializedObjectInfo info;
        if (longIDs)
        {
            uint64_t wide = 0;
            reader.Read(wide);
            // Only the low 32 bits are kept, since the table and the lookups work with SInt32
            // identifiers.
            info.localIdentifierInFile = SInt32(UInt32(wide));
        }
        else
            reader.Read(info.localIdentifierInFile);
        SInt32 start = 0;
        reader.Read(start);
        reader.Read(info.byteSize);
        reader.Read(info.typeID);
        reader.Read(info.classID);
        reader.Read(info.isDestroyed);
        if (!reader.Ok())
            return false;
        // The stored start is relative to the data offset: 64 with a data offset of 4096 becomes
        // 4160, and an object of 100 bytes then needs dataEnd to be at least 4260. The signed
        // 64-bit sum lets a negative result be detected before the conversion to unsigned.
        const int64_t absoluteStart = int64_t(start) + int64_t(dataOffset);
        if (absoluteStart < 0 || info.byteSize < 0 ||
            uint64_t(absoluteStart) + uint64_t(info.byteSize) > dataEnd)
            return false;
        info.byteStart = uint64_t(absoluteStart);
        m_Objects.push_back(info);
    }

    if (!m_Objects.empty() && hasTypeTrees == 0 && (m_Options & kSerializedFileOptionsBuiltinResources) == 0)
    {
        // A version string with a line feed is judged only by the text after it, which must be
        // exactly "1"; otherwise the whole string must equal the engine's version. Files without
        // objects, with type trees or opened as builtin resources skip this check.
        const size_t lineFeed = m_EngineVersion.find('\n');
        const bool matches = lineFeed != std::string::npos
                                 ? m_EngineVersion.compare(lineFeed + 1, std::string::npos, "1") == 0
                                 : m_EngineVersion == GetVantleVersion();
        if (!matches)
        {
            LogMessage("Invalid serialized file version. File: \"" + m_Source->GetSourceName() +
                           "\". Expected version: " + GetVantleVersion() +
                           ". Actual version: " + m_EngineVersion + ".",
                       0, kSerializedFileSource, __LINE__, kLogModeError);
            return false;
        }
    }

    SInt32 externalCount = 0;
    if (!reader.Read(externalCount) || externalCount < 0)
        return false;
    // Each entry takes at least its path name's terminator, plus GUID and type from version 5 on.
    const size_t minExternalSize = 1 + (version >= 5 ? 20 : 0) + (version >= 6 ? 1 : 0);
    if (uint64_t(externalCount) * minExternalSize > reader.Remaining())
        return false;
    m_Externals.clear();
    m_Externals.resize(size_t(externalCount));
    for (FileIdentifier& external : m_Externals)
    {
        if (version >= 6)
            reader.ReadString(external.assetPath);
        if (version >= 5)
        {
            for (UInt32& word : external.guid.data)
                reader.Read(word);
            reader.Read(external.type);
        }
        reader.ReadString(external.pathName);
        // The size test covered only the minimum, and long strings can use up the bytes of later
        // entries, so each entry is checked.
        if (!reader.Ok())
            return false;
    }
    if (version >= 5)
    {
        // Read to move past it; the text is not kept.
        std::string userInformation;
        reader.ReadString(userInformation);
    }
    return reader.Ok();
}

// With identifiers 2, 5 and 9, finding 5 sets the guess to index 2, so a following request for 9
// needs no search. Asking for 5 again misses the guess and searches. A stale guess does no harm
// because the identifier is compared first. The method writes m_NextGuess although it is const, so
// even lookups need the lock. The returned pointer is valid only until the table changes, for
// instance through an insertion in MarkDestroyed.
const SerializedObjectInfo* SerializedFile::FindObject(SInt32 pathID) const
{
    if (m_NextGuess < m_Objects.size() && m_Objects[m_NextGuess].localIdentifierInFile == pathID)
        return &m_Objects[m_NextGuess++];
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                  [](const SerializedObjectInfo& info, SInt32 id)
                                  { return info.localIdentifierInFile < id; });
    if (found == m_Objects.end() || found->localIdentifierInFile != pathID)
        return nullptr;
    m_NextGuess = size_t(found - m_Objects.begin()) + 1;
    return &*found;
}

bool SerializedFile::IsAvailable(SInt32 pathID) const
{
    const SerializedObjectInfo* info = FindObject(pathID);
    return info != nullptr && info->isDestroyed == 0;
}

// Destroyed entries still report their class; one that MarkDestroyed inserted reports 0.
int SerializedFile::GetClassIDForObject(SInt32 pathID) const
{
    const SerializedObjectInfo* info = FindObject(pathID);
    return info ? info->classID : -1;
}

// Appends in table order without clearing out. Classes that are unknown or have no factory are
// left out.
void SerializedFile::GetAllObjectIDsOfLoadableClasses(std::vector<SInt32>& out) const
{
    for (const SerializedObjectInfo& info : m_Objects)
    {
        if (info.isDestroyed != 0)
            continue;
        const ClassInfo* classInfo = Object::GetClassInfo(info.classID);
        if (classInfo != nullptr && classInfo->factory != nullptr)
            out.push_back(info.localIdentifierInFile);
    }
}

// Returns whether the entry was already in the table. A missing one is inserted as destroyed at
// the lower_bound position, which keeps the order that the searches depend on and prevents
// duplicates. The file counts as changed in both cases.
bool SerializedFile::MarkDestroyed(SInt32 pathID)
{
    m_IsChanged = true;
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                  [](const SerializedObjectInfo& info, SInt32 id)
                                  { return info.localIdentifierInFile < id; });
    if (found != m_Objects.end() && found->localIdentifierInFile == pathID)
    {
        found->isDestroyed = 1;
        return true;
    }
    SerializedObjectInfo info;
    info.localIdentifierInFile = pathID;
    info.isDestroyed = 1;
    m_Objects.insert(found, info);
    return false;
}

SInt32 SerializedFile::GetHighestLocalID() const
{
    // The last entry is the highest because the table is ascending.
    return m_Objects.empty() ? 0 : m_Objects.back().localIdentifierInFile;
}

void SerializedFile::ReadObject(SInt32 pathID, SInt32 instanceID, int creationMode, bool isPersistent,
                                Object** object)
{
    const SerializedObjectInfo* info = FindObject(pathID);
    // Also keeps out entries inserted by MarkDestroyed, whose byte range is empty.
    if (info == nullptr || info->isDestroyed != 0)
        return;

    if (*object == nullptr)
    {
        *object =
            Object::Produce(info->classID, instanceID, kMemBaseObject, ObjectCreationMode(creationMode));
        if (*object == nullptr)
        {
            LogMessage(FormatString("Could not produce class with ID %d", int(info->classID)), 0,
                       kSerializedFileSource, __LINE__, kLogModeError);
            return;
        }
    }
    (*object)->SetIsPersistent(isPersistent);

    if (m_ByteSwapped)
    {
        // No byte-swapping object reader exists: the object keeps its new state. Said once per file.
        if (!m_ReportedByteSwap)
            LogMessage(
                "The file '" + m_Source->GetSourceName() +
                    "' holds big-endian object data, which this platform cannot read. Its objects keep "
                    "their default values.",
                0, kSerializedFileSource, __LINE__, kLogModeError);
        m_ReportedByteSwap = true;
        return;
    }

    // The file's options travel with the transfer flags, so the object's transfer code can see
    // them.
    TransferInstructionFlags flags = m_Options | kReadWriteFromSerializedFile;
    if (creationMode == kCreateObjectFromNonMainThread)
        flags |= kThreadedSerialization;
    StreamReadTransfer transfer;
    // byteStart is relative to the file, the transfer works on the source: a read offset of 512
    // and a byteStart of 4160 give 4672.
    const size_t start = m_ReadOffset + size_t(info->byteStart);
    transfer.SetupRead(*m_Source, start, size_t(info->byteSize), flags, m_ResourceImages);
    // Alignment is counted from where the file begins in its source, so padding comes out the same
    // whatever the read offset is.
    transfer.GetCachedReader().SetAlignOrigin(m_ReadOffset);
    (*object)->VirtualTransfer(transfer);
    // A read past the range counts up to what it asked for, so damage always shows as a mismatch.
    const size_t requested = transfer.GetCachedReader().GetRequestedEnd();
    const size_t end = transfer.End();
    // The clamp keeps the conversion to a signed value from turning negative when a damaged size
    // made the requested end enormous.
    const int64_t bytesRead =
        int64_t(std::min<size_t>(std::max(end, requested), size_t(INT64_MAX))) - int64_t(start);

    // A mismatch is only logged; the object keeps whatever was read and is still handed to the
    // caller.
    if (bytesRead != info->byteSize)
    {
        if (info->classID == 114)
            LogMessage(
                FormatString("A script behaviour has a different serialization layout when loading. (Read %d "
                             "bytes but expected %d bytes)\nDid you #ifdef VANTLE_EDITOR a section of your "
                             "serialized properties in any of your scripts?",
                             int(bytesRead), int(info->byteSize)),
                0, kSerializedFileSource, __LINE__, kLogModeError);
        else
            LogMessage(FormatString(
                           "Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected "
                           "%d bytes)",
                           Object::ClassIDToString(info->classID).c_str(), int(bytesRead),
                           int(info->byteSize)),
                       0, kSerializedFileSource, __LINE__, kLogModeError);
    }

    if (m_Options & kSerializedFileOptionsBuiltinResources)
        (*object)->SetHideFlags(kHideFlagsMask);
}
