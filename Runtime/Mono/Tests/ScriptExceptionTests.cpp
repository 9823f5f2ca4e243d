// Managed exceptions as log entries, and constructors run without arguments, over the test classes of
// ScriptHostFixtures.cs.
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/Utilities/LogAssert.h"
#include <fstream>
#include <gtest/gtest.h>

namespace
{
// What reached the log core directly (the script host reports exceptions that way).
struct PrintedEntry
{
    // Holds copies of the strings, because the pointers given to the log function need not outlive
    // the call.
    std::string message, stackTrace, rawStackTrace, file;
    int errorNumber, line;
    unsigned mode;
    int instanceID;
};

// One list shared by the wrapper, which appends, and the tests, which clear it before the call
// they look at. Without the clear, entries of earlier calls would be counted too.
std::vector<PrintedEntry>& Printed()
{
    static std::vector<PrintedEntry> entries;
    return entries;
}
} // namespace

// The test executable is linked with PrintLogMessage wrapped; LogMessage's own call is not affected.
extern "C" void __real__Z15PrintLogMessagePKcS0_S0_iS0_ijii(const char*, const char*, const char*, int,
                                                            const char*, int, unsigned, int, int);
// With the linker's wrap option, calls to the function from other object files arrive here, and
// the __real_ name reaches the actual function. Both names contain the mangled parameter list, so
// changing the signature of PrintLogMessage means changing them as well.
extern "C" void __wrap__Z15PrintLogMessagePKcS0_S0_iS0_ijii(const char* message, const char* stackTrace,
                                                            const char* consoleDetail, int errorNumber,
                                                            const char* file, int line, unsigned mode,
                                                            int instanceID, int identifier)
{
    // Null strings are recorded as empty, since a std::string must not be built from a null
    // pointer. The console detail is kept as rawStackTrace, and the initializers follow the member
    // order of PrintedEntry, not the parameter order.
    Printed().push_back(PrintedEntry{message ? message : "", stackTrace ? stackTrace : "",
                                     consoleDetail ? consoleDetail : "", file ? file : "", errorNumber, line,
                                     mode, instanceID});
    // Passes on the original pointers, nulls included, so logging goes on as it would without the
    // wrapper.
    __real__Z15PrintLogMessagePKcS0_S0_iS0_ijii(message, stackTrace, consoleDetail, errorNumber, file, line,
                                                mode, instanceID, identifier);
}

namespace
{
// Allocates an instance without running a constructor: its fields are still zero, and construction
// is left to the caller. Returns null when the assembly or the class cannot be found.
MonoObject* NewFixture(const char* className)
{
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), VANTLE_TEST_FIXTURES);
    if (assembly == nullptr)
        return nullptr;
    MonoClass* klass =
        mono_class_from_name(mono_assembly_get_image(assembly), "ScriptHostFixtures", className);
    return klass ? mono_object_new(mono_domain_get(), klass) : nullptr;
}

// The named field has to exist and be a 32-bit integer, because the runtime copies its value
// straight into the local variable.
int IntField(MonoObject* object, const char* name)
{
    int value = -1;
    mono_field_get_value(object, mono_class_get_field_from_name(mono_object_get_class(object), name), &value);
    return value;
}

// The line of the fixture source that holds the marker.
int FixtureLine(const char* marker)
{
    // Lines are counted from 1, the first match wins, and -1 means the marker was not found.
    // Looking the line up lets the fixture source be edited without changing the tests.
    std::ifstream source(VANTLE_TEST_FIXTURES_SOURCE);
    std::string text;
    for (int line = 1; std::getline(source, text); ++line)
        if (text.find(marker) != std::string::npos)
            return line;
    return -1;
}

// Runs a constructor that throws and hands the exception back instead of logging it. The result is
// null if nothing was thrown, which callers assert against.
MonoObject* RefusedConstruction()
{
    MonoObject* exception = nullptr;
    RunDefaultConstructor(NewFixture("Refusing"), &exception);
    return exception;
}

const char* const kRefused = "InvalidOperationException: refused";
} // namespace

