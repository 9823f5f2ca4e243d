#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "Runtime/GfxDevice/opengles20/Tests/GlesTestSupport.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
class ParticleGles : public GlesDeviceFixture
{
};

ParticleSystemRenderParams BillboardParams()
{
    ParticleSystemRenderParams p;
    p.view.SetIdentity();
    p.particleToWorld.SetIdentity();
    p.renderMode = ParticleSystemRenderer::kBillboard;
    p.orthographic = true;
    p.farPlaneWidth = 100.0f;
    p.maxParticleSize = 1.0f;
    return p;
}
} // namespace

// A billboard system drawn by the real OpenGL ES 2.0 device and read back: each particle covers its square.
TEST_F(ParticleGles, BillboardParticlesAreReadBackFromTheDevice)
{
    ParticleWorld world;
    ParticleSystem& system = world.MakeSystem();
    ParticleSystemParticles& ps = system.GetParticles();
    FillParticles(ps, 2);
    ps.position[0] = Vector3f(-0.5f, 0.0f, -0.5f);
    ps.position[1] = Vector3f(0.5f, 0.0f, -0.5f);
    ps.size[0] = ps.size[1] = 0.5f;
    ps.color[0] = ColorRGBA32(255, 0, 0, 255);
    ps.color[1] = ColorRGBA32(0, 255, 0, 255);

    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    ClearTo(0, 0, 1, 1);
    DrawParticles(system, BillboardParams(), ps, channels);
    // A 16-pixel target over clip space [−1, 1]: particle 0 covers x 2..5, particle 1 x 10..13, y 6..9.
    ExpectPixel(3, 8, Rgba{255, 0, 0, 255});
    ExpectPixel(12, 7, Rgba{0, 255, 0, 255});
    ExpectPixel(8, 8, Rgba{0, 0, 255, 255});
    ExpectPixel(3, 1, Rgba{0, 0, 255, 255});

    // 2000 particles go through the job path (one chunk, two jobs); the last one drawn is readable.
    JobScheduler workers(2);
    SetParticleJobScheduler(&workers);
    FillParticles(ps, 2000);
    for (size_t i = 0; i < 2000; ++i)
    {
        ps.position[i] = Vector3f(-5.0f, 0.0f, -0.5f); // off screen
        ps.size[i] = 0.5f;
        ps.color[i] = ColorRGBA32(255, 255, 0, 255);
    }
    ps.position[1999] = Vector3f(0.0f, 0.5f, -0.5f);
    ClearTo(0, 0, 1, 1);
    DrawParticles(system, BillboardParams(), ps, channels);
    ExpectPixel(8, 12, Rgba{255, 255, 0, 255});
    ExpectPixel(8, 3, Rgba{0, 0, 255, 255});
    SetParticleJobScheduler(nullptr);
}
