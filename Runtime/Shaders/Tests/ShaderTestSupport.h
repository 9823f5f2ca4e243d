#pragma once

#include "External/hueframe/Library/ShaderTexture.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class IntShader;
class PathNamePersistentManager;
class Material;
class ScriptMapper;
class Shader;

// A texture asset (class 27) that property sheets can bind.
class TestTextureAsset : public NamedObject, public ShaderTexture
{
public:
    typedef NamedObject Super;
    TestTextureAsset(MemLabelId label, ObjectCreationMode mode);
    int GetClassID() const override { return ClassID(Texture); }
    static constexpr int GetClassIDStatic() { return ClassID(Texture); }
    static const char* GetClassStringStatic() { return "Texture"; }
    void VirtualTransfer(StreamWriteTransfer& transfer) override;
    void VirtualTransfer(StreamReadTransfer& transfer) override;
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    TextureID GetTextureID() const override { return m_ID; }
    int GetDimension() const override { return kTexDim2D; }
    int GetDataWidth() const override { return 16; }
    int GetDataHeight() const override { return 16; }
    int GetGLWidth() const override { return 16; }
    int GetGLHeight() const override { return 16; }
    float GetTexelSizeX() const override { return 1.0f / 16.0f; }
    float GetTexelSizeY() const override { return 1.0f / 16.0f; }
    Vector2f GetUVScale() const override { return Vector2f(1.0f, 1.0f); }
    float GetMipBias() const override { return 0.0f; }

private:
    TextureID m_ID;
};

enum TestDeviceKind
{
    kTestDeviceGLES11 = 7,
    kTestDeviceGLES20 = 8,
};

// Fills the capability record as the OpenGL ES 1.1 or 2.0 device's creator does.
void SetTestCaps(TestDeviceKind kind);

// The shader classes registered once, a fresh Hueframe library and recording device per test, a shader
// name map in the manager context; every shader and material is destroyed at the end.
class ShaderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Recreates the device (and the library) for the other device kind.
    void UseDevice(TestDeviceKind kind);
    // A run-time shader from text, entered in the name map under its declared name.
    Shader* MakeShader(const std::string& text, bool addToMap = true);
    // A compiled shader straight from text (null when it has errors or nothing runs).
    IntShader* Compile(const std::string& text);
    RecordingGfxDevice& Device() { return *m_Device; }

    std::unique_ptr<RecordingGfxDevice> m_Device;
    ScriptMapper* m_Mapper = nullptr;
    std::unique_ptr<ScopedLogCapture> m_Log;
    std::vector<IntShader*> m_Compiled;
    GraphicsCaps m_SavedCaps;
};

// A shader test that reads files through a persistent manager rooted at a data folder.
class PersistentShaderTest : public ShaderTest
{
protected:
    void StartPersistentManager(const std::string& dataFolder);
    void TearDown() override;
    // The object a file stores under the local ID.
    Object* Load(const std::string& path, SInt32 localID);

    PathNamePersistentManager* m_Manager = nullptr;
};
