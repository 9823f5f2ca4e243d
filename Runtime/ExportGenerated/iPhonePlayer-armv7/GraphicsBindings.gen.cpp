// Internal calls of VantleEngine.GL, Screen, LightmapSettings, Graphics and QualitySettings: immediate
// drawing on the graphics device, the screen manager, the level's lightmaps, blits and texture drawing
// through the rendering services, and the quality and player settings.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Given to the log as the source path of the errors raised by the material blit.
const char kGraphicsBindingsPath[] = "Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics";
// Starts false, so Graphics_DrawTexture does nothing until VerifyGraphicsRecordLayouts has run and
// found a match. Each further run of that check overwrites the flag.
bool gDrawTextureLayoutVerified = false;

// ---------------------------------------------------------------------------------------------------
// GL

void GL_Vertex3(float x, float y, float z)
{
    // Without a graphics device the vertex is dropped quietly; the other GL calls here treat a
    // missing device the same way.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateVertex(x, y, z);
}

// The colour comes as a pointer to the managed value and is read only when there is a device to
// receive it.
void GL_INTERNAL_CALL_Color(const ColorRGBAf* color)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateColor(color->r, color->g, color->b, color->a);
}

// Translates the managed mode number into the device's primitive type before the device is asked
// for. Mode 4 gives triangles, 5 a strip, 7 quads and 1 lines; a mode such as 2 raises an
// exception, even with no device, and ImmediateBegin is not called.
void GL_Begin(int mode)
{
    int primitive;
    switch (mode)
    {
    case 4:
        primitive = kPrimitiveTriangles;
        break;
    case 5:
        primitive = kPrimitiveTriangleStrip;
        break;
    case 7:
        primitive = kPrimitiveQuads;
        break;
    case 1:
        primitive = kPrimitiveLines;
        break;
    default:
        // The return is needed because primitive has no value on this path and must not reach the
        // device.
        RaiseVantleException("Invalid mode for GL.Begin");
        return;
    }
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateBegin(primitive);
}

void GL_End()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ImmediateEnd();
}

// The managed bool arrives as an int and goes through ManagedBool to become a native one.
void GL_SetRevertBackfacing(int revert)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetUserBackfaceMode(ManagedBool(revert));
}

// ---------------------------------------------------------------------------------------------------
// Screen

int Screen_get_width()
{
    // The screen functions are optional members of the service table, so each getter tests its
    // pointer first and answers 0 when the shell has not supplied it.
    const BindingServices::Screen& screen = GetBindingServices().screen;
    return screen.getWidth ? screen.getWidth() : 0;
}

int Screen_get_height()
{
    const BindingServices::Screen& screen = GetBindingServices().screen;
    return screen.getHeight ? screen.getHeight() : 0;
}

int Screen_get_orientation()
{
    // 0 is also the answer when no orientation function is set, so a caller cannot tell that case
    // from a real value of 0.
    const BindingServices::Screen& screen = GetBindingServices().screen;
    return screen.getOrientation ? screen.getOrientation() : 0;
}

// ---------------------------------------------------------------------------------------------------
// LightmapSettings: each LightmapData holds its two textures in its two fields.

struct LightmapDataFields
{
    // All three stay null when there is no Mono manager or the class is not found. A field pointer
    // also stays null on its own when the class has no field of that name, so users test the
    // pointers they need.
    MonoClass* klass = nullptr;
    MonoClassField* lightmap = nullptr;
    MonoClassField* indirectLightmap = nullptr;
};

// Looks the class and fields up afresh on each call and keeps nothing between calls. The two
// record converters below call it for each element they convert, so the cost grows with the length
// of the lightmap array.
LightmapDataFields GetLightmapDataFields()
{
    LightmapDataFields fields;
    if (MonoManager* manager = GetMonoManagerPtr())
        fields.klass = manager->GetEngineClass("LightmapData");
    if (fields.klass != nullptr)
    {
        fields.lightmap = mono_class_get_field_from_name(fields.klass, "m_Lightmap");
        fields.indirectLightmap = mono_class_get_field_from_name(fields.klass, "m_IndirectLightmap");
    }
    return fields;
}

// Fills one managed LightmapData from a record: word 0 is the instance ID of the lightmap, word 1
// that of the indirect lightmap, and word 2 is not used. Both fields must be known, otherwise the
// object is left as it was, with neither reference set.
void LightmapRecordToManaged(const ManagedRecord12& record, MonoObject* managed)
{
    const LightmapDataFields fields = GetLightmapDataFields();
    if (fields.lightmap == nullptr || fields.indirectLightmap == nullptr)
        return;
    SetManagedReferenceField(managed, fields.lightmap, InstanceIDToManagedWrapper(record.words[0]));
    SetManagedReferenceField(managed, fields.indirectLightmap, InstanceIDToManagedWrapper(record.words[1]));
}

