/*
 * Boots the player inside the test host and lets managed tests look at its graphics state.
 * StartHostGraphics prepares the paths and the simulated device, installs the hooks, then starts
 * the engine and prepares its first frame; StopHostGraphics runs the player's clean-up and stops
 * the device last. The probes between them turn managed objects into engine objects and answer
 * with plain values or newly made managed arrays. Where a device, context or settings object is
 * absent, they give a fallback such as -1, 0 or null, or do nothing.
 */
#include "Runtime/Mono/Host/HostGraphics.h"
#include "Classes/AppController.h"
#include "Classes/ProcessStart.h"
#include "Classes/ShellEngine.h"
#include "Classes/ShellEngineBindings.h"
#include "Classes/ShellState.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindings.h"
#include "Runtime/GUI/GUIPlayerHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/Host/HostDevice.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include <cstdio>
#include <cstdlib>

namespace
{
// Answers -1 while there is no device, as GetGfxDevice is called only once IsGfxDevice holds.
int GraphicsRenderer()
{
    return IsGfxDevice() ? GetGfxDevice().GetRenderer() : -1;
}

int ContextAPILevel()
{
    GlesContext* context = GlesContext::GetCurrentContext();
    return context ? context->GetAPILevel() : 0;
}

// The cast relies on the conversion having checked the class; callers take null to mean that the
// object is no Texture2D.
Texture2D* AsTexture2D(MonoObject* texture)
{
    return static_cast<Texture2D*>(ManagedObjectToEngineObjectOfClass(texture, ClassID(Texture2D)));
}

RenderTexture* AsRenderTexture(MonoObject* texture)
{
    return static_cast<RenderTexture*>(ManagedObjectToEngineObjectOfClass(texture, ClassID(RenderTexture)));
}

// The last argument is the size of one element in bytes: 1 here, 4 in IntArray.
MonoArray* ByteArray(const uint8_t* bytes, size_t count)
{
    return ManagedArrayFromPOD(bytes, int(count), GetMonoManager().GetCommonClasses().byte, 1);
}

// The pixels of image 0 (top level), RGBA, bottom row first; null for a texture without image.
// A mip level's pixels, RGBA, bottom row first; null for a level the texture does not have.
MonoArray* TextureLevelPixels(MonoObject* managed, int level)
{
    Texture2D* texture = AsTexture2D(managed);
    ImageView view;
    if (!texture || level < 0 || !texture->GetImageView(view, 0, level) || view.IsEmpty())
        return nullptr;
    // Whatever the texture's own format, the level is first blitted into an RGBA32 image, so tests
    // see four bytes per pixel. The array's length is row bytes times height: 16 x 2 = 32 for a 4
    // x 2 level.
    ImageReference rgba(view.GetWidth(), view.GetHeight(), kFmtRGBA32);
    ImageView::BlitImage(rgba, view, 0);
    return ByteArray(rgba.GetImageData(), size_t(rgba.GetRowBytes()) * size_t(rgba.GetHeight()));
}

MonoArray* TexturePixels(MonoObject* managed)
{
    return TextureLevelPixels(managed, 0);
}

// Writes RGBA pixels (bottom row first) into image 0; false when the size does not match.
bool SetTexturePixels(MonoObject* managed, MonoArray* pixels)
{
    Texture2D* texture = AsTexture2D(managed);
    ImageView view;
    if (!texture || !pixels || !texture->GetImageView(view, 0, 0) || view.IsEmpty())
        return false;
    // The array must cover the top level exactly, at four bytes per pixel: a 4 x 2 texture takes
    // 32 bytes, and 31 or 33 are refused before anything is written.
    if (GetManagedArrayLength(pixels) != view.GetWidth() * view.GetHeight() * 4)
        return false;
    // This view lies directly over the managed array's memory; the blit then brings the pixels
    // into the texture's own format.
    ImageView source(view.GetWidth(), view.GetHeight(), view.GetWidth() * 4, kFmtRGBA32,
                     mono_array_addr(pixels, uint8_t, 0));
    ImageView::BlitImage(view, source, 0);
    return true;
}

// The pixels of the bound framebuffer (the active render target), RGBA, bottom row first.
MonoArray* TargetPixels(int x, int y, int width, int height)
{
    GlesContext* context = GlesContext::GetCurrentContext();
    if (!context || width <= 0 || height <= 0)
        return nullptr;
    // Drawing may still be pending, so it is finished first; otherwise the pixels read could lack
    // the latest draws.
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    // An RGBA row is a multiple of four bytes long, so OpenGL ES's default pack alignment adds no
    // padding: 3 x 2 pixels need 12 x 2 = 24 bytes. The size_t factors keep the product out of int
    // arithmetic.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    context->GL().ReadPixels(x, y, width, height, 0x1908 /* RGBA */, 0x1401 /* unsigned byte */,
                             pixels.data());
    return ByteArray(pixels.data(), pixels.size());
}

