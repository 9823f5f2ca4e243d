#pragma once

#include "Runtime/Serialize/EngineVersion.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <map>
#include <string>
#include <vector>

class Object;

// How a file is written; the defaults give what the player reads.
struct SerializedFileWriteSettings
{
    int version = kCurrentSerializedFileVersion; // 0 or 2 to 9
    bool bigEndian = false;                      // metadata byte-swapped and the endianness byte 1
    bool longIDs = false;                        // 64-bit path IDs (version 7 and later)
    UInt32 typeTreeFlag = 0;
    std::string engineVersion = GetVantleVersion();
    SInt32 buildTarget = kSerializedFileBuildTarget;
    std::string userInformation;
    TransferInstructionFlags transferFlags = 0; // added to kReadWriteFromSerializedFile for object writes
    // False: bulk arrays stay inline, for a file read from memory (an asset bundle) with no image beside it.
    bool resourceImages = true;
};

// Writes a serialized asset file: header, metadata and the objects' data through their stream write
// transfers. References become (file ID, path ID) pairs: objects of this file by their local ID, objects
// placed in other files (MapObject, or loaded by the persistent manager) through external entries.
class SerializedFileWriter : public InstanceIDToFileIDConverter
{
public:
    // pathName: the name other files use for this one.
    explicit SerializedFileWriter(
        const std::string& pathName = std::string(),
        const SerializedFileWriteSettings& settings = SerializedFileWriteSettings());

    // An object stored under localID (positive); written when the file is written.
    void AddObject(SInt32 localID, Object& object);
    // Raw object data, as a file would hold it.
    void AddObjectData(SInt32 localID, int classID, const void* data, size_t size, UInt16 isDestroyed = 0,
                       SInt32 typeID = 0);
    // Says that an object lives in another file; references to it become external references.
    void MapObject(SInt32 instanceID, const std::string& pathName, SInt32 localID);
    // Appends an external entry (in order); gives its file ID.
    SInt32 AddExternal(const FileIdentifier& identifier);

    // The bytes of the file; false (logged) when an object could not be written.
    bool WriteToBuffer(dynamic_array<UInt8>& out);
    // The file, and beside it the resource images objects wrote into (path + ".resG", ".res", ".resS").
    bool WriteToFile(const std::string& path);

    // Arrays that object routines put into resource images land here.
    dynamic_array<UInt8>& GetResourceImage(ResourceImageKind kind) { return m_ResourceImages[kind]; }
    // Whether an object was written in the image form: then the image must exist beside the file, even
    // empty, or the reader takes the inline form.
    bool IsResourceImageUsed(ResourceImageKind kind) const
    {
        return m_ResourceImageUsed[kind] || !m_ResourceImages[kind].empty();
    }
    const std::vector<FileIdentifier>& GetExternals() const { return m_Externals; }
    SerializedFileWriteSettings& GetSettings() { return m_Settings; }

    LocalSerializedObjectIdentifier InstanceIDToLocalFileID(SInt32 instanceID) override;

private:
    struct PendingObject
    {
        SInt32 localID;
        SInt16 classID;
        SInt32 typeID;
        UInt16 isDestroyed;
        Object* object;
        dynamic_array<UInt8> data;
    };
    struct Location
    {
        std::string pathName;
        SInt32 localID;
    };

    SInt32 FileIDForPath(const std::string& pathName);
    void WriteMetadata(dynamic_array<UInt8>& out, const std::vector<SerializedObjectInfo>& table) const;

    std::string m_PathName;
    SerializedFileWriteSettings m_Settings;
    std::vector<PendingObject> m_Objects;
    std::map<SInt32, Location> m_Locations;
    std::vector<FileIdentifier> m_Externals;
    dynamic_array<UInt8> m_ResourceImages[kResourceImageKindCount];
    bool m_ResourceImageUsed[kResourceImageKindCount] = {};
};