TEST(ScriptExceptions, OneExceptionEntryWithContextPrefixAndTheScriptsLine)
{
    MonoObject* exception = RefusedConstruction();
    ASSERT_NE(exception, nullptr);
    const std::string frame = std::string("(at ") + VANTLE_TEST_FIXTURES_SOURCE + ":" +
                              std::to_string(FixtureLine("RefusingLine")) + ")";
    struct Case
    {
        int context;
        std::string prefix;
    };
    // The first case must give the message "Racer: InvalidOperationException: refused" with
    // instance ID 1234, the second the bare message with ID 0.
    const Case cases[] = {{1234, "Racer: "}, {0, ""}};
    for (const Case& c : cases)
    {
        Printed().clear();
        LogScriptException(exception, c.context, c.prefix);
        ASSERT_EQ(Printed().size(), 1u) << c.context;
        const PrintedEntry& entry = Printed()[0];
        EXPECT_EQ(entry.message, c.prefix + kRefused);
        EXPECT_EQ(entry.mode, unsigned(kLogModeScriptException));
        EXPECT_EQ(entry.instanceID, c.context);
        EXPECT_EQ(entry.errorNumber, 0);
        EXPECT_EQ(entry.file, VANTLE_TEST_FIXTURES_SOURCE);
        EXPECT_EQ(entry.line, FixtureLine("RefusingLine"));
        EXPECT_NE(entry.stackTrace.find(frame), std::string::npos) << entry.stackTrace;
        EXPECT_NE(entry.rawStackTrace.find("ScriptHostFixtures.Refusing..ctor"), std::string::npos)
            << entry.rawStackTrace;
    }
}

TEST(ScriptExceptions, AFailedExtractionLogsOneErrorAndNoEntry)
{
    // The extractor refuses anything that is not an exception.
    MonoObject* notAnException = reinterpret_cast<MonoObject*>(CreateManagedString("not an exception"));
    TakeCapturedLog();
    Printed().clear();
    LogScriptException(notAnException, 77, "Prefix: ");
    const std::vector<CapturedLog> log = TakeCapturedLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, "Couldn't extract exception string from exception (another exception of class "
                              "'ArgumentException' was thrown while processing the stack trace)");
    EXPECT_EQ(log[0].mode, unsigned(kLogModeError));
    EXPECT_EQ(log[0].file, "Runtime/Mono/MonoUtility");
    // The context 77 passed above does not reach this error, which carries no instance ID.
    EXPECT_EQ(log[0].instanceID, 0);
    EXPECT_TRUE(Printed().empty());
}

TEST(ManagedValues, DefaultConstructorOfTheClassItself)
{
    MonoObject* counted = NewFixture("Counted");
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(IntField(counted, "value"), 0); // not constructed yet
    // Starts from a non-null value that must not be dereferenced. It shows that
    // RunDefaultConstructor writes null itself when nothing is thrown, rather than leaving the
    // variable alone.
    MonoObject* exception = reinterpret_cast<MonoObject*>(1);
    RunDefaultConstructor(counted, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(IntField(counted, "value"), 42);

    // Only the base class declares one: nothing runs.
    MonoObject* derived = NewFixture("OnlyWithArguments");
    ASSERT_NE(derived, nullptr);
    exception = reinterpret_cast<MonoObject*>(1);
    RunDefaultConstructor(derived, &exception);
    EXPECT_EQ(exception, nullptr);
    // The value is still zero, so the base class constructor was not run in place of the missing
    // one.
    EXPECT_EQ(IntField(derived, "baseValue"), 0);

    MonoObject* refused = RefusedConstruction();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(GetClassName(mono_object_get_class(refused)), "InvalidOperationException");

    // The logged form reports the exception without a context.
    Printed().clear();
    RunDefaultConstructorLogged(NewFixture("Refusing"));
    ASSERT_EQ(Printed().size(), 1u);
    EXPECT_EQ(Printed()[0].message, kRefused);
    EXPECT_EQ(Printed()[0].mode, unsigned(kLogModeScriptException));
    EXPECT_EQ(Printed()[0].instanceID, 0);
}
