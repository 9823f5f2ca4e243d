/*
 * Prepares the class registry for the mesh tests and holds the helpers they share. A global test
 * environment registers the mesh classes and a probe component before the tests run. The probe
 * keeps the names of the mesh messages sent to it, while a log hook copies errors into the live
 * recorder. The remaining helpers create, destroy, read and write meshes.
 */
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
Object* ProduceProbe(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(MeshUserProbe, label)(label, mode);
}

void Record(Component* receiver, int messageIndex, MessageData&)
{
    // The cast holds because this callback is registered only for the probe's class id.
    static_cast<MeshUserProbe*>(receiver)->messages.push_back(
        GetMessageHandler().MessageIDToName(messageIndex));
}

// There is one slot, and a recorder's destructor empties it, so only one recorder should be alive
// at a time.
MeshLogRecorder* gRecorder = nullptr;

void Preprocess(const char* message, std::string&, std::string&, int, std::string& file, int&, unsigned mode,
                int)
{
    if (gRecorder && (mode & kLogModeError))
        gRecorder->errors.push_back({message, file});
}

class MeshTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        InitializeClassesWithoutEngine(
            []
            {
                RegisterMeshClasses();
                Object::RegisterClassCallbacks(MeshUserProbe::kClassID, &MeshUserProbe::RegisterTestClass,
                                               &MeshUserProbe::InitializeTestClass, nullptr);
            });
    }
};
// The comma expression turns the call into an initialiser, so the environment is added during
// static initialisation, before the tests start. The test framework takes ownership of the object.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new MeshTestEnvironment), true);
} // namespace

void MeshUserProbe::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Component), "MeshRenderer", sizeof(MeshUserProbe),
                              ProduceProbe, false);
}

void MeshUserProbe::InitializeTestClass()
{
    MessageHandler& h = GetMessageHandler();
    h.RegisterMessageCallback(kClassID, kOnDidModifyMesh, Record, 0);
    h.RegisterMessageCallback(kClassID, kOnDidModifyMeshBounds, Record, 0);
    h.RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, Record, 0);
}

MeshLogRecorder::MeshLogRecorder()
{
    gRecorder = this;
    SetLogPreprocessCallback(Preprocess);
}

MeshLogRecorder::~MeshLogRecorder()
{
    // The hook is removed before the slot is cleared, the reverse of the constructor.
    SetLogPreprocessCallback(nullptr);
    gRecorder = nullptr;
}

Mesh* NewMesh()
{
    Mesh* mesh = Object::Produce<Mesh>();
    mesh->FinishLoading(4);
    return mesh;
}

MeshUserProbe* NewUser(Mesh& mesh)
{
    MeshUserProbe* user = static_cast<MeshUserProbe*>(
        Object::Produce(MeshUserProbe::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The list links a node inside the probe, whose destructor takes it out again.
    mesh.GetUsers().PushBack(user->node);
    return user;
}

void DestroyObject(Object* object)
{
    DestroySingleObject(object);
}

std::vector<uint16_t> IndexValues(const Mesh& mesh)
{
    const Mesh::IndexContainer& bytes = mesh.GetIndexBuffer();
    // Two bytes per index. The check below avoids a copy with the null pointers that empty
    // containers may give.
    std::vector<uint16_t> out(bytes.size() / 2);
    if (!out.empty())
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

void ReadInto(Mesh& mesh, const std::vector<uint8_t>& bytes)
{
    dynamic_array<UInt8> data;
    data.assign(bytes.begin(), bytes.end());
    MemoryCacheReader source(data);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, data.size(), 0);
    mesh.VirtualTransfer(transfer);
    transfer.End();
}

std::vector<uint8_t> Bytes(Mesh& mesh)
{
    const dynamic_array<UInt8> bytes = StreamBytesOf(mesh);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
