// The serialized asset file reader over arbitrary bytes: header, metadata and every object's data, read
// through the persistent manager as the player reads them. The first byte picks the road:
//   bit 0  from disk (a file in a scratch folder, with its resource images beside it), else from memory
//   bit 1  as the built-in resources (memory road)
//   bit 2  the input ends with a resource image: its 4-byte little-endian length comes after this byte
//   bit 3  the file starts 1000 bytes into its memory blocks
// Whatever remains is the file.
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

constexpr int CLASS_FuzzAsset = 200;
constexpr int CLASS_FuzzScript = 114;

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

// A stand-in of the script component's class ID, so its layout check on a mismatched read is reached.
class FuzzScript : public FuzzAsset
{
    REGISTER_DERIVED_CLASS(FuzzScript, FuzzAsset)
public:
    FuzzScript(MemLabelId label, ObjectCreationMode mode) : FuzzAsset(label, mode) {}

protected:
    ~FuzzScript() override {}
};
IMPLEMENT_CLASS(FuzzScript)

namespace
{
enum Road
{
    kFromDisk = 1,
    kAsBuiltinResources = 2,
    kWithResourceImage = 4,
    kAtOffset = 8,
};
constexpr size_t kOffset = 1000;
std::string gRoot;

void WriteBytes(const std::string& path, const void* data, size_t size)
{
    if (FILE* f = fopen(path.c_str(), "wb"))
    {
        if (size > 0)
            fwrite(data, 1, size, f);
        fclose(f);
    }
}

void WriteSeed(const std::string& folder, const std::string& name, UInt8 road,
               const dynamic_array<UInt8>& file, const dynamic_array<UInt8>* image)
{
    std::vector<UInt8> seed(1, road);
    if (image)
    {
        const UInt32 size = UInt32(image->size());
        for (int i = 0; i < 4; i++)
            seed.push_back(UInt8(size >> (8 * i)));
    }
    seed.insert(seed.end(), file.begin(), file.end());
    if (image)
        seed.insert(seed.end(), image->begin(), image->end());
    WriteBytes(folder + "/" + name, seed.data(), seed.size());
}

FuzzAsset* MakeAsset(int classID, size_t floats)
{
    FuzzAsset* a = static_cast<FuzzAsset*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
    a->SetName("asset");
    a->m_Value = 4;
    a->m_Floats.assign(floats, 1.5f);
    a->m_Bytes = {1, 2, 3, 4, 5};
    a->m_Strings = {"a", "bc"};
    a->m_Map = {{"k", 1}};
    a->m_Set = {3, 1};
    a->m_Blob = {9, 9, 9};
    return a;
}

// Seeds for an empty corpus folder, made by the file writer: every format version and byte order on
// both roads, a file with a resource image, a file larger than a memory block, the built-in resources, an
// offset start and a script component.
void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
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
            FuzzAsset* a = MakeAsset(CLASS_FuzzAsset, 3);
            FuzzAsset* b = MakeAsset(CLASS_FuzzAsset, 0);
            GameObject* go = Object::Produce<GameObject>();
            a->m_Refs = {PPtr<Object>(b), PPtr<Object>(go)};
            writer.AddObject(1, *a);
            writer.AddObject(2, *b);
            writer.AddObject(5, *go);
            writer.MapObject(-4, "other.assets", 7);
            dynamic_array<UInt8> bytes;
            writer.WriteToBuffer(bytes);
            const std::string name = "seed-" + std::to_string(version) + "-" + std::to_string(bigEndian);
            WriteSeed(folder, name, 0, bytes, nullptr);
            if (version == 9)
            {
                // The header's and the metadata's numbers at their limits, in the file's byte order.
                const UInt8 road = 0;
                WriteExtremeWordSeeds(folder + "/" + name, &road, 1, bytes.data(), bytes.size(),
                                      bigEndian ? 160 : bytes.size() / 4, bigEndian != 0);
                WriteSeed(folder, name + "-disk", kFromDisk, bytes, nullptr);
                WriteSeed(folder, name + "-builtin", kAsBuiltinResources, bytes, nullptr);
                WriteSeed(folder, name + "-offset", kAtOffset, bytes, nullptr);
            }
            DestroySingleObject(a);
            DestroySingleObject(b);
            DestroySingleObject(go);
        }
    }
    {
        // The odd value moves the image array into the resource image.
        SerializedFileWriter writer("seed", SerializedFileWriteSettings());
        FuzzAsset* a = MakeAsset(CLASS_FuzzAsset, 2);
        a->m_Value = 5;
        a->m_Image = {1, 2, 3, 4};
        writer.AddObject(1, *a);
        dynamic_array<UInt8> bytes;
        writer.WriteToBuffer(bytes);
        dynamic_array<UInt8>& image = writer.GetResourceImage(kResourceImage);
        WriteSeed(folder, "seed-image-disk", kFromDisk | kWithResourceImage, bytes, &image);
        WriteSeed(folder, "seed-image-memory", kWithResourceImage, bytes, &image);
        DestroySingleObject(a);
    }
    {
        // Larger than one memory block, and a script component beside it.
        SerializedFileWriter writer("seed", SerializedFileWriteSettings());
        FuzzAsset* a = MakeAsset(CLASS_FuzzAsset, 40000);
        FuzzAsset* script = MakeAsset(CLASS_FuzzScript, 1);
        writer.AddObject(1, *a);
        writer.AddObject(2, *script);
        dynamic_array<UInt8> bytes;
        writer.WriteToBuffer(bytes);
        WriteSeed(folder, "seed-large-memory", kAtOffset, bytes, nullptr);
        WriteSeed(folder, "seed-large-disk", kFromDisk, bytes, nullptr);
        DestroySingleObject(a);
        DestroySingleObject(script);
    }
}

