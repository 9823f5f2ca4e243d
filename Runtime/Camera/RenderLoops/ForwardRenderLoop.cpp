/*
 * Draws a list of render queue entries with forward or vertex-lit passes, in two stages. Draw
 * picks a subshader for an entry, gathers its lights into m_LightBlock, queues the passes that
 * qualify and sorts them. DrawPasses walks the sorted queue, finds the object record and light set
 * through the pass's entry index, and merges neighbouring passes of equal state into batches. The
 * free functions push light values and keywords to the device, so they have to run before the pass
 * that reads them is set.
 */
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoops/LightmapKeywords.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Snapshot of what two neighbouring passes must share to be drawn as one batch. The pointers are
// borrowed and are compared by address, except lights, which is compared by content.
struct PassDrawState
{
    int rendererKind = -1;
    int transformType = -1;
    float invScale = 0.0f;
    float lodFade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int lightMode = -1;
    int passIndex = -1;
    const ObjectLightSet* lights = nullptr;
    int lightmapIndex = -1;
    Vector4f lightmapST;
    bool valid = false;
};

// Compares by value because entries have separate light sets in the light block, so two objects
// lit alike can still share a batch.
bool SameLights(const ObjectLightSet& a, const ObjectLightSet& b)
{
    if (&a == &b)
        return true;
    if (a.mainLight != b.mainLight || a.pixelLightCount != b.pixelLightCount ||
        a.vertexLightCount != b.vertexLightCount)
        return false;
    // The counts were found equal above, so one bound fits both lists, with pixel lights first and
    // vertex lights after them.
    const int n = a.pixelLightCount + a.vertexLightCount;
    for (int i = 0; i < n; ++i)
        if (a.GetLights()[i] != b.GetLights()[i])
            return false;
    // A bitwise test is strict, so 0.0 and -0.0 count as different; that costs a batch but does
    // not change the picture.
    if (std::memcmp(a.sh, b.sh, sizeof(a.sh)) != 0)
        return false;
    return std::fabs(a.lastPixelLightFade - b.lastPixelLightFade) <= 0.000001f &&
           std::fabs(a.lastVertexLightFade - b.lastVertexLightFade) <= 0.000001f;
}

// False means "start a new batch", so doubtful cases such as an unfilled state, a null material or
// a missing light set give false.
bool EqualStates(const PassDrawState& a, const PassDrawState& b)
{
    if (!a.valid || !b.valid || &a == &b)
        return false;
    if (a.rendererKind != b.rendererKind || a.transformType != b.transformType)
        return false;
    if (!a.material || a.material != b.material || a.shader != b.shader)
        return false;
    if (!a.lights || !b.lights || !SameLights(*a.lights, *b.lights))
        return false;
    if (a.subShader != b.subShader || a.lightMode != b.lightMode || a.passIndex != b.passIndex)
        return false;
    // LOD fade may differ by up to 1/16 within a batch, while the scale has to match almost
    // exactly.
    if (std::fabs(a.invScale - b.invScale) > 0.000001f || std::fabs(a.lodFade - b.lodFade) > 0.0625f)
        return false;
    return a.lightmapIndex == b.lightmapIndex && a.lightmapST.x == b.lightmapST.x &&
           a.lightmapST.y == b.lightmapST.y && a.lightmapST.z == b.lightmapST.z &&
           a.lightmapST.w == b.lightmapST.w;
}

void SetVector(GfxDevice& device, int index, float x, float y, float z, float w)
{
    device.GetBuiltinParamValues().SetVectorParam(index, Vector4f(x, y, z, w));
}

enum
{
    // One slot per colour channel follows this base: red, green and blue use 41, 42 and 43, and
    // the next group starts at 44.
    kVecSHAr = 41,
    kVecSHBr = 44,
    kVecSHC = 47,
    kVec4LightPosX0 = 52,
    kVec4LightPosY0 = 53,
    kVec4LightPosZ0 = 54,
    kVec4LightAtten0 = 55,
    kMatLightMatrix0 = 11,
};
} // namespace

