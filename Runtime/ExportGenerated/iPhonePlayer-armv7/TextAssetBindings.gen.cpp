// Internal calls of VantleEngine.TextAsset: the text of a text asset.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/TextAssets/TextAsset.h"

static TextAsset* CastToTextAsset(MonoObject* self)
{
    TextAsset* asset = ManagedObjectToEngineObject<TextAsset>(self);
    if (asset == nullptr)
        RaiseNullReferenceException();
    return asset;
}

// Up to the first zero byte; text that is not UTF-8 gives the empty string.
static MonoString* TextAsset_get_text(MonoObject* self)
{
    TextAsset* asset = CastToTextAsset(self);
    if (asset == nullptr)
        return nullptr;
    const char* text = asset->GetText().c_str();
    return CreateManagedString(IsValidUTF8(text) ? text : "");
}

void RegisterTextAssetInternalCalls()
{
    RegisterInternalCall("VantleEngine.TextAsset::get_text", &TextAsset_get_text);
}
