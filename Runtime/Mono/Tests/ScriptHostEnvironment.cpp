/*
 * Starts the scripting host once per test process and records what is logged afterwards so that
 * tests can look for messages. Capture appends each message to a list shared under a mutex, and
 * TakeCapturedLog hands the whole list over and leaves it empty. A test therefore drains the list
 * before the step it examines, then searches the returned copy with HasLogContaining.
 */
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/LogAssert.h"
#include <gtest/gtest.h>
#include <mutex>

// The runtime handles its own faults (null references in managed code arrive as SIGSEGV).
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
std::mutex gLogMutex;
std::vector<CapturedLog> gLog;

void Capture(const char* message, std::string& stackTrace, std::string&, int, std::string& file, int& line,
             unsigned mode, int instanceID)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLog.push_back(CapturedLog{message ? message : "", file, line, mode, instanceID, stackTrace});
}

class ScriptHostEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        SetConsoleStream(stderr);
#ifdef VANTLE_TEST_SCRIPT_ASSEMBLY
        // The engine assembly, the editor's empty slot, then the test's own script assembly.
        ASSERT_TRUE(StartScriptingHost(
            VANTLE_TEST_DATA_DIR, {"VantleEngine.dll", "VantleEditor.dll", VANTLE_TEST_SCRIPT_ASSEMBLY}));
#else
        ASSERT_TRUE(StartScriptingHost(VANTLE_TEST_DATA_DIR, GetDefaultScriptAssemblyNames()));
#endif
        // Installed last, so messages logged while the host starts do not reach the list.
        SetLogPreprocessCallback(Capture);
    }
};

// The initializer runs before main, early enough for gtest to run SetUp ahead of the first test.
// gtest takes ownership of the object, so it is never deleted here.
const ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new ScriptHostEnvironment);
} // namespace

std::vector<CapturedLog> TakeCapturedLog()
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::vector<CapturedLog> out;
    out.swap(gLog);
    return out;
}

bool HasLogContaining(const std::vector<CapturedLog>& log, const std::string& text)
{
    for (const CapturedLog& entry : log)
        if (entry.message.find(text) != std::string::npos)
            return true;
    return false;
}

MonoClass* EngineClass(const char* name)
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(0), "VantleEngine", name);
}