int GetVertexLightKeyword()
{
    return kKeywordVertexLightOn;
}

// Decides whether a pass is drawn for an object. Draw calls it twice per pass, first to count and
// then to queue, and both calls need the same arguments or the multi-pass flag will not match the
// queue.
bool ForwardPassQualifies(int available, int required, int lightMode, bool lightmapped, bool rgbm,
                          bool vertexSubshader, bool hasPixelLights)
{
    // All required bits must be available: required 5 with available 3 leaves 1 and fails, while
    // required 0 passes.
    if ((available & required) != required)
        return false;
    if (vertexSubshader)
    {
        switch (lightMode)
        {
        case kLightModeAlways:
            return true;
        case kLightModeVertex:
            return !lightmapped;
        case kLightModeVertexLM:
            return lightmapped && !rgbm;
        case kLightModeVertexLMRGBM:
            return lightmapped && rgbm;
        default:
            return false;
        }
    }
    if (lightMode == kLightModeAlways || lightMode == kLightModeForwardBase)
        return true;
    // Additive passes are drawn once per pixel light, so without such lights there is nothing to
    // queue.
    if (lightMode == kLightModeForwardAdd)
        return hasPixelLights;
    return false;
}

// Takes 27 floats, nine coefficients with their red, green and blue values side by side, and
// rearranges them into seven vectors.
void UploadSHCoefficients(const float* c, GfxDevice& device)
{
    for (int ch = 0; ch < 3; ++ch)
    {
        // Coefficient 3 of green (ch = 1) is c[3 * 3 + 1], that is c[10].
        auto k = [c, ch](int coefficient) { return c[coefficient * 3 + ch]; };
        // Coefficient 6 is used twice, subtracted from the constant here and added about three
        // times as strongly in the next vector, which matches its 3z² - 1 shape.
        SetVector(device, kVecSHAr + ch, -0.32573497f * k(3), -0.32573497f * k(1), 0.32573497f * k(2),
                  0.28209478f * k(0) - 0.07884789f * k(6));
        SetVector(device, kVecSHBr + ch, 0.2731371f * k(4), -0.2731371f * k(5), 0.23654369f * k(6),
                  -0.2731371f * k(7));
    }
    // The last coefficient needs one vector for all channels, as c[24] to c[26] are its red, green
    // and blue values.
    SetVector(device, kVecSHC, 0.13656855f * c[24], 0.13656855f * c[25], 0.13656855f * c[26], 1.0f);
}

void SetupVertexLights(int count, Light* const* lights)
{
    GfxDevice& device = GetGfxDevice();
    // The device limit wins over the count: 10 lights on a device with 8 slots sets up the first
    // 8.
    const int n = std::min(count, GetGraphicsCaps().maxLights);
    for (int i = 0; i < n; ++i)
        lights[i]->SetupVertexLight(i);
    device.DisableLights(n);
}

