#include "Classes/ProcessStart.h"
#include "Classes/AppController.h"
#include "Classes/ShellState.h"
#include "Platform/Device/DeviceApplication.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>
#include <map>

namespace
{
// Marks the executable's constant data in the start-up line.
const char kConstantDataMarker[] = "vantle";

std::vector<std::string>& Modules()
{
    static std::vector<std::string> modules;
    return modules;
}

struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

std::map<const char*, NativeBindingFunction, NameLess>& Bindings()
{
    static std::map<const char*, NativeBindingFunction, NameLess> bindings;
    return bindings;
}

// The plug-in functions that exist in this build, in binding order. The managed side finds them by their
// exported names; the table is what the runtime's static symbol table holds on the phone.
const std::vector<NativeBinding>& PluginFunctions()
{
    static const std::vector<NativeBinding> functions;
    return functions;
}
} // namespace

void RegisterManagedModules()
{
    GyroscopeRequested = 1;
    // Ahead-of-time-only operation needs full-AOT class libraries; the assemblies run under the JIT here.
    SetScriptDirectCallsEnabled(false);
    static const char* const kModules[] = {"Assembly-CSharp-firstpass",
                                           "Assembly-CSharp",
                                           "Kobrix.Localisation.Types",
                                           "Sonority.Core",
                                           "System.Core",
                                           "System.Xml",
                                           "System",
                                           "VantleEngine",
                                           "mscorlib"};
    Modules().assign(std::begin(kModules), std::end(kModules));
    for (const NativeBinding& binding : PluginFunctions())
        Bindings()[binding.name] = binding.function;
}

const std::vector<std::string>& GetRegisteredManagedModules()
{
    return Modules();
}

NativeBindingFunction LookupNativeBinding(const char* name)
{
    if (!name)
        return nullptr;
    auto it = Bindings().find(name);
    return it == Bindings().end() ? nullptr : it->second;
}

size_t GetNativeBindingCount()
{
    return Bindings().size();
}

int ShellMain(int argc, char** argv)
{
    RegisterManagedModules();
    PrintConsole("-> registered mono modules %p\n", (const void*)kConstantDataMarker);
    RegisterAppControllerClass();
    return DeviceApplicationMain(argc, argv, nullptr, "AppController");
}
