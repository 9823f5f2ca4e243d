/*
 * Lets managed tests look at native state: value-type layouts, the host's camera records, the last
 * recorded render and the engine's console text. Registration binds the functions to names under
 * one managed class, and they run only when managed code calls them. The probes that read or
 * change camera settings go through CameraState, so they share one record per lookup path. Console
 * capture is the only part that keeps state in this code, in two file pointers, and works as a
 * start followed by a stop.
 */
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/Mono/Host/HostCamera.h"
#include "Runtime/Mono/Host/HostProbes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Copies 32 bytes into a managed touch record the way the input code hands one to a script.
MonoBoolean TouchFromBytes(MonoArray* bytes, void* touch)
{
    // Any other length leaves the touch record untouched and returns false. The record behind the
    // pointer must have room for all 32 bytes.
    if (bytes == nullptr || mono_array_length(bytes) != 32)
        return false;
    std::memcpy(touch, mono_array_addr_with_size(bytes, 1, 0), 32);
    return true;
}

// The size of a value type and the offsets of its instance fields, as the runtime lays them out.
MonoArray* ValueTypeLayout(MonoReflectionType* type)
{
    MonoClass* klass = GetClassFromReflectionType(type);
    uint32_t alignment = 0;
    // Element 0 is the size and the field offsets follow in the order Mono lists them. A struct of
    // two ints gives 8, 0, 4.
    std::vector<int> layout{mono_class_value_size(klass, &alignment)};
    // Must start as null: Mono keeps its place in it between calls and returns null after the last
    // field.
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        if (mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC)
            continue;
        // Mono counts field offsets from the start of the boxed object, header included. With a
        // 16-byte header, a field reported at 20 lies at 4 within the bare value.
        layout.push_back(static_cast<int>(mono_field_get_offset(field)) -
                         static_cast<int>(sizeof(MonoObject)));
    }
    MonoArray* result = mono_array_new(mono_domain_get(), mono_get_int32_class(), layout.size());
    for (size_t i = 0; i < layout.size(); ++i)
        mono_array_set(result, int, i, layout[i]);
    return result;
}

// The callers dereference the result straight away, so they need a camera that has a host record.
HostCameraState* CameraState(MonoObject* camera)
{
    return GetHostCameraState(ManagedObjectToEngineObjectOfClass(camera, ClassID(Camera)));
}

void SetCurrentCamera(MonoObject* camera)
{
    SetHostCurrentCamera(ManagedObjectToEngineObjectOfClass(camera, ClassID(Camera)));
}

MonoObject* CreateRenderTexture()
{
    return GetOrCreateManagedWrapper(
        Object::Produce(ClassID(RenderTexture), 0, kMemBaseObject, kCreateObjectDefault));
}

// fieldOfView, near, far, aspect, orthographicSize, depth.
MonoArray* CameraFloats(MonoObject* camera)
{
    const HostCameraState* s = CameraState(camera);
    // Tests receive a bare array, so the order here is the contract, and the count passed below
    // must match the list.
    const float values[] = {s->fieldOfView, s->nearClip,         s->farClip,
                            s->aspect,      s->orthographicSize, s->depth};
    return ManagedArrayFromPOD(values, 6, mono_get_single_class(), sizeof(float));
}

// orthographic, cullingMask, clearFlags, renderingPath, depthTextureMode, useOcclusionCulling,
// targetTexture, the number of target-texture sets.
MonoArray* CameraInts(MonoObject* camera)
{
    const HostCameraState* s = CameraState(camera);
    const int values[] = {s->orthographic,  s->cullingMask,      s->clearFlags,
                          s->renderingPath, s->depthTextureMode, s->useOcclusionCulling,
                          s->targetTexture, s->targetTextureSets};
    return ManagedArrayFromPOD(values, 8, mono_get_int32_class(), sizeof(int));
}

void CameraColor(MonoObject* camera, ColorRGBAf* color)
{
    *color = CameraState(camera)->backgroundColor;
}

void SetCameraRect(MonoObject* camera, const Rectf* rect)
{
    // Writes through the pointer into the host's record, so later lookups of this camera see the
    // new rectangle.
    CameraState(camera)->rect = *rect;
}

MonoString* LastRender(int* cameraID, int* mode, int* shaderID, int* count)
{
    const HostRenderRecord& render = GetHostLastRender();
    *cameraID = render.cameraID;
    *mode = render.mode;
    *shaderID = render.shaderID;
    *count = render.count;
    return StringToManagedString(render.tag);
}

// The engine's console lines between the two calls (the stream they normally go to is restored).
FILE* gCapture = nullptr;
// Meaningful only while gCapture is non-null, which is also the sign that a capture is running.
FILE* gCapturedStream = nullptr;

void StartConsoleCapture()
{
    // A nested start is ignored. Otherwise the temporary file would be saved as the stream to
    // restore, and the real one lost.
    if (gCapture != nullptr)
        return;
    gCapturedStream = GetConsoleStream();
    gCapture = std::tmpfile();
    // If no temporary file could be made, the console stays where it was and the next stop returns
    // an empty string.
    if (gCapture != nullptr)
        SetConsoleStream(gCapture);
}

MonoString* StopConsoleCapture()
{
    if (gCapture == nullptr)
        return StringToManagedString(std::string());
    // Restored before the file is closed below, so no later console line goes to a closed stream.
    SetConsoleStream(gCapturedStream);
    std::string text;
    // The file was only written so far; C requires a flush or a reposition before reading from the
    // same stream.
    std::fflush(gCapture);
    std::rewind(gCapture);
    char buffer[4096];
    // Reads until a call returns 0: 10000 bytes arrive as 4096, 4096 and 1808. Appending by count
    // is needed because the buffer has no terminator.
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), gCapture)) > 0;)
        text.append(buffer, n);
    std::fclose(gCapture);
    // Clears the running sign, so that a new capture can start.
    gCapture = nullptr;
    return StringToManagedString(text);
}

void AddBehaviourApiProbe(const char* name, const void* body)
{
    mono_add_internal_call((std::string("VantleHost.BehaviourApiProbe::") + name).c_str(), body);
}
} // namespace

void RegisterBehaviourApiProbes()
{
    AddBehaviourApiProbe("ValueTypeLayout", reinterpret_cast<const void*>(&ValueTypeLayout));
    AddBehaviourApiProbe("SetCurrentCamera", reinterpret_cast<const void*>(&SetCurrentCamera));
    AddBehaviourApiProbe("CreateRenderTexture", reinterpret_cast<const void*>(&CreateRenderTexture));
    AddBehaviourApiProbe("CameraFloats", reinterpret_cast<const void*>(&CameraFloats));
    AddBehaviourApiProbe("CameraInts", reinterpret_cast<const void*>(&CameraInts));
    AddBehaviourApiProbe("CameraColor", reinterpret_cast<const void*>(&CameraColor));
    AddBehaviourApiProbe("SetCameraRect", reinterpret_cast<const void*>(&SetCameraRect));
    AddBehaviourApiProbe("LastRender", reinterpret_cast<const void*>(&LastRender));
    AddBehaviourApiProbe("StartConsoleCapture", reinterpret_cast<const void*>(&StartConsoleCapture));
    AddBehaviourApiProbe("StopConsoleCapture", reinterpret_cast<const void*>(&StopConsoleCapture));
    AddBehaviourApiProbe("TouchFromBytes", reinterpret_cast<const void*>(&TouchFromBytes));
}
