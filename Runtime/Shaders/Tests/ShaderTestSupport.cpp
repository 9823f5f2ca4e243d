/*
 * Puts up and takes down the surroundings of a shader test: registered classes, device
 * capabilities, a recording device, the Hueframe library and a shader name map. SetUp and
 * UseDevice build these in dependency order, and TearDown releases them with the device near the
 * end. Objects from MakeShader are found again by class when they are destroyed, while compiled
 * shaders from Compile belong to m_Compiled. Much of this state is global, so whatever a test
 * leaves behind is inherited by the next one.
 */
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderConstruction.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/TextAssets/ScriptMapper.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstring>

namespace
{
Object* ProduceTestTexture(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(TestTextureAsset, label)(label, mode);
}

void RegisterTextureClass()
{
    // The base class has to be known before Texture names it as parent, but it may already have
    // been registered.
    if (Object::GetClassInfo(ClassID(NamedObject)) == nullptr)
        NamedObject::RegisterClass();
    Object::RegisterClassInfo(ClassID(Texture), ClassID(NamedObject), "Texture", sizeof(TestTextureAsset),
                              &ProduceTestTexture, false);
}

void RegisterTestClasses()
{
    RegisterShaderClasses();
    Object::RegisterClassCallbacks(ClassID(Texture), &RegisterTextureClass, nullptr, nullptr);
}

// Classes are registered once per process, while SetUp runs for every test.
bool s_ClassesReady = false;

void DestroyAll(int classID)
{
    // Collects IDs rather than pointers and looks each one up again, so an object that went away
    // in the meantime is skipped.
    std::vector<int> ids;
    Object::FindObjectsOfClass(classID, &ids, false);
    for (int id : ids)
        if (Object* o = FindLoadedObjectByInstanceID(id))
            DestroySingleObject(o);
}
} // namespace

// Without a device there is nothing to issue a texture ID, so a fixed 1 is used.
TestTextureAsset::TestTextureAsset(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_ID(IsGfxDevice() ? GetGfxDevice().CreateTextureID() : 1)
{
}

// A virtual method cannot be a template, so there is one override per transfer type, each with the
// same body.
void TestTextureAsset::VirtualTransfer(StreamWriteTransfer& transfer)
{
    transfer.TransferRoot(*this, "Texture");
}
void TestTextureAsset::VirtualTransfer(StreamReadTransfer& transfer)
{
    transfer.TransferRoot(*this, "Texture");
}
void TestTextureAsset::VirtualTransfer(ReferenceRemapTransfer& transfer)
{
    transfer.TransferRoot(*this, "Texture");
}
void TestTextureAsset::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.TransferRoot(*this, "Texture");
}

void SetTestCaps(TestDeviceKind kind)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // Starts from defaults so that nothing set for the other device kind survives a switch.
    caps = GraphicsCaps();
    caps.hasRenderToTexture = true;
    caps.hasBlendSrcDstColorFactors = true;
    if (kind == kTestDeviceGLES20)
    {
        caps.shaderCaps = 30;
        caps.maxLights = 4;
        caps.maxTexImageUnits = caps.maxTexCoords = caps.maxTexUnits = 8;
        caps.hasVertexPrograms = caps.hasFragmentPrograms = true;
        caps.hasSeparateAlphaBlend = true;
        caps.hasBlendMinMax = true;
        caps.npot = 1;
    }
    else
    {
        caps.shaderCaps = 6;
        caps.maxLights = 8;
        caps.maxTexImageUnits = 0;
        caps.maxTexCoords = 2;
        caps.maxTexUnits = 2;
        caps.hasSeparateAlphaBlend = false;
        caps.hasBlendMinMax = false;
        caps.npot = 0;
    }
}

void ShaderTest::SetUp()
{
    if (!s_ClassesReady)
    {
        InitializeClassesWithoutEngine(&RegisterTestClasses);
        s_ClassesReady = true;
    }
    // Must come before UseDevice, which overwrites the global record.
    m_SavedCaps = GetGraphicsCaps();
    m_Log = std::make_unique<ScopedLogCapture>();
    SetActiveColorSpace(kGammaColorSpace);
    GetActiveShaderKeywords() = 0;
    UseDevice(kTestDeviceGLES20);
    m_Mapper = Object::Produce<ScriptMapper>();
    SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
}

// Shaders and materials obtained earlier are destroyed by this call, so tests must make them again
// afterwards. The name map object itself stays.
void ShaderTest::UseDevice(TestDeviceKind kind)
{
    for (IntShader* s : m_Compiled)
        delete s;
    // TearDown deletes this list as well, so stale pointers here would be deleted twice.
    m_Compiled.clear();
    DestroyAll(ClassID(Material));
    DestroyAll(ClassID(Shader));
    Shader::DeleteDefaultShader();
    // Clears the global pointer before the assignment to m_Device destroys the old device.
    // Capabilities are filled in before the new one is constructed, and the library starts once it
    // is current.
    SetGfxDevice(nullptr);
    SetTestCaps(kind);
    m_Device = std::make_unique<RecordingGfxDevice>(int(kind));
    SetGfxDevice(m_Device.get());
    InitializeHueframe();
}

void ShaderTest::TearDown()
{
    for (IntShader* s : m_Compiled)
        delete s;
    m_Compiled.clear();
    ForgetGrabTextures();
    SetGrabPassServices(nullptr);
    DestroyAll(ClassID(Material));
    DestroyAll(ClassID(Shader));
    DestroyAll(ClassID(Texture));
    // Null when a test has destroyed the map itself.
    if (m_Mapper)
        DestroySingleObject(m_Mapper);
    m_Mapper = nullptr;
    SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
    Shader::DeleteDefaultShader();
    SetSceneFogMode(0);
    SetGfxDevice(nullptr);
    m_Device.reset();
    GetGraphicsCaps() = m_SavedCaps;
    SetActiveColorSpace(kGammaColorSpace);
    // Released last, so messages from the steps above are still captured.
    m_Log.reset();
}

Shader* ShaderTest::MakeShader(const std::string& text, bool addToMap)
{
    Shader* shader = Object::Produce<Shader>();
    shader->SetScript(text);
    // The declared name comes from the script text, so the text must be set first.
    if (addToMap && m_Mapper)
        m_Mapper->AddShader(*shader, shader->GetDeclaredName());
    return shader;
}

IntShader* ShaderTest::Compile(const std::string& text)
{
    ShaderErrors errors;
    std::unique_ptr<ParsedShader> parsed;
    IntShader* shader = ParseShaderFromText(text.data(), text.size(), parsed, errors, Device().GetRenderer());
    // Errors stay in the local object and the caller just sees null. A shader that did compile is
    // owned by m_Compiled and must not be deleted by the test.
    if (shader)
    {
        shader->PostLoad();
        m_Compiled.push_back(shader);
    }
    return shader;
}

void PersistentShaderTest::StartPersistentManager(const std::string& dataFolder)
{
    SetRelativePathRoot(dataFolder);
    m_Manager = new PathNamePersistentManager(0, 2);
}

void PersistentShaderTest::TearDown()
{
    // The objects go first, while the manager still exists. Deleting a null manager is harmless if
    // the test never started one.
    ShaderTest::TearDown();
    delete m_Manager;
    m_Manager = nullptr;
    SetRelativePathRoot("");
}

Object* PersistentShaderTest::Load(const std::string& path, SInt32 localID)
{
    // File path and local ID are first mapped to an instance ID, and the object is then loaded
    // under that ID.
    return m_Manager->LoadObject(m_Manager->PathLocalIDToInstanceID(path, localID));
}