// Reads a texture reference out of a managed object and gives the instance ID of the engine object
// behind it. The ID comes from the resolved object, so a reference that does not resolve to a
// Texture2D gives 0, the same as a missing field.
int TextureFieldToInstanceID(MonoObject* managed, MonoClassField* field)
{
    if (field == nullptr)
        return 0;
    MonoObject* texture = nullptr;
    // For a reference field Mono writes the object pointer itself into the given address, hence
    // the address of a MonoObject pointer.
    mono_field_get_value(managed, field, &texture);
    Object* object = ManagedObjectToEngineObjectOfClass(texture, ClassID(Texture2D));
    return object ? object->GetInstanceID() : 0;
}

// The reverse of LightmapRecordToManaged, with the same word order. Here the fields are handled
// one by one: if only one is missing, its word becomes 0 and the other is still read.
void LightmapManagedToRecord(MonoObject* managed, ManagedRecord12& record)
{
    const LightmapDataFields fields = GetLightmapDataFields();
    record.words[0] = TextureFieldToInstanceID(managed, fields.lightmap);
    record.words[1] = TextureFieldToInstanceID(managed, fields.indirectLightmap);
    // The record type has three words and a lightmap needs two, so the last is set to 0 rather
    // than left with an old value.
    record.words[2] = 0;
}

// Gathers the entries from the lightmap service, packs them into records and lets the record
// helper build the managed array. Two entries with IDs {10, 0} and {11, 12} become the records
// {10, 0, 0} and {11, 12, 0}. Without the managed class there is no element type for the array, so
// the result is null.
MonoArray* LightmapSettings_get_lightmaps()
{
    const LightmapDataFields fields = GetLightmapDataFields();
    if (fields.klass == nullptr)
        return nullptr;
    std::vector<BindingServices::Lightmaps::Entry> entries;
    // With no service function the list stays empty and the conversion below runs on zero records.
    if (GetBindingServices().lightmaps.get)
        GetBindingServices().lightmaps.get(entries);
    std::vector<ManagedRecord12> records(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        records[i] = ManagedRecord12{{entries[i].lightmap, entries[i].indirectLightmap, 0}};
    return ManagedArrayFromRecords(records, fields.klass, &LightmapRecordToManaged);
}

// Turns the managed array into records, then into service entries, dropping the unused third word.
// The entries are complete before the service is called, so it gets the whole new list in one
// call.
void LightmapSettings_set_lightmaps(MonoArray* lightmaps)
{
    std::vector<ManagedRecord12> records;
    // When the array cannot be converted the service is not called, so the lightmaps set before
    // stay in use.
    if (!ManagedArrayToRecords(lightmaps, records, &LightmapManagedToRecord))
        return;
    std::vector<BindingServices::Lightmaps::Entry> entries(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        entries[i] = BindingServices::Lightmaps::Entry{records[i].words[0], records[i].words[1]};
    if (GetBindingServices().lightmaps.set)
        GetBindingServices().lightmaps.set(entries);
}

// The mode is handed on as the plain managed number; no range is checked here.
void LightmapSettings_set_lightmapsMode(int mode)
{
    if (GetBindingServices().lightmaps.setMode)
        GetBindingServices().lightmaps.setMode(mode);
}

// ---------------------------------------------------------------------------------------------------
// Graphics

void Graphics_Blit(MonoObject* source, MonoObject* destination)
{
    // Source and destination are resolved to their engine classes and passed as pointers without a
    // test, so the blit function can receive null for either of them.
    const BindingServices::Drawing& drawing = GetBindingServices().drawing;
    if (drawing.blitCopy)
        drawing.blitCopy(ManagedObjectToEngineObjectOfClass(source, ClassID(Texture)),
                         ManagedObjectToEngineObjectOfClass(destination, ClassID(RenderTexture)));
}

// Blits through a material. Unlike source and destination, the material is passed by reference and
// so must resolve first; a null one is logged as an error and nothing is drawn, but no exception
// reaches the script.
void Graphics_Internal_BlitMaterial(MonoObject* source, MonoObject* destination, MonoObject* material,
                                    int pass, int setRenderTarget)
{
    // Resolved before the service table is looked at, so a missing material is reported even when
    // no blit function is set.
    Object* resolved = ManagedObjectToEngineObjectOfClass(material, ClassID(Material));
    if (resolved == nullptr)
    {
        LogMessage("Graphics.Blit: material is null", 0, kGraphicsBindingsPath, 0, kLogModeError);
        return;
    }
    const BindingServices::Drawing& drawing = GetBindingServices().drawing;
    if (drawing.blit)
        drawing.blit(ManagedObjectToEngineObjectOfClass(source, ClassID(Texture)),
                     ManagedObjectToEngineObjectOfClass(destination, ClassID(RenderTexture)), *resolved, pass,
                     ManagedBool(setRenderTarget));
}

void Graphics_DrawTexture(const InternalDrawTextureArguments* arguments)
{
    // The engine reads the record only when its layout was found to be the managed one.
    if (!gDrawTextureLayoutVerified)
        return;
    // The texture and material in the record are managed references and are resolved here, while
    // the rectangles, borders and colour pass through as they stand. A null material is not an
    // error on this path; the service is given the null pointer.
    const BindingServices::Drawing& drawing = GetBindingServices().drawing;
    if (drawing.drawTexture)
        drawing.drawTexture(arguments->screenRect,
                            ManagedObjectToEngineObjectOfClass(arguments->texture, ClassID(Texture)),
                            arguments->sourceRect, arguments->leftBorder, arguments->rightBorder,
                            arguments->topBorder, arguments->bottomBorder, arguments->color,
                            ManagedObjectToEngineObjectOfClass(arguments->material, ClassID(Material)));
}

// ---------------------------------------------------------------------------------------------------
// QualitySettings

void QualitySettings_set_antiAliasing(int samples)
{
    // Before the quality settings exist the value is dropped, not kept for later.
    if (QualitySettings* quality = GetQualitySettingsIfExists())
        quality->SetAntiAliasing(samples);
}

// Despite its name this reports the colour space the player settings ask for; the graphics device
// is not consulted. Without player settings the answer is 0.
int QualitySettings_get_activeColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->GetDesiredColorSpace() : 0;
}

} // namespace

