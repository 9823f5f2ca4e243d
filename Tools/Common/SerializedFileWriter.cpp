/*
 * Builds a serialized file in memory from live objects and ready-made data, then writes it and its
 * resource images to disk. Objects, locations and externals are registered first; WriteToBuffer
 * then sorts the objects by local ID, serializes the live ones, lays out their data and adds the
 * metadata and header values. References met while serializing are resolved through this writer
 * and may append externals, so that list is complete only once this step is done. Version 9 puts
 * the metadata before the data, the other versions after it.
 */
#include "Tools/Common/SerializedFileWriter.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cstring>

namespace
{
void PutBigEndian(UInt8* p, UInt32 value)
{
    p[0] = UInt8(value >> 24);
    p[1] = UInt8(value >> 16);
    p[2] = UInt8(value >> 8);
    p[3] = UInt8(value);
}

// Appends metadata fields in the file's byte order.
class MetadataWriter
{
public:
    // The reversal starts from host order, so swap gives big-endian output on a little-endian
    // host.
    MetadataWriter(dynamic_array<UInt8>& out, bool swap) : m_Out(out), m_Swap(swap) {}
    template <class T> void Write(T value)
    {
        UInt8 bytes[sizeof(T)];
        memcpy(bytes, &value, sizeof(T));
        if (m_Swap)
            std::reverse(bytes, bytes + sizeof(T));
        m_Out.insert(m_Out.end(), bytes, bytes + sizeof(T));
    }
    void WriteString(const std::string& value)
    {
        m_Out.insert(m_Out.end(), value.begin(), value.end());
        m_Out.push_back(0);
    }

private:
    dynamic_array<UInt8>& m_Out;
    bool m_Swap;
};

void PadTo(dynamic_array<UInt8>& out, size_t alignment)
{
    while (out.size() % alignment != 0)
        out.push_back(0);
}
} // namespace

SerializedFileWriter::SerializedFileWriter(const std::string& pathName,
                                           const SerializedFileWriteSettings& settings)
    : m_PathName(pathName), m_Settings(settings)
{
}

void SerializedFileWriter::AddObject(SInt32 localID, Object& object)
{
    // Only the pointer is kept, so the object must live until WriteToBuffer has run; its bytes are
    // produced there.
    PendingObject pending{localID, SInt16(object.GetClassID()), SInt32(object.GetClassID()), 0, &object, {}};
    m_Objects.push_back(std::move(pending));
    m_Locations[object.GetInstanceID()] = Location{m_PathName, localID};
}

void SerializedFileWriter::AddObjectData(SInt32 localID, int classID, const void* data, size_t size,
                                         UInt16 isDestroyed, SInt32 typeID)
{
    // A null object marks the bytes as final: they are copied now and WriteToBuffer does not
    // regenerate them. No instance ID is recorded, so references to this entry need MapObject.
    PendingObject pending{localID, SInt16(classID), typeID, isDestroyed, nullptr, {}};
    const UInt8* bytes = static_cast<const UInt8*>(data);
    pending.data.assign(bytes, bytes + size);
    m_Objects.push_back(std::move(pending));
}

void SerializedFileWriter::MapObject(SInt32 instanceID, const std::string& pathName, SInt32 localID)
{
    m_Locations[instanceID] = Location{pathName, localID};
}

SInt32 SerializedFileWriter::AddExternal(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
    // The size after the append is a one-based ID, as 0 stands for this file: the first external
    // is 1. Repeated identifiers are not merged here.
    return SInt32(m_Externals.size());
}

SInt32 SerializedFileWriter::FileIDForPath(const std::string& pathName)
{
    if (pathName == m_PathName)
        return 0;
    // Only the path is compared, so an external added earlier with a full identifier is reused;
    // otherwise a new one is appended with just its path.
    for (size_t i = 0; i < m_Externals.size(); i++)
        if (m_Externals[i].pathName == pathName)
            return SInt32(i + 1);
    FileIdentifier identifier;
    identifier.pathName = pathName;
    return AddExternal(identifier);
}

