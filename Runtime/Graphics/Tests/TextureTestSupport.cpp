/*
 * Sets up what the texture tests share: the class registry once per process, and a fresh log
 * capture and recording device for each test. It also turns objects into serialized bytes and
 * back.
 */
#include "Runtime/Graphics/Tests/TextureTestSupport.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"

#include <cstdio>

void InitializeTextureClassesForTests()
{
    static bool done = false;
    if (done)
        return;
    // Set before the call, so registration runs once although both the global environment and
    // other fixtures ask for it.
    done = true;
    InitializeClassesWithoutEngine(&RegisterTextureClasses);
}

namespace
{
class TextureEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitializeTextureClassesForTests(); }
};
// Runs during static initialization, before main; the comma expression only gives the constant a
// value. GoogleTest takes ownership of the environment and deletes it.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new TextureEnvironment), true);
} // namespace

void TextureTest::SetUp()
{
    m_Log = std::make_unique<ScopedLogCapture>();
    m_Device = std::make_unique<RecordingGfxDevice>();
    SetGfxDevice(m_Device.get());
}

void TextureTest::TearDown()
{
    // Objects go first, while the device is still set, because a texture's destructor returns its
    // ID to the device. IDs are stored instead of pointers so that an object the test has already
    // destroyed is skipped.
    for (int id : m_Objects)
        if (Object* object = Object::IDToPointerThreadSafe(id))
            DestroySingleObject(object);
    m_Objects.clear();
    // The global pointer is cleared before the device it refers to is deleted.
    SetGfxDevice(nullptr);
    m_Device.reset();
    m_Log.reset();
}

std::vector<uint8_t> WriteObject(Object& object)
{
    dynamic_array<UInt8> bytes;
    SerializeObjectToBuffer(object, bytes, kReadWriteFromSerializedFile);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The class must be registered and not abstract, since the new object is used at once. The
// transfer flags match those in WriteObject, so both sides agree on the layout. The object is not
// added to a fixture's list.
Object* ReadObject(int classID, const std::vector<uint8_t>& bytes)
{
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    dynamic_array<UInt8> data;
    data.assign(bytes.begin(), bytes.end());
    MemoryCacheReader source(data);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, data.size(), kReadWriteFromSerializedFile);
    object->VirtualTransfer(reader);
    reader.End();
    return object;
}