// Loads the ambient coefficients, up to four vertex lights and the main light for a base pass. The
// vertex light keyword is switched both ways, so an object without vertex lights does not inherit
// it from the one before.
void SetupForwardBaseLights(const ObjectLightSet& set)
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    UploadSHCoefficients(set.sh, device);
    const int vertexCount = std::min(set.vertexLightCount, 4);
    if (vertexCount > 0)
    {
        // Vertex lights follow the pixel lights in the shared list: with 2 pixel lights, the first
        // vertex light is element 2.
        Light* const* vertexLights = set.GetLights() + set.pixelLightCount;
        // Positions are stored by axis, so posX holds the x of four lights. A slot without a light
        // keeps position 0 and attenuation 1, and its black colour below cancels it.
        Vector4f posX(0, 0, 0, 0), posY(0, 0, 0, 0), posZ(0, 0, 0, 0), atten(1, 1, 1, 1);
        for (int j = 0; j < 4; ++j)
        {
            if (j >= vertexCount)
            {
                SetVector(device, kShaderVecLight0Diffuse + j, 0, 0, 0, 0);
                continue;
            }
            const Light& light = *vertexLights[j];
            float a = 2.0f * light.GetIntensity();
            // The first vertex light gets the complement of the fade that the additive pass gives
            // the last pixel light. With intensity 1 and a pixel fade of 0.25, a is 2 * 0.75 =
            // 1.5.
            if (j == 0 && set.lastPixelLightFade != 1.0f)
                a *= 1.0f - set.lastPixelLightFade;
            else if (j == vertexCount - 1)
                a *= set.lastVertexLightFade;
            const ColorRGBAf c = GammaToActiveColorSpace(light.GetColor());
            SetVector(device, kShaderVecLight0Diffuse + j, c.r * a, c.g * a, c.b * a, c.a * a);
            const Vector3f p = light.GetWorldPosition();
            posX[j] = p.x;
            posY[j] = p.y;
            posZ[j] = p.z;
            atten[j] = light.QuadraticAttenuation();
        }
        values.SetVectorParam(kVec4LightPosX0, posX);
        values.SetVectorParam(kVec4LightPosY0, posY);
        values.SetVectorParam(kVec4LightPosZ0, posZ);
        values.SetVectorParam(kVec4LightAtten0, atten);
        EnableShaderKeyword(kKeywordVertexLightOn);
    }
    else
        DisableShaderKeyword(kKeywordVertexLightOn);

    const Light* main = set.mainLight;
    if (!main)
    {
        // The colour is written even without a main light, otherwise the previous object's light
        // colour would stay in place.
        SetVector(device, kShaderVecLightColor0, 0, 0, 0, 0);
        return;
    }
    const Vector3f d = -main->GetForward();
    // A w of 0 marks a direction pointing towards the light; SetupForwardAddLight uses w = 1 for a
    // position.
    SetVector(device, kShaderVecWorldSpaceLightPos0, d.x, d.y, d.z, 0.0f);
    Matrix4x4f lightMatrix;
    if (main->GetLightMatrix(main->GetWorldToLightMatrix(), lightMatrix))
        values.SetMatrixParam(kMatLightMatrix0, lightMatrix);
    main->SetLightKeyword();
    main->SetLightColor(1.0f);
}

// Loads one pixel light for an additive pass. The caller sets the pass again after this call,
// since the keyword and values change from light to light.
void SetupForwardAddLight(const Light& light, float fade)
{
    GfxDevice& device = GetGfxDevice();
    if (light.GetType() == Light::kDirectional)
    {
        const Vector3f d = -light.GetForward();
        SetVector(device, kShaderVecWorldSpaceLightPos0, d.x, d.y, d.z, 0.0f);
    }
    else
    {
        const Vector3f p = light.GetWorldPosition();
        SetVector(device, kShaderVecWorldSpaceLightPos0, p.x, p.y, p.z, 1.0f);
    }
    Matrix4x4f lightMatrix;
    if (light.GetLightMatrix(light.GetWorldToLightMatrix(), lightMatrix))
        device.GetBuiltinParamValues().SetMatrixParam(kMatLightMatrix0, lightMatrix);
    light.SetLightKeyword();
    light.SetLightColor(fade);
}

ForwardRenderLoop::ForwardRenderLoop() : m_LightBlock(8192), m_Scratch(8192)
{
    m_Objects.reserve(256);
    m_Passes.reserve(512);
}