LocalSerializedObjectIdentifier SerializedFileWriter::InstanceIDToLocalFileID(SInt32 instanceID)
{
    LocalSerializedObjectIdentifier identifier;
    // The default identifier stands for no object, and is also what an instance that cannot be
    // located gets.
    if (instanceID == 0)
        return identifier;
    // Locations given to this writer take precedence over the persistent manager's.
    auto found = m_Locations.find(instanceID);
    if (found == m_Locations.end())
    {
        // An object the persistent manager loaded from a file stays in that file.
        std::string path;
        SInt32 localID = 0;
        PersistentManager* manager = GetPersistentManagerPtr();
        if (manager != nullptr && manager->InstanceIDToPathAndLocalID(instanceID, path, localID))
        {
            identifier.localSerializedFileIndex = FileIDForPath(path);
            identifier.localIdentifierInFile = localID;
        }
        return identifier;
    }
    identifier.localSerializedFileIndex = FileIDForPath(found->second.pathName);
    identifier.localIdentifierInFile = found->second.localID;
    return identifier;
}

void SerializedFileWriter::WriteMetadata(dynamic_array<UInt8>& out,
                                         const std::vector<SerializedObjectInfo>& table) const
{
    const int version = m_Settings.version;
    MetadataWriter writer(out, m_Settings.bigEndian);
    if (version >= 7)
        writer.WriteString(m_Settings.engineVersion);
    if (version >= 8)
        writer.Write(m_Settings.buildTarget);
    writer.Write(m_Settings.typeTreeFlag);
    // Versions before 7 have no field announcing 64-bit IDs, so the setting is ignored there.
    const bool longIDs = version >= 7 && m_Settings.longIDs;
    if (version >= 7)
        writer.Write(UInt32(longIDs ? 1 : 0));
    writer.Write(SInt32(table.size()));
    for (const SerializedObjectInfo& info : table)
    {
        if (longIDs)
            writer.Write(int64_t(info.localIdentifierInFile));
        else
            writer.Write(info.localIdentifierInFile);
        writer.Write(SInt32(info.byteStart));
        writer.Write(info.byteSize);
        writer.Write(info.typeID);
        writer.Write(info.classID);
        writer.Write(info.isDestroyed);
    }
    writer.Write(SInt32(m_Externals.size()));
    for (const FileIdentifier& external : m_Externals)
    {
        if (version >= 6)
            writer.WriteString(external.assetPath);
        if (version >= 5)
        {
            for (UInt32 word : external.guid.data)
                writer.Write(word);
            writer.Write(external.type);
        }
        writer.WriteString(external.pathName);
    }
    if (version >= 5)
        writer.WriteString(m_Settings.userInformation);
}