void ClearTarget(const ColorRGBAf* color)
{
    if (!IsGfxDevice())
        return;
    const float c[4] = {color->r, color->g, color->b, color->a};
    // Clears everything at once: colour to c, depth to 1, the far end of the range, and stencil to
    // 0.
    GetGfxDevice().Clear(kGfxClearAll, c, 1.0f, 0);
}

// Vertices in clip space: identity world, view and projection.
void SetIdentityMatrices()
{
    if (!IsGfxDevice())
        return;
    // With all three matrices at identity, a vertex at (-1, -1) lands in the bottom-left corner of
    // the viewport and one at (1, 1) in the top-right.
    Matrix4x4f identity;
    identity.SetIdentity();
    GetGfxDevice().SetViewMatrix(identity.GetPtr());
    GetGfxDevice().SetWorldMatrix(identity.GetPtr());
    GetGfxDevice().SetProjectionMatrix(identity);
}

// The immediate-mode GUI's pixel space: x right and y down from the target's top-left corner.
void SetGUIMatrices(int width, int height)
{
    if (!IsGfxDevice())
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    Matrix4x4f projection;
    // Bottom is given as the height and top as 0, which turns y downwards: on a 480 x 320 target,
    // (0, 0) maps to clip (-1, 1) and (480, 320) to (1, -1).
    projection.SetOrtho(0.0f, float(width), float(height), 0.0f, -1.0f, 100.0f);
    GetGfxDevice().SetViewMatrix(identity.GetPtr());
    GetGfxDevice().SetWorldMatrix(identity.GetPtr());
    GetGfxDevice().SetProjectionMatrix(projection);
}

int CountObjectsOfClass(int classID)
{
    // No result list is passed, as only the returned number is wanted.
    return Object::FindObjectsOfClass(classID, nullptr, false);
}

// Texture2D: format, mip maps, readable, colour space, filter and wrap modes.
MonoArray* IntArray(const int* values, int count)
{
    return ManagedArrayFromPOD(values, count, GetMonoManager().GetCommonClasses().int32, 4);
}

// Takes textures of other classes too, so the entries that only a Texture2D has fall back: a
// render texture gives format -1 and readable 0. Null means that the object is no texture at all.
MonoArray* TextureFacts(MonoObject* managed)
{
    Texture* texture = static_cast<Texture*>(ManagedObjectToEngineObjectOfClass(managed, ClassID(Texture)));
    if (!texture)
        return nullptr;
    int facts[6];
    Texture2D* texture2D = AsTexture2D(managed);
    facts[0] = texture2D ? texture2D->GetTextureFormat() : -1;
    facts[1] = texture->HasMipMaps() ? 1 : 0;
    facts[2] = texture2D && texture2D->IsReadable() ? 1 : 0;
    facts[3] = texture->GetColorSpace();
    facts[4] = texture->GetFilterMode();
    facts[5] = texture->GetWrapMode();
    return IntArray(facts, 6);
}

// RenderTexture: width, height, colour format, depth format, sRGB, created, discard hint.
MonoArray* RenderTextureFacts(MonoObject* managed)
{
    RenderTexture* texture = AsRenderTexture(managed);
    if (!texture)
        return nullptr;
    // The reader tells the entries apart by position alone, so a new fact belongs at the end, with
    // the array size and the count passed to IntArray raised together.
    int facts[7];
    facts[0] = texture->GetWidth();
    facts[1] = texture->GetHeight();
    facts[2] = texture->GetColorFormat();
    facts[3] = texture->GetDepthFormat();
    facts[4] = texture->GetSRGB() ? 1 : 0;
    facts[5] = texture->IsCreated() ? 1 : 0;
    facts[6] = texture->GetDiscardHint() ? 1 : 0;
    return IntArray(facts, 7);
}

// False covers both an object that is no render texture and a render texture that was not created
// by a script.
bool RenderTextureMadeByScript(MonoObject* managed)
{
    RenderTexture* texture = AsRenderTexture(managed);
    return texture && texture->IsCreatedByScript();
}

// Reads the quality level in force now, without creating the settings when they do not exist; that
// case gives -1.
int QualityAntiAliasing()
{
    QualitySettings* quality = GetQualitySettingsIfExists();
    return quality ? quality->GetCurrent().antiAliasing : -1;
}

int GlobalMaximumLOD()
{
    return Shader::GetGlobalMaximumLOD();
}

int LightmapsMode()
{
    LightmapSettings* settings = GetLightmapSettingsPtr();
    return settings ? settings->GetLightmapsMode() : -1;
}

// The level's lightmaps as instance IDs, two per lightmap.
MonoArray* LightmapInstanceIDs()
{
    // Lightmap i fills entries 2i and 2i + 1, m_Lightmap before m_IndirectLightmap, so two
    // lightmaps give four IDs. Without settings the list stays empty.
    std::vector<int> ids;
    if (LightmapSettings* settings = GetLightmapSettingsPtr())
        for (const LightmapData& data : settings->GetLightmaps())
        {
            ids.push_back(data.m_Lightmap.instanceID);
            ids.push_back(data.m_IndirectLightmap.instanceID);
        }
    return IntArray(ids.data(), int(ids.size()));
}

