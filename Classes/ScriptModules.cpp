// The ahead-of-time modules linked into the player (cmake/ScriptsAot.cmake compiles them): the game's
// assemblies and the class libraries they load. Each symbol is the module's data block, named by the
// compiler after its assembly.
#include "Classes/ProcessStart.h"

// C linkage keeps these names unmangled, so that they match the symbols in the compiled modules. A
// module that is declared and used here but not linked in fails at link time.
extern "C"
{
extern void* mono_aot_module_Assembly_CSharp_firstpass_info;
extern void* mono_aot_module_Assembly_CSharp_info;
extern void* mono_aot_module_Kobrix_Localisation_Types_info;
extern void* mono_aot_module_Sonority_Core_info;
extern void* mono_aot_module_System_Core_info;
extern void* mono_aot_module_System_Xml_info;
extern void* mono_aot_module_System_info;
extern void* mono_aot_module_VantleEngine_info;
extern void* mono_aot_module_mscorlib_info;
extern void* mono_aot_module_System_Configuration_info;
extern void* mono_aot_module_Mono_Security_info;
extern void* mono_aot_module_System_Numerics_info;
extern void* mono_aot_module_System_Security_info;
}

// Hands the runtime's start code the table that pairs each assembly name with its module's data.
void InstallStaticScriptModules()
{
    // The names keep the dots and hyphens that the symbols replace with underscores: "System.Core"
    // goes with mono_aot_module_System_Core_info. Being static, the table outlives this call.
    static const StaticScriptModule kModules[] = {
        {"Assembly-CSharp-firstpass", mono_aot_module_Assembly_CSharp_firstpass_info},
        {"Assembly-CSharp", mono_aot_module_Assembly_CSharp_info},
        {"Kobrix.Localisation.Types", mono_aot_module_Kobrix_Localisation_Types_info},
        {"Sonority.Core", mono_aot_module_Sonority_Core_info},
        {"System.Core", mono_aot_module_System_Core_info},
        {"System.Xml", mono_aot_module_System_Xml_info},
        {"System", mono_aot_module_System_info},
        {"VantleEngine", mono_aot_module_VantleEngine_info},
        {"mscorlib", mono_aot_module_mscorlib_info},
        {"System.Configuration", mono_aot_module_System_Configuration_info},
        {"Mono.Security", mono_aot_module_Mono_Security_info},
        {"System.Numerics", mono_aot_module_System_Numerics_info},
        {"System.Security", mono_aot_module_System_Security_info},
    };
    // The count is taken from the array, so a new module needs just its declaration above and its
    // row.
    SetStaticScriptModules(kModules, sizeof(kModules) / sizeof(kModules[0]));
}