bool SerializedFileWriter::WriteToBuffer(dynamic_array<UInt8>& out)
{
    const int version = m_Settings.version;
    if (version < 0 || version == 1 || version > kCurrentSerializedFileVersion)
    {
        ErrorString(FormatString("Serialized file version %d cannot be written", version));
        return false;
    }
    // Stable, so entries with equal local IDs keep the order they were added in. Sorting also
    // settles the order in which references append externals.
    std::stable_sort(m_Objects.begin(), m_Objects.end(),
                     [](const PendingObject& a, const PendingObject& b) { return a.localID < b.localID; });

    // Object data first: writing references may add external entries.
    for (int i = 0; i < kResourceImageKindCount; i++)
    {
        // Cleared once per call, not per object, since all live objects share these images.
        m_ResourceImages[i].clear();
        m_ResourceImageUsed[i] = false;
    }
    bool ok = true;
    for (PendingObject& pending : m_Objects)
    {
        if (pending.object == nullptr)
            continue;
        // Drops the bytes of an earlier call, as live objects are serialized afresh each time.
        pending.data.clear();
        MemoryCacheWriter sink(pending.data);
        StreamWriteTransfer transfer;
        transfer.SetupWrite(sink, kReadWriteFromSerializedFile | m_Settings.transferFlags, this);
        if (m_Settings.resourceImages)
            for (int i = 0; i < kResourceImageKindCount; i++)
                transfer.SetResourceImageSink(ResourceImageKind(i), &m_ResourceImages[i]);
        pending.object->VirtualTransfer(transfer);
        for (int i = 0; i < kResourceImageKindCount; i++)
            m_ResourceImageUsed[i] =
                m_ResourceImageUsed[i] || transfer.UsedResourceImage(ResourceImageKind(i));
        // A failed object is logged but keeps its entry in the file; the remaining objects are
        // still written, and the call returns false at the end.
        if (!transfer.CompleteWriting())
        {
            ErrorString(FormatString("Could not write the object with local ID %d", int(pending.localID)));
            ok = false;
        }
    }

    // Object starts stay at multiples of kSerializedObjectAlignment from the file's start.
    std::vector<SerializedObjectInfo> table;
    dynamic_array<UInt8> data;
    // Starts count from the data offset in version 9 and from the start of the file in the others,
    // where 32 bytes precede the data.
    const size_t dataBase = version == 9 ? 0 : 32; // older layouts keep the data after the header
    for (const PendingObject& pending : m_Objects)
    {
        // Padding goes in before an object is placed, so byteSize excludes it and none follows the
        // last object.
        PadTo(data, kSerializedObjectAlignment);
        SerializedObjectInfo info;
        info.localIdentifierInFile = pending.localID;
        info.byteStart = dataBase + data.size();
        info.byteSize = SInt32(pending.data.size());
        info.typeID = pending.typeID;
        info.classID = pending.classID;
        info.isDestroyed = pending.isDestroyed;
        table.push_back(info);
        data.insert(data.end(), pending.data.begin(), pending.data.end());
    }

    dynamic_array<UInt8> metadata;
    // Runs after all objects are serialized and placed, since it needs their starts and the
    // finished external list.
    WriteMetadata(metadata, table);

    out.clear();
    out.resize(kSerializedFileHeaderSize);
    UInt32 metadataSize, dataOffset = 0;
    if (version == 9)
    {
        metadataSize = UInt32(metadata.size());
        out.insert(out.end(), metadata.begin(), metadata.end());
        PadTo(out, 16);
        dataOffset = UInt32(out.size());
        out.insert(out.end(), data.begin(), data.end());
        out[16] = m_Settings.bigEndian ? 1 : 0;
    }
    else
    {
        out.resize(dataBase);
        out.insert(out.end(), data.begin(), data.end());
        // The extra one counts the byte-order byte, which here sits just before the metadata;
        // version 9 keeps it at offset 16.
        metadataSize = UInt32(metadata.size() + 1);
        out.push_back(m_Settings.bigEndian ? 1 : 0);
        out.insert(out.end(), metadata.begin(), metadata.end());
    }
    // Filled in once out has its final length, which the second field records. These four are
    // big-endian whatever the byte-order setting, and dataOffset stays 0 outside version 9.
    PutBigEndian(out.data() + 0, metadataSize);
    PutBigEndian(out.data() + 4, UInt32(out.size()));
    PutBigEndian(out.data() + 8, UInt32(version));
    PutBigEndian(out.data() + 12, dataOffset);
    return ok;
}

bool SerializedFileWriter::WriteToFile(const std::string& path)
{
    dynamic_array<UInt8> bytes;
    bool ok = WriteToBuffer(bytes);
    // The write stands left of && so that it runs even after an earlier failure; the image writes
    // below do the same.
    ok = WriteWholeFile(bytes.data(), bytes.size(), path) && ok;
    for (int i = 0; i < kResourceImageKindCount; i++)
    {
        if (IsResourceImageUsed(ResourceImageKind(i)))
            ok = WriteWholeFile(m_ResourceImages[i].data(), m_ResourceImages[i].size(),
                                path + "." + GetResourceImageSuffix(i)) &&
                 ok;
    }
    return ok;
}