// The benchmarks' internal call that does nothing.
void EmptyCall3(float, float, float) {}

// The same for a call with the resource loader's signature.
MonoObject* EmptyLoad(MonoString*, MonoReflectionType*)
{
    return nullptr;
}

// Waits until the device has drawn what it was given.
void FinishRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}

// Checks against the engine assembly's image, so the managed runtime must be up with that assembly
// loaded.
bool GraphicsRecordLayoutsMatch()
{
    return VerifyGraphicsRecordLayouts(GetMonoManager().GetAssemblyImage(MonoManager::kEngineAssembly));
}

} // namespace

void StartHostGraphics(const std::string& dataFolder, const std::string& deviceFile)
{
    // The calling thread is made the engine's main thread, so call this from the thread that is to
    // run the engine.
    SetMainThread(Thread::CurrentThreadID());
    // The bundle is the folder that holds the data folder: "/tmp/App/Data" gives "/tmp/App".
    const std::string bundle = DeleteLastPathNameComponent(dataFolder);
    SetBundlePath(bundle);
    // The scale is set before the device file is read over these facts, so a file can still
    // replace it.
    DeviceFacts facts;
    facts.screenScale = 1.0f;
    if (!StartHostDevice(facts, deviceFile))
        std::exit(1);

    // What the player's entry installs, then the launch's engine start.
    RegisterManagedModules();
    RegisterLevelLoading();
    InstallGUIPlayerHooks();
    InstallAnimationPlayerHooks();
    InstallEngineIntoShell();
    ShellState& state = GetShellState();
    state.osAtLeast30 = true;
    state.osAtLeast31 = true;
    // The engine starts only after the registrations, hooks and shell flags above are in place,
    // and the first frame is prepared only once the GL extensions have been probed.
    StartPlayerEngine(bundle.c_str());
    ProbeGLExtensions();
    PrepareFirstFrame();
}

void StopHostGraphics()
{
    // The pointer is null when no clean-up was installed. The clean-up must run before the device
    // stops: script coverage is written as the runtime shuts down, and StopHostDevice then copies
    // it out and deletes the sandbox.
    if (GetShellEngine().playerCleanup)
        GetShellEngine().playerCleanup(true, true);
    StopHostDevice();
}

void RegisterGraphicsProbes()
{
    // Each name must match an extern method of the managed class. The bodies are kept as untyped
    // pointers, so the compiler cannot check that parameters and return type agree with the
    // managed declaration; change both sides together.
    const struct
    {
        const char* name;
        const void* body;
    } probes[] = {
        {"Renderer", (const void*)&GraphicsRenderer},
        {"ContextAPILevel", (const void*)&ContextAPILevel},
        {"TexturePixels", (const void*)&TexturePixels},
        {"TextureLevelPixels", (const void*)&TextureLevelPixels},
        {"SetTexturePixels", (const void*)&SetTexturePixels},
        {"TargetPixels", (const void*)&TargetPixels},
        {"ClearTarget", (const void*)&ClearTarget},
        {"SetIdentityMatrices", (const void*)&SetIdentityMatrices},
        {"SetGUIMatrices", (const void*)&SetGUIMatrices},
        {"CountObjectsOfClass", (const void*)&CountObjectsOfClass},
        {"TextureFacts", (const void*)&TextureFacts},
        {"RenderTextureFacts", (const void*)&RenderTextureFacts},
        {"RenderTextureMadeByScript", (const void*)&RenderTextureMadeByScript},
        {"QualityAntiAliasing", (const void*)&QualityAntiAliasing},
        {"GlobalMaximumLOD", (const void*)&GlobalMaximumLOD},
        {"LightmapsMode", (const void*)&LightmapsMode},
        {"LightmapInstanceIDs", (const void*)&LightmapInstanceIDs},
        {"GraphicsRecordLayoutsMatch", (const void*)&GraphicsRecordLayoutsMatch},
    };
    // The class prefix is joined on here, so "Renderer" is bound as
    // "VantleHost.GraphicsProbe::Renderer".
    for (const auto& probe : probes)
        mono_add_internal_call((std::string("VantleHost.GraphicsProbe::") + probe.name).c_str(), probe.body);
    mono_add_internal_call("VantleEngine.GraphicsBenchmarks.GLBenchmark::EmptyCall3",
                           (const void*)&EmptyCall3);
    mono_add_internal_call("VantleEngine.GraphicsBenchmarks.GLBenchmark::FinishRendering",
                           (const void*)&FinishRendering);
    mono_add_internal_call("GameData.Benchmarks.CarDataBenchmark::EmptyLoad", (const void*)&EmptyLoad);
}
