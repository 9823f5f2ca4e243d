// Internal calls of VantleEngine.VantleLogWriter, VantleEngine.Caching and VantleEngine.WWW: the runtime's
// console writer, the download cache queries and the script-side download.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/WWWCached.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstdlib>
#include <cstring>

namespace
{
const char* const kDisposed = "WWW class has already been disposed.";

WWW*& DownloadField(MonoObject* self)
{
    return *reinterpret_cast<WWW**>(&reinterpret_cast<PointerHoldingManagedObject*>(self)->nativeRecord);
}

// The receiver's download; raises when it has been disposed.
WWW* DownloadOrRaise(MonoObject* self)
{
    WWW* download = self ? DownloadField(self) : nullptr;
    if (download == nullptr)
        RaiseNullReferenceExceptionMessage("%s", kDisposed);
    return download;
}
} // namespace

static void VantleLogWriter_WriteStringToVantleLog(MonoString* text)
{
    if (text == nullptr)
        return;
    char* copy = mono_string_to_utf8(text);
    if (copy == nullptr)
        return;
    PrintConsole("%s\n", copy);
    mono_free(copy);
}

static MonoBoolean Caching_IsVersionCached(MonoString* url, int version)
{
    return GetCachingManager().IsVersionCached(ManagedStringToString(url), version) ? 1 : 0;
}

static MonoBoolean Caching_CleanCache()
{
    return GetCachingManager().GetCurrentCache().CleanCache() ? 1 : 0;
}

static void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* headers)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    const std::string text = ManagedStringToString(url);
    WWWHeaders fields;
    const int count = GetManagedArrayLengthOrZero(headers);
    for (int i = 0; i < count - 1; i += 2)
    {
        MonoString* name = mono_array_get(headers, MonoString*, i);
        MonoString* value = mono_array_get(headers, MonoString*, i + 1);
        fields[ManagedStringToString(name)] = ManagedStringToString(value);
    }
    const void* data = nullptr;
    int length = -1;
    if (postData != nullptr)
    {
        length = GetManagedArrayLength(postData);
        data = length > 0 ? mono_array_addr(postData, char, 0) : nullptr;
    }
    WWW* download = WWW::Create(text.c_str(), data, length, fields, 1, false, 0);
    if (download != nullptr)
        download->Retain();
    DownloadField(self) = download;
}

static void WWW_CtorCached(MonoObject* self, MonoString* url, int version, MonoString* sha1)
{
    if (self == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    WWW* download = new WWWCached(ManagedStringToString(url).c_str(), version,
                                  sha1 != nullptr ? ManagedStringToString(sha1) : std::string());
    download->Retain();
    DownloadField(self) = download;
}

// Called by Dispose (stop first) and the finaliser; a second call finds nothing.
static void WWW_DestroyWWW(MonoObject* self, MonoBoolean cancel)
{
    if (self == nullptr)
        return;
    WWW* download = DownloadField(self);
    if (download == nullptr)
        return;
    DownloadField(self) = nullptr;
    // The finaliser's thread only queues the release: downloads are used on the main thread.
    if (!CurrentThreadIsMainThread())
    {
        QueueDownloadReleaseFromFinalizer(download);
        return;
    }
    if (cancel)
        download->Cancel();
    download->Release();
}

static MonoBoolean WWW_get_isDone(MonoObject* self)
{
    WWW* download = DownloadOrRaise(self);
    return download != nullptr && download->IsDone() ? 1 : 0;
}

static MonoString* WWW_get_error(MonoObject* self)
{
    WWW* download = self ? DownloadField(self) : nullptr;
    if (download == nullptr)
        return CreateManagedString("WWW request was cancelled");
    const char* error = download->GetError();
    return error != nullptr ? CreateManagedString(error) : nullptr;
}

static MonoArray* WWW_get_bytes(MonoObject* self)
{
    WWW* download = DownloadOrRaise(self);
    if (download == nullptr)
        return nullptr;
    if (download->GetType() == kWWWTypeCached)
    {
        ErrorString("WWWCached data can only be accessed using the assetBundle property!");
        return nullptr;
    }
    if (download->GetSecurityPolicy() != 0)
    {
        RaiseSecurityException("No valid crossdomain policy available to allow access");
        return nullptr;
    }
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    MonoClass* byteClass = manager->GetCommonClasses().byte;
    if (!download->HasData())
        return ManagedArrayFromPOD(nullptr, 0, byteClass, 1);
    return ManagedArrayFromPOD(download->GetData(), int(download->GetSize()), byteClass, 1);
}

static MonoString* WWW_get_responseHeadersString(MonoObject* self)
{
    WWW* download = DownloadOrRaise(self);
    if (download == nullptr)
        return nullptr;
    return StringToManagedString(download->GetResponseHeaders());
}

static MonoObject* WWW_get_assetBundle(MonoObject* self)
{
    WWW* download = DownloadOrRaise(self);
    if (download == nullptr)
        return nullptr;
    return GetOrCreateManagedWrapper(ExtractAssetBundleFromDownload(*download));
}

void RegisterUtilsInternalCalls()
{
    RegisterInternalCall("VantleEngine.VantleLogWriter::WriteStringToVantleLog",
                         &VantleLogWriter_WriteStringToVantleLog);
    RegisterInternalCall("VantleEngine.Caching::IsVersionCached", &Caching_IsVersionCached);
    RegisterInternalCall("VantleEngine.Caching::CleanCache", &Caching_CleanCache);
    RegisterInternalCall("VantleEngine.WWW::InitWWW", &WWW_InitWWW);
    RegisterInternalCall("VantleEngine.WWW::.ctor", &WWW_CtorCached);
    RegisterInternalCall("VantleEngine.WWW::DestroyWWW", &WWW_DestroyWWW);
    RegisterInternalCall("VantleEngine.WWW::get_isDone", &WWW_get_isDone);
    RegisterInternalCall("VantleEngine.WWW::get_error", &WWW_get_error);
    RegisterInternalCall("VantleEngine.WWW::get_bytes", &WWW_get_bytes);
    RegisterInternalCall("VantleEngine.WWW::get_responseHeadersString", &WWW_get_responseHeadersString);
    RegisterInternalCall("VantleEngine.WWW::get_assetBundle", &WWW_get_assetBundle);
}
