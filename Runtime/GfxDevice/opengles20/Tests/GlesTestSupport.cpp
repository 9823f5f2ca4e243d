/*
 * Puts the device into a known state around each test, draws screen-covering quads in immediate
 * mode and runs an external validator on shader text. The fixture holds one combiner handle at a
 * time: a textured draw replaces it, and the reset and the teardown delete it. A textured draw
 * leaves its combiner set on the device, so call ResetDrawState before a draw that must not sample
 * a texture.
 */
#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

void GlesDeviceFixture::SetUp()
{
    SetUpDevice();
    // A fatal gtest assertion leaves only the function it is in, so after a failed SetUpDevice
    // this would go on to dereference m_Device.
    if (!HasFatalFailure())
        ResetDrawState();
}

void GlesDeviceFixture::TearDown()
{
    TearDownDevice([this](GfxDeviceGLES20& device) { device.DeleteTextureCombiners(m_Combiners); });
}

void GlesDeviceFixture::ResetDrawState()
{
    GfxDeviceGLES20& d = *m_Device;
    ResetTransformsAndTests();
    SetBlend(kBlendOne, kBlendZero);
    d.DeleteTextureCombiners(m_Combiners);
    d.SetTextureCombiners(nullptr, nullptr);
    d.SetShaders(nullptr, nullptr, nullptr);
}

void GlesDeviceFixture::DrawQuad(float z, float r, float g, float b, float a)
{
    GfxDeviceGLES20& d = *m_Device;
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(r, g, b, a);
    EmitScreenQuadCorners(z);
    d.ImmediateEnd();
}

void GlesDeviceFixture::DrawTexturedQuad(TextureID texture, int dimension)
{
    GfxDeviceGLES20& d = *m_Device;
    static PassTextureStage stage; // replace: texture colour and alpha
    d.DeleteTextureCombiners(m_Combiners);
    m_Combiners = d.CreateTextureCombiners(1, &stage, nullptr, false);
    ASSERT_TRUE(m_Combiners);
    d.SetTextureCombiners(m_Combiners, nullptr);
    d.SetTexture(0, texture, dimension);
    d.SetTextureTransform(0, dimension, kTexGenDisabled, true, nullptr);
    d.ImmediateBegin(kPrimitiveQuads);
    d.ImmediateColor(1, 1, 1, 1);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
    {
        // With x as the major axis the face is addressed by -z and -y: the corner (-1, -1) gives
        // (1, -1, 1), which samples s = 0, t = 1.
        if (dimension == kTexDimCUBE)
            d.ImmediateTexCoord(0, 1.0f, c[1], -c[0]); // the +X face
        else
            d.ImmediateTexCoord(0, (c[0] + 1) / 2, (c[1] + 1) / 2, 0);
        d.ImmediateVertex(c[0], c[1], 0);
    }
    d.ImmediateEnd();
}

void GlesDeviceFixture::SetBlend(int src, int dst, int op, int alphaTest, float alphaRef, uint32_t mask)
{
    BlendStateDesc desc = MakeBlendDesc(src, dst, alphaTest, mask);
    desc.blendOp = desc.blendOpAlpha = op;
    ApplyBlend(desc, alphaRef);
}

std::string ValidateGlslES100(const std::string& text, const char* stage)
{
    // mkstemp reserves a unique name; the text goes into a second file whose suffix is the stage.
    // Both are removed at the end.
    char path[] = "/tmp/vantle-glslXXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return "no temporary file";
    close(fd);
    const std::string file = std::string(path) + "." + stage;
    {
        // The scope closes the stream, so the text is on disk before the validator reads it.
        std::ofstream out(file);
        out << "#version 100\n" << text;
    }
    const std::string command = "glslangValidator -S " + std::string(stage) + " " + file + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    int status = -1;
    if (pipe)
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof(buffer), pipe))
            output += buffer;
        status = pclose(pipe);
    }
    std::remove(file.c_str());
    std::remove(path);
    // A failure without output still returns a message, since callers take an empty string as
    // valid.
    return status == 0 ? std::string()
                       : (output.empty() ? std::string("glslangValidator did not run") : output);
}