void LoadEverything(PersistentManager& manager, const std::string& path)
{
    SerializedFile* file = manager.GetSerializedFileForPath(path);
    if (file == nullptr)
        return;
    std::vector<SInt32> locals;
    file->GetAllObjectIDsOfLoadableClasses(locals);
    for (size_t i = 0; i < locals.size() && i < 64; i++)
        manager.LoadObject(manager.PathLocalIDToInstanceID(path, locals[i]));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(fopen("/dev/null", "w"));
    // Names that files give are looked up in a scratch folder of their own.
    static char root[] = "/tmp/vantle-fuzz-XXXXXX";
    if (mkdtemp(root) != nullptr)
        SetRelativePathRoot(root);
    gRoot = root;
    RegisterMaximumClassID(221);
    RegisterClass_EditorExtension();
    RegisterClass_Component();
    RegisterClass_GameObject();
    RegisterClass_NamedObject();
    RegisterClass_FuzzAsset();
    RegisterClass_FuzzScript();
    Object::InitializeAllClasses();
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UInt8 road = data[0];
    data++, size--;
    size_t imageSize = 0;
    if (road & kWithResourceImage)
    {
        if (size < 4)
            return 0;
        imageSize = size_t(data[0]) | size_t(data[1]) << 8 | size_t(data[2]) << 16 | size_t(data[3]) << 24;
        data += 4, size -= 4;
        imageSize = std::min(imageSize, size);
    }
    const size_t fileSize = size - imageSize;

    PathNamePersistentManager* manager = new PathNamePersistentManager(0, 2);
    if (road & kFromDisk)
    {
        const std::string file = gRoot + "/fuzz.assets";
        WriteBytes(file, data, fileSize);
        if (road & kWithResourceImage)
        {
            WriteBytes(file + ".res", data + fileSize, imageSize);
            WriteBytes(file + ".resS", data + fileSize, imageSize);
        }
        LoadEverything(*manager, "fuzz.assets");
        remove((file + ".res").c_str());
        remove((file + ".resS").c_str());
    }
    else
    {
        // The file held in memory blocks, as asset bundles are, maybe after a gap.
        const size_t offset = (road & kAtOffset) ? kOffset : 0;
        std::vector<std::vector<UInt8>> storage;
        std::vector<UInt8*> blocks;
        for (size_t at = 0; at < offset + fileSize || blocks.empty(); at += kMemoryFileBlockSize)
        {
            storage.emplace_back(kMemoryFileBlockSize, 0);
            for (size_t i = 0; i < kMemoryFileBlockSize; i++)
                if (at + i >= offset && at + i < offset + fileSize)
                    storage.back()[i] = data[at + i - offset];
            blocks.push_back(storage.back().data());
        }
        const std::string path =
            (road & kAsBuiltinResources) ? "Library/vantle default resources" : std::string("fuzz");
        if (manager->LoadSerializedFile(path, blocks.data(), offset, fileSize))
            LoadEverything(*manager, path);
    }
    // Everything loaded, also what loading objects pulled in through their references.
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(EditorExtension), &ids, false);
    for (int id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
    delete manager;
    return 0;
}
