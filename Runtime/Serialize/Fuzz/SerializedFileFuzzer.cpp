// The serialized asset file reader over arbitrary bytes: header, metadata and every object's data,
// read through the persistent manager as a file held in memory.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <map>
#include <string>
#include <vector>

constexpr int CLASS_FuzzAsset = 200;

// An asset with every kind of field the transfers know.
class FuzzAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(FuzzAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(FuzzAsset)
    FuzzAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    bool m_Flag = false;
    UInt8 m_Byte = 0;
    SInt32 m_Value = 0;
    double m_Double = 0;
    std::vector<float> m_Floats;
    std::vector<UInt8> m_Bytes;
    std::vector<std::string> m_Strings;
    std::map<std::string, SInt32> m_Map;
    std::set<SInt32> m_Set;
    std::vector<PPtr<Object>> m_Refs;
    std::vector<UInt8> m_Blob;
    std::vector<SInt32> m_Image;

protected:
    ~FuzzAsset() override {}
};

template <class TransferFunction> void FuzzAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Flag);
    TRANSFER(m_Byte);
    transfer.Align();
    TRANSFER(m_Value);
    TRANSFER(m_Double);
    TRANSFER(m_Floats);
    TRANSFER(m_Bytes);
    TRANSFER(m_Strings);
    TRANSFER(m_Map);
    TRANSFER(m_Set);
    transfer.Transfer(m_Refs, "m_Refs", kStrongPPtrMask);
    unsigned size = unsigned(m_Blob.size());
    transfer.TransferTypeless(&size, "m_Blob");
    if (TransferFunction::IsReading())
        m_Blob.resize(size);
    transfer.TransferTypelessData(size, m_Blob.data());
    if (m_Value & 1)
        transfer.EnableResourceImage(kResourceImage);
    TRANSFER(m_Image);
}

IMPLEMENT_CLASS(FuzzAsset)
IMPLEMENT_OBJECT_SERIALIZE(FuzzAsset)

namespace
{
// Seeds for an empty corpus folder: files of every format version made by the writer.
void WriteSeeds(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    int entries = 0;
    while (dirent* e = readdir(dir))
        entries += e->d_name[0] != '.';
    closedir(dir);
    if (entries > 0)
        return;
    for (int version : {2, 5, 6, 7, 8, 9})
    {
        for (int bigEndian = 0; bigEndian < 2; bigEndian++)
        {
            SerializedFileWriteSettings settings;
            settings.version = version;
            settings.bigEndian = bigEndian != 0;
            settings.longIDs = version == 9 && bigEndian == 0;
            SerializedFileWriter writer("seed", settings);
            FuzzAsset* a = Object::Produce<FuzzAsset>();
            FuzzAsset* b = Object::Produce<FuzzAsset>();
            GameObject* go = Object::Produce<GameObject>();
            a->SetName("asset");
            a->m_Value = 4;
            a->m_Floats = {1, 2, 3};
            a->m_Bytes = {1, 2, 3, 4, 5};
            a->m_Strings = {"a", "bc"};
            a->m_Map = {{"k", 1}};
            a->m_Set = {3, 1};
            a->m_Refs = {PPtr<Object>(b), PPtr<Object>(go)};
            a->m_Blob = {9, 9, 9};
            writer.AddObject(1, *a);
            writer.AddObject(2, *b);
            writer.AddObject(5, *go);
            writer.MapObject(-4, "other.assets", 7);
            dynamic_array<UInt8> bytes;
            writer.WriteToBuffer(bytes);
            const std::string path =
                folder + "/seed-" + std::to_string(version) + "-" + std::to_string(bigEndian);
            if (FILE* f = fopen(path.c_str(), "wb"))
            {
                fwrite(bytes.data(), 1, bytes.size(), f);
                fclose(f);
            }
            DestroySingleObject(a);
            DestroySingleObject(b);
            DestroySingleObject(go);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(fopen("/dev/null", "w"));
    // Names that files give are looked up in an empty folder.
    static char root[] = "/tmp/vantle-fuzz-XXXXXX";
    if (mkdtemp(root) != nullptr)
        SetRelativePathRoot(root);
    RegisterMaximumClassID(221);
    RegisterClass_EditorExtension();
    RegisterClass_Component();
    RegisterClass_GameObject();
    RegisterClass_NamedObject();
    RegisterClass_FuzzAsset();
    Object::InitializeAllClasses();
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file held in memory blocks, as asset bundles are.
    std::vector<std::vector<UInt8>> storage;
    std::vector<UInt8*> blocks;
    for (size_t at = 0; at < size || blocks.empty(); at += kMemoryFileBlockSize)
    {
        storage.emplace_back(kMemoryFileBlockSize, 0);
        if (at < size)
            memcpy(storage.back().data(), data + at, std::min<size_t>(kMemoryFileBlockSize, size - at));
        blocks.push_back(storage.back().data());
    }

    PathNamePersistentManager* manager = new PathNamePersistentManager(0, 2);
    if (manager->LoadSerializedFile("fuzz", blocks.data(), 0, size))
    {
        std::vector<SInt32> locals;
        manager->GetSerializedFileForPath("fuzz")->GetAllObjectIDsOfLoadableClasses(locals);
        for (size_t i = 0; i < locals.size() && i < 64; i++)
            manager->LoadObject(manager->PathLocalIDToInstanceID("fuzz", locals[i]));
    }
    // Everything loaded, also what loading objects pulled in through their references.
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(EditorExtension), &ids, false);
    for (int id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
    delete manager;
    return 0;
}
