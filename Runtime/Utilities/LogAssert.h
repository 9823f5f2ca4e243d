/*
 * Declares the logging interface: entry points that take a message with its source position and
 * mode bits, hooks that can observe or adjust it, and printf-style console and formatting helpers.
 * The macros at the end are the usual way in; they add the caller's file and line, pass 0 as the
 * error number and choose a single mode flag. A message then goes to one of the LogMessage
 * overloads, of which the std::string one only forwards to LogMessageString. Severity exists in
 * two forms: mode bits on the way in and a LogType for the log callback, with LogTypeFromMode
 * translating between them.
 */
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

// Log types as scripts see them.
enum LogType
{
    // The values are spelled out because scripts see these numbers; a new type needs a new number,
    // not a place in the middle.
    LogType_Error = 0,
    LogType_Assert = 1,
    LogType_Warning = 2,
    LogType_Log = 3,
    LogType_Exception = 4,
};

// Mode flags of LogMessage. Bits not tested here travel unchanged to the hooks.
enum LogMessageMode : unsigned
{
    kLogModeError = 0x1,
    kLogModeAssert = 0x2,
    kLogModeLog = 0x4,
    kLogModeFatal = 0x10,
    kLogModeWarning = 0x200,
    // Combined masks contain the basic flags: 0x8011 is 0x8000 + 0x10 + 0x1, so a test for
    // kLogModeFatal or kLogModeError matches it too. Test single bits with &, not whole values
    // with ==.
    kLogModeSerious = 0x8011,          // class registration, memory, physics start-up, file-cache bounds
    kLogModeShaderError = 0x11,        // shader program errors of the GLES 2 device
    // 0x44 is 0x40 + 0x4, so it carries the kLogModeLog bit and not the kLogModeError bit.
    kLogModeAssemblyLoadError = 0x44,  // script assembly load failures
    kLogModeScriptMethodError = 0x804, // script message-method errors
    kLogModeScriptLog = 0x4400,
    // Of the three 0x4000 script modes, this one shares a basic flag: 0x4200 contains
    // kLogModeWarning (0x200).
    kLogModeScriptWarning = 0x4200,
    kLogModeScriptError = 0x4100,
    // 0x20104 shares 0x100 with kLogModeScriptError and 0x4 with kLogModeLog.
    kLogModeScriptException = 0x20104,
};

typedef void LogCallback(const std::string& message, const std::string& stackTrace, LogType type);
// The hook may rewrite the stack trace, console detail, file and line, which arrive as non-const
// references; message, mode and instance are input only.
typedef void LogPreprocessCallback(const char* message, std::string& stackTrace, std::string& consoleDetail,
                                   int errorNumber, std::string& file, int& line, unsigned mode,
                                   int instanceID);

void LogMessage(const char* message, int errorNumber, const char* file, int line, unsigned mode,
                int instanceID = 0, int identifier = 0);
void LogMessageString(const std::string& message, int errorNumber, const char* file, int line, unsigned mode,
                      int instanceID = 0, int identifier = 0);
// A string literal still picks the const char* overload, since array-to-pointer conversion ranks
// above building a std::string.
inline void LogMessage(const std::string& message, int errorNumber, const char* file, int line, unsigned mode,
                       int instanceID = 0, int identifier = 0)
{
    // The differently named target matters: calling LogMessage with a std::string here would
    // select this same overload and recurse.
    LogMessageString(message, errorNumber, file, line, mode, instanceID, identifier);
}
void PrintLogMessage(const char* message, const char* stackTrace, const char* consoleDetail, int errorNumber,
                     const char* file, int line, unsigned mode, int instanceID, int identifier);

LogType LogTypeFromMode(unsigned mode);
void SetLogCallback(LogCallback* callback, bool allThreads);
void SetLogPreprocessCallback(LogPreprocessCallback* hook);
void CleanupLogListeners();

// Console printers; the level does not change the output.
void PrintConsoleAtLevel(int level, const char* format, va_list args);
// The attribute makes the compiler check the arguments from position 2 on against the format in
// position 1. Text that may contain '%' belongs in an argument for "%s", not in the format.
void PrintConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleLines(const char* text);

// Where the console output goes (standard output unless a test redirects it).
void SetConsoleStream(FILE* stream);
FILE* GetConsoleStream();

// printf-style formatting into a new string, cut at 10239 characters.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// As with any function taking a va_list, the caller must not read args again afterwards without
// having made a va_copy first.
std::string FormatStringV(const char* format, va_list args);

// The common calls. Paths in log lines are relative to the source root.
#define ErrorString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogModeError)
// msg may be a literal or a std::string; overload resolution on LogMessage sorts it out.
#define ErrorStringObject(msg, instanceID)                                                                   \
    LogMessage((msg), 0, __FILE__, __LINE__, kLogModeError, (instanceID))
#define WarningString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogModeWarning)
#define WarningStringObject(msg, instanceID)                                                                 \
    LogMessage((msg), 0, __FILE__, __LINE__, kLogModeWarning, (instanceID))
#define LogString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogModeLog)
#define AssertString(msg) LogMessage((msg), 0, __FILE__, __LINE__, kLogModeAssert)
// Logs when the condition is true, the reverse of Assert. The do/while (0) makes the expansion one
// statement, so it works unbraced before an else. No build switch surrounds it, so cond is
// evaluated once in each build.
#define AssertIf(cond)                                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        if (cond)                                                                                            \
            LogMessage("Assertion failed on expression: '" #cond "'", 0, __FILE__, __LINE__,                 \
                       kLogModeAssert);                                                                      \
    } while (0)
// The logged text shows the negated form: Assert(n > 0) reports '!(n > 0)'.
#define Assert(cond) AssertIf(!(cond))
