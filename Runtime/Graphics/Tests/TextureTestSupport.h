#pragma once

#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Graphics/Tests/ImageFixtures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The texture classes registered once; a recording device per test; every object made by the test is
// destroyed at its end.
class TextureTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Make()
    {
        T* object = CreateHiddenTexture<T>();
        m_Objects.push_back(object->GetInstanceID());
        return object;
    }
    void Track(Object* object) { m_Objects.push_back(object->GetInstanceID()); }
    RecordingGfxDevice& Device() { return *m_Device; }
    ScopedLogCapture& Log() { return *m_Log; }

    std::unique_ptr<RecordingGfxDevice> m_Device;
    std::unique_ptr<ScopedLogCapture> m_Log;
    std::vector<int> m_Objects;
};

// Registers the texture classes in the registry (once per process).
void InitializeTextureClassesForTests();

// Serialized bytes of an object as the stream writer gives them, and an object of the class read back.
std::vector<uint8_t> WriteObject(Object& object);
Object* ReadObject(int classID, const std::vector<uint8_t>& bytes);