// Builds the records and the pass queue for one list, then draws it. The containers are emptied
// first, so light sets and passes from an earlier call are gone once a new one starts.
void ForwardRenderLoop::Draw(RenderLoop& loop, const LightRegistry& lights, RenderQueueEntries& list,
                             bool opaque, bool linear)
{
    m_Loop = &loop;
    m_Lights = &lights;
    m_List = &list;
    m_Objects.clear();
    m_Passes.clear();
    m_LightBlock.clear();
    m_Scratch.clear();

    const int availableOptions = GetQualityRequireOptions();
    const QualitySettings* quality = GetQualitySettingsIfExists();
    // Without quality settings the limit is 0 pixel lights.
    const int pixelLightLimit = quality ? quality->GetCurrent().pixelLightCount : 0;
    const bool dualLightmaps = GetLightmapTable().mode == 1;
    // Neither OpenGL ES device decodes RGBM lightmaps: "VERTEXLMRGBM" passes never qualify.
    const bool rgbmLightmaps = false;
    ColorRGBAf ambient(0, 0, 0, 0);
    if (const RenderSettings* settings = GetRenderSettingsPtr())
        ambient = GammaToActiveColorSpace(settings->GetAmbientLight());

    // Records run parallel to the list, so the entry index kept in a pass finds both. Skipped
    // entries keep their slot, or later indices would shift.
    m_Objects.resize(list.size());
    for (size_t e = 0; e < list.size(); ++e)
    {
        RenderQueueEntry& entry = list[e];
        ForwardObjectRecord& record = m_Objects[e];
        const VisibleNode& node = *entry.node;
        const bool lightmapped = node.renderer->IsLightmapped();
        IntShader* compiled = entry.shader ? entry.shader->GetCompiledShader() : nullptr;
        if (!compiled)
            continue;
        bool vertexSubshader = false;
        // A forward subshader is preferred. The vertex-lit choice is the fallback, and an entry
        // with neither queues no pass.
        int subShader = compiled->GetChosenSubShader(kRenderClassForward);
        if (subShader == -1)
        {
            subShader = compiled->GetChosenSubShader(lightmapped ? kRenderClassVertexLitLightmapped
                                                                 : kRenderClassVertexLit);
            vertexSubshader = true;
            if (subShader == -1)
                continue;
        }
        const SubShader& sub = compiled->GetSubShader(subShader);
        // A forward subshader without an additive pass has no pass to draw extra pixel lights in,
        // so the light setup is told about it.
        const bool noPixelLights = !vertexSubshader && !sub.HasForwardAddPass();
        record.subShader = subShader;
        record.invScale = node.transformInfo.invScale;
        record.lodFade = node.lodFade;

        ForwardLightsInput input;
        input.lightmapped = lightmapped;
        input.dualLightmaps = dualLightmaps;
        input.vertexSubshader = vertexSubshader;
        input.pixelLightLimit = pixelLightLimit;
        input.noPixelLights = noPixelLights;
        input.ambient = ambient;
        // An offset is stored instead of a pointer, because later entries add to the same block;
        // it is resolved when the light set is needed.
        record.lightOffset = ForwardLights::Setup(lights, node, input, m_LightBlock, m_Scratch);
        const bool hasPixelLights = m_LightBlock.At<ObjectLightSet>(record.lightOffset)->pixelLightCount != 0;

        // Counting stops at 2, as it only matters whether more than one pass qualifies. This must
        // be known before the first pass is queued, since the flag goes on that pass too.
        int qualifying = 0;
        for (int k = 0; k < sub.GetPassCount() && qualifying < 2; ++k)
        {
            const UInt32 word = sub.GetPass(k)->GetLightModeAndOptions();
            if (ForwardPassQualifies(availableOptions, int(word & 0xFFFF), int(word >> 16), lightmapped,
                                     rgbmLightmaps, vertexSubshader, hasPixelLights))
                ++qualifying;
        }
        const bool multi = qualifying == 2;
        bool first = true;
        for (int k = 0; k < sub.GetPassCount(); ++k)
        {
            const UInt32 word = sub.GetPass(k)->GetLightModeAndOptions();
            const int lightMode = int(word >> 16);
            if (!ForwardPassQualifies(availableOptions, int(word & 0xFFFF), lightMode, lightmapped,
                                      rgbmLightmaps, vertexSubshader, hasPixelLights))
                continue;
            QueuedPass pass;
            pass.entryIndex = int(e);
            // Packs the pass index into bits 0 to 7 and the light mode into bits 8 to 15: index 2
            // with mode 4 gives 0x402 before the flags. DrawPasses unpacks it the same way, so
            // both must change together.
            pass.passWord = UInt32(k) | (UInt32(lightMode) << 8) | (first ? kForwardPassFirst : 0u) |
                            (multi ? kForwardPassMulti : 0u);
            m_Passes.push_back(pass);
            first = false;
        }
    }

    if (opaque)
    {
        // If sort keys can be built, comparing them is enough; otherwise the comparator looks up
        // the entries in the list.
        if (ForwardOpaqueOrder::SetSortKeys(m_Passes.data(), m_Passes.size(), list.data()))
            std::sort(m_Passes.begin(), m_Passes.end(), ForwardOpaqueOrder::ByKey);
        else
            std::sort(m_Passes.begin(), m_Passes.end(), ForwardOpaqueOrder{list.data()});
    }
    else
        std::sort(m_Passes.begin(), m_Passes.end(), ForwardTransparentOrder{list.data()});

    DrawPasses(WantsSRGBWrite(linear));
}

