#include "Classes/XCCaller.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <map>
#include <string>
#include <string_view>

namespace
{
bool gInitialised = false;
MonoDomain* gDomain = nullptr;
MonoImage* gImage = nullptr;
// One entry per description ever asked for: the method found (or none), and whether a call of a missing
// method has been logged.
struct XCCallerEntry
{
    MonoMethod* method = nullptr;
    unsigned parameterCount = 0;
    bool missingLogged = false;
};
std::map<std::string, XCCallerEntry, std::less<>> gMethods;

XCCallerEntry* FindXCCallerEntry(const char* description)
{
    if (description == nullptr || gImage == nullptr)
        return nullptr;
    // Looked up without making a string: a cached call allocates nothing.
    auto it = gMethods.find(std::string_view(description));
    if (it != gMethods.end())
        return &it->second;
    XCCallerEntry entry;
    if (MonoMethodDesc* desc = mono_method_desc_new(description, false))
    {
        entry.method = mono_method_desc_search_in_image(desc, gImage);
        mono_method_desc_free(desc);
    }
    if (entry.method != nullptr)
        entry.parameterCount = mono_signature_get_param_count(mono_method_signature(entry.method));
    return &gMethods.emplace(description, entry).first->second;
}

// The game assembly the scripting manager loaded, else the file opened in the domain.
MonoImage* OpenGameAssembly(MonoDomain* domain)
{
    if (MonoAssemblyName* name = mono_assembly_name_new("Assembly-CSharp"))
    {
        MonoAssembly* loaded = mono_assembly_loaded(name);
        mono_assembly_name_free(name);
        if (loaded != nullptr)
            return mono_assembly_get_image(loaded);
    }
    // Ahead of time only, the runtime ends the process when it opens an assembly whose module does not fit
    // it or needs an assembly that did not load: a game assembly the scripting manager failed to load (and
    // said why) is not opened again.
    const MonoManager* manager = GetMonoManagerPtr();
    if (IsScriptingAheadOfTimeOnly() && manager && manager->GetAssemblyIndex("Assembly-CSharp.dll") >= 0)
        return nullptr;
    const std::string path = AppendPathName(GetApplicationBundlePath(), "Data/Managed/Assembly-CSharp.dll");
    MonoAssembly* assembly = mono_domain_assembly_open(domain, path.c_str());
    return assembly ? mono_assembly_get_image(assembly) : nullptr;
}
} // namespace

void XCCallerInit()
{
    if (gInitialised)
        return;
    gInitialised = true;
    if (!IsScriptingRuntimeInitialized())
        return;
    gDomain = mono_domain_get();
    gImage = gDomain ? OpenGameAssembly(gDomain) : nullptr;
    if (gImage == nullptr)
        ErrorString("The script-method caller could not open the game assembly Assembly-CSharp.dll");
}

MonoMethod* XCCallerGet(const char* description)
{
    XCCallerEntry* entry = FindXCCallerEntry(description);
    return entry ? entry->method : nullptr;
}

MonoString* XCCallerGetMonoString(const std::string& text)
{
    if (gDomain == nullptr)
        return nullptr;
    return mono_string_new_len(gDomain, text.data(), (unsigned)text.size());
}

void XCCallerCall(const char* description, void** arguments)
{
    // Before the caller is prepared, or once the runtime has shut down, no script may be called.
    if (gImage == nullptr || !IsScriptingRuntimeInitialized())
        return;
    XCCallerEntry* entry = FindXCCallerEntry(description);
    if (entry == nullptr)
        return;
    MonoMethod* method = entry->method;
    if (method == nullptr)
    {
        // Logged on the first call only; the description is never invoked.
        if (!entry->missingLogged)
            ErrorString(FormatString("The game has no script method %s to call", description));
        entry->missingLogged = true;
        return;
    }
    if (arguments == nullptr && entry->parameterCount != 0)
    {
        ErrorString(FormatString("The script method %s needs arguments and was called without", description));
        return;
    }
    // A throwing script is logged like every other script exception rather than ending the process.
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogScriptException(exception);
}

void ResetXCCaller()
{
    gInitialised = false;
    gDomain = nullptr;
    gImage = nullptr;
    gMethods.clear();
}