// Compares the managed record with InternalDrawTextureArguments and stores the outcome in the flag
// that Graphics_DrawTexture tests, so it has to run before the first texture draw. A failed check
// does not stop the player; it only turns that one call into a no-op.
bool VerifyGraphicsRecordLayouts(MonoImage* engineImage)
{
    typedef InternalDrawTextureArguments A;
    // The offsets must be listed in the order of the managed fields, so a field added to the
    // struct needs its entry at the same place here. If Rectf takes 16 bytes and ColorRGBA32 takes
    // 4, 8-byte references put texture at 16, sourceRect at 24, leftBorder at 40, color at 56 and,
    // after 4 bytes of padding, material at 64.
    gDrawTextureLayoutVerified =
        VerifyManagedRecordLayout(engineImage, "InternalDrawTextureArguments", sizeof(A),
                                  {offsetof(A, screenRect), offsetof(A, texture), offsetof(A, sourceRect),
                                   offsetof(A, leftBorder), offsetof(A, rightBorder), offsetof(A, topBorder),
                                   offsetof(A, bottomBorder), offsetof(A, color), offsetof(A, material)});
    return gDrawTextureLayoutVerified;
}

// Ties each managed method to its native function by name. The function's parameters must agree
// with the managed declaration, since Mono calls through the bare pointer; this is why bools are
// taken as int and structs by pointer in the functions above.
void RegisterGraphicsInternalCalls()
{
    RegisterInternalCall("VantleEngine.GL::Vertex3", &GL_Vertex3);
    RegisterInternalCall("VantleEngine.GL::INTERNAL_CALL_Color", &GL_INTERNAL_CALL_Color);
    RegisterInternalCall("VantleEngine.GL::Begin", &GL_Begin);
    RegisterInternalCall("VantleEngine.GL::End", &GL_End);
    RegisterInternalCall("VantleEngine.GL::SetRevertBackfacing", &GL_SetRevertBackfacing);
    RegisterInternalCall("VantleEngine.Screen::get_width", &Screen_get_width);
    RegisterInternalCall("VantleEngine.Screen::get_height", &Screen_get_height);
    RegisterInternalCall("VantleEngine.Screen::get_orientation", &Screen_get_orientation);
    RegisterInternalCall("VantleEngine.LightmapSettings::get_lightmaps", &LightmapSettings_get_lightmaps);
    RegisterInternalCall("VantleEngine.LightmapSettings::set_lightmaps", &LightmapSettings_set_lightmaps);
    RegisterInternalCall("VantleEngine.LightmapSettings::set_lightmapsMode",
                         &LightmapSettings_set_lightmapsMode);
    RegisterInternalCall("VantleEngine.Graphics::Blit", &Graphics_Blit);
    RegisterInternalCall("VantleEngine.Graphics::Internal_BlitMaterial", &Graphics_Internal_BlitMaterial);
    RegisterInternalCall("VantleEngine.Graphics::DrawTexture", &Graphics_DrawTexture);
    RegisterInternalCall("VantleEngine.QualitySettings::set_antiAliasing", &QualitySettings_set_antiAliasing);
    RegisterInternalCall("VantleEngine.QualitySettings::get_activeColorSpace",
                         &QualitySettings_get_activeColorSpace);
}
