#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Mono/MonoAnimationHost.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
MonoManager* gHostManager = nullptr;
void (*gExtraClasses)() = nullptr;
} // namespace

void RegisterScriptHostClasses()
{
    RegisterClass_TextAsset();
    RegisterClass_MonoScript();
    RegisterClass_MonoManager();
    RegisterClass_MonoBehaviour();
}

std::vector<std::string> GetDefaultScriptAssemblyNames()
{
    // Entry 1 is the editor's slot and never loads in a player.
    return {"VantleEngine.dll",
            "VantleEditor.dll",
            "Kobrix.Localisation.Types.dll",
            "Sonority.Core.dll",
            "Assembly-CSharp-firstpass.dll",
            "Assembly-CSharp.dll"};
}

bool StartScriptingHost(const std::string& dataFolder, const std::vector<std::string>& assemblyNames,
                        void (*extraClasses)())
{
    gExtraClasses = extraClasses;
    InitializeClassesWithoutEngine(
        []
        {
            RegisterScriptHostClasses();
            RegisterAnimationClasses();
            if (gExtraClasses != nullptr)
                gExtraClasses();
        });
    InstallMonoAnimationHost();
    return StartScriptingRuntime(dataFolder, assemblyNames);
}

bool StartScriptingRuntime(const std::string& dataFolder, const std::vector<std::string>& assemblyNames)
{
    SetRelativePathRoot(dataFolder);
    const std::string managed = AppendPathName(dataFolder, "Managed");
    if (!InitializeScriptingRuntime({managed}, managed))
    {
        PrintConsole("   mono intialization failed\n");
        return false;
    }
    gHostManager = Object::Produce<MonoManager>();
    if (gHostManager == nullptr)
        return false;
    gHostManager->SetAssemblyNames(assemblyNames);
    return gHostManager->ReloadAssembly(gHostManager->GetAvailableAssemblyMask()) !=
           MonoManager::kReloadEngineAssemblyMissing;
}

void StopScriptingHost()
{
    CleanupScriptingRuntime();
}
