/*
 * Copies the app's sandbox folder, and the keychain file if there is one, into a named folder, on
 * an input script's command. The command checks the name and queues the work; the copy then runs
 * on the main thread. Pending durable writes are finished first, and a copy step that reports an
 * error removes the target again, so no partial copy is taken for a full one.
 */
#include "Classes/SandboxKeep.h"
#include "Classes/FrameCapture.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/Keychain.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace
{
const char* const kSandboxKeepSource = "Classes/SandboxKeep";

void LogKeepError(const std::string& text)
{
    LogMessage(text.c_str(), 0, kSandboxKeepSource, __LINE__, kLogModeError);
}
} // namespace

bool KeepSandboxInto(const std::string& folder)
{
    namespace fs = std::filesystem;
    // The copy holds every write made so far.
    FinishDurableWrites();
    std::error_code code;
    const fs::path sandbox = GetSandboxRoot();
    const fs::path target = folder;
    // A copy kept earlier under the same name is replaced, not merged with the new one. A folder
    // that does not exist yet is no error here.
    fs::remove_all(target, code);
    fs::create_directories(target, code);
    if (code)
    {
        LogKeepError("keep-sandbox: cannot make '" + target.string() + "': " + code.message());
        return false;
    }
    fs::copy(sandbox, target / "Sandbox", fs::copy_options::recursive, code);
    // The copy alone would also accept a plain file at the sandbox path, so the folder test is
    // needed; that case is reported as "no sandbox".
    if (code || !fs::is_directory(sandbox))
    {
        LogKeepError("keep-sandbox: cannot copy the sandbox to '" + target.string() + "': " +
                     (code ? code.message() : std::string("no sandbox")));
        fs::remove_all(target, code);
        return false;
    }
    const fs::path keychain = GetKeychainPath();
    // The keychain is optional: without its file the copy still counts as complete.
    if (fs::exists(keychain, code))
    {
        fs::copy_file(keychain, target / "Keychain", code);
        if (code)
        {
            LogKeepError("keep-sandbox: cannot copy the keychain to '" + target.string() + "': " + code.message());
            fs::remove_all(target, code);
            return false;
        }
    }
    return true;
}

void RegisterSandboxKeepCommand()
{
    // The script runs on the thread that counts frames; the copy is made on the main thread.
    RegisterInputScriptCommand("keep-sandbox",
                               [](const std::string& name)
                               {
                                   // The name becomes a single folder below "Kept", so it must not
                                   // contain a path separator or start with a dot.
                                   if (!IsPlainCaptureName(name))
                                   {
                                       LogKeepError("keep-sandbox: the name '" + name +
                                                    "' is refused: letters, digits, '-', '_' and '.', not "
                                                    "starting with '.'");
                                       return false;
                                   }
                                   // The name is captured by value because the command returns
                                   // without waiting for the copy.
                                   RunLoop::Main().PerformOnMainThread(
                                       [name]
                                       {
                                           // "Kept" lies beside the sandbox, not in it, so earlier
                                           // copies are not copied again: with a root of
                                           // /data/app/Sandbox, the name "one" gives
                                           // /data/app/Kept/one.
                                           const std::filesystem::path kept =
                                               std::filesystem::path(GetSandboxRoot()).parent_path() / "Kept" /
                                               name;
                                           if (KeepSandboxInto(kept.string()))
                                               PrintConsole("-> kept the sandbox as %s\n", name.c_str());
                                       },
                                       false);
                                   // True means the name was accepted and the copy queued. A copy
                                   // that fails later shows only in the log.
                                   return true;
                               });
}