// Draws the sorted passes. It reads m_Loop, m_List and the records that Draw fills, so it depends
// on Draw having run and on the list still being alive.
void ForwardRenderLoop::DrawPasses(bool sRGBWrite)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& loop = *m_Loop;
    RenderQueueEntries& list = *m_List;
    SetNoShadowsKeywords();
    device.SetViewMatrix(loop.GetWorldToCamera().GetPtr());
    // One slot holds the state of the running batch, the other the candidate, and flipping
    // currentState swaps their roles without a copy.
    PassDrawState states[2];
    int currentState = 0;
    // Counts the passes that joined after the batch's first one; at 0 the lights, lightmaps and
    // pass are set up.
    int run = 0;
    int currentQueue = loop.GetQueueStart();
    CameraRenderableDrawer renderables(loop.GetCamera(), loop.GetQueueStart(), loop.GetQueueEnd());
    device.SetSRGBWrite(sRGBWrite);
    const LightmapTable lightmaps = GetLightmapTable();
    const RenderSettings* settings = GetRenderSettingsPtr();
    const ChannelAssigns* previousChannels = nullptr;

    for (const QueuedPass& pass : m_Passes)
    {
        RenderQueueEntry& entry = list[pass.entryIndex];
        const ForwardObjectRecord& record = m_Objects[pass.entryIndex];
        const VisibleNode& node = *entry.node;
        BaseRenderer& renderer = *node.renderer;
        const ObjectLightSet& lightSet = *m_LightBlock.At<ObjectLightSet>(record.lightOffset);
        if (entry.queue > currentQueue)
        {
            // Geometry gathered for earlier queues must be submitted before the camera's
            // renderables are drawn, or it would come out after them.
            m_Batcher.Flush();
            renderables.DrawUpTo(entry.queue);
            currentQueue = entry.queue;
            run = 0;
        }
        const int passIndex = int(pass.passWord & 0xFF);
        const int lightMode = int((pass.passWord >> 8) & 0xFF);

        PassDrawState& current = states[currentState ^ 1];
        PassDrawState& previous = states[currentState];
        current.valid = true;
        current.rendererKind = renderer.GetRendererKind();
        current.transformType = node.transformInfo.transformType;
        current.invScale = record.invScale;
        current.lodFade = record.lodFade;
        current.material = entry.material;
        current.shader = entry.shader;
        current.subShader = record.subShader;
        current.lightMode = lightMode;
        current.passIndex = passIndex;
        current.lights = &lightSet;
        current.lightmapIndex = renderer.GetLightmapIndex();
        // Static batch members all report scale 1 and offset 0, so differing renderer values do
        // not split them.
        current.lightmapST = entry.staticBatchIndex != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapST();

        // An object with several passes is batched only when it belongs to a static batch.
        const bool batchable = entry.staticBatchIndex != 0 || (pass.passWord & kForwardPassMulti) == 0;
        // On a match the slot is not flipped, so passes are compared with the first of the batch
        // and fades cannot drift: after 0.50, a fade of 0.55 joins, but 0.60 starts a new batch.
        if (!batchable || lightMode == kLightModeForwardAdd || !EqualStates(current, previous))
        {
            m_Batcher.Flush();
            currentState ^= 1;
            run = 0;
        }
        else
            ++run;
        PassDrawState& active = states[currentState];

        if (settings)
            settings->SetupAmbient();
        SetObjectScaleAndLODFade(device, record.lodFade, record.invScale);
        const bool blockApplied =
            renderer.ApplyPropertyBlock(*entry.material, *entry.shader, record.subShader);
        if (blockApplied)
        {
            m_Batcher.Flush();
            // A null material makes EqualStates fail, so the next pass cannot join one drawn with
            // a property block.
            active.material = nullptr;
            run = 0;
        }
        const Matrix4x4f& world = node.transformInfo.worldMatrix;
        if (lightMode == kLightModeForwardAdd)
        {
            // The object is drawn once per pixel light, directly and not through the batcher. With
            // three lights and a last fade of 0.4, the fades are 1, 1 and 0.4.
            for (int j = 0; j < lightSet.pixelLightCount; ++j)
            {
                const float fade = j == lightSet.pixelLightCount - 1 ? lightSet.lastPixelLightFade : 1.0f;
                SetupForwardAddLight(*lightSet.GetLights()[j], fade);
                const ChannelAssigns* channels =
                    entry.material->SetPassWithShader(passIndex, entry.shader, record.subShader);
                if (channels)
                {
                    device.SetWorldMatrixAndType(world.GetPtr(), node.transformInfo.transformType);
                    renderer.Render(entry.subsetIndex, *channels);
                }
            }
            previousChannels = nullptr;
        }
        else
        {
            const ChannelAssigns* channels = previousChannels;
            if (run == 0)
            {
                const int lightmapIndex = renderer.GetLightmapIndex();
                const Vector4f st = current.lightmapST;
                switch (lightMode)
                {
                case kLightModeAlways:
                {
                    device.DisableLights(0);
                    // An "always" pass takes no ambient coefficients, so zeros replace those left
                    // by an earlier object.
                    static const float kZeroSH[27] = {};
                    UploadSHCoefficients(kZeroSH, device);
                    SetupLightmaps(lightmaps, lightmapIndex, st, false);
                    break;
                }
                case kLightModeVertex:
                case kLightModeVertexLM:
                case kLightModeVertexLMRGBM:
                    // Clears the previous object's transform before the lights are set; the
                    // object's own matrix is handed to the batcher later.
                    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
                    SetupLightmaps(lightmaps, lightmapIndex, st, true);
                    SetupVertexLights(lightSet.vertexLightCount, lightSet.GetLights());
                    break;
                case kLightModeForwardBase:
                    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
                    SetupForwardBaseLights(lightSet);
                    SetupLightmaps(lightmaps, lightmapIndex, st, false);
                    break;
                default:
                    break;
                }
                // Set after the keywords and light values above, so that the pass picks them up.
                channels = entry.material->SetPassWithShader(passIndex, entry.shader, record.subShader);
                previousChannels = channels;
            }
            // A null result is remembered as well, so the passes that join this run are skipped
            // too.
            if (channels)
                m_Batcher.Add(renderer, entry.subsetIndex, channels, world, node.transformInfo.transformType);
        }
        if (blockApplied)
        {
            // Submits the object at once, while its property block is still in effect.
            m_Batcher.Flush();
            previousChannels = nullptr;
        }
    }
    // The last batch is still pending here and must go out before the keywords change and the
    // remaining renderables are drawn.
    m_Batcher.Flush();
    SetNoShadowsKeywords();
    renderables.DrawRest();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.GetWorldToCamera().GetPtr());
}
