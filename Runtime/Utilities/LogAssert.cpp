#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/LogListener.h"
#include "Runtime/Threads/Thread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
// The callback and its all-threads flag: the flag is stored before the pointer is published.
std::atomic<LogCallback*> gLogCallback{nullptr};
std::atomic<bool> gLogCallbackAllThreads{false};
std::atomic<LogPreprocessCallback*> gPreprocessCallback{nullptr};
std::atomic<FILE*> gConsoleStream{nullptr};

std::vector<LogListener*>* gLogListeners = nullptr;
std::mutex gLogListenersMutex;

thread_local bool tReentered = false;

FILE* ConsoleStream()
{
    FILE* f = gConsoleStream.load(std::memory_order_acquire);
    return f ? f : stdout;
}

void NotifyListeners(LogType type, const char* format, ...)
{
    std::lock_guard<std::mutex> lock(gLogListenersMutex);
    if (!gLogListeners)
        return;
    for (LogListener* listener : *gLogListeners)
    {
        va_list args;
        va_start(args, format);
        listener(type, format, args);
        va_end(args);
    }
}

typedef void ConsolePrinter(const char* format, ...);

ConsolePrinter* PrinterForMode(unsigned mode)
{
    if (mode & 0x404)
        return PrintConsoleLog;
    if (mode & 0x280)
        return PrintConsoleWarning;
    if (mode & 0x2)
        return PrintConsoleAssert;
    return PrintConsoleError;
}
} // namespace

void SetConsoleStream(FILE* stream)
{
    gConsoleStream.store(stream, std::memory_order_release);
}

FILE* GetConsoleStream()
{
    return ConsoleStream();
}

LogType LogTypeFromMode(unsigned mode)
{
    if (mode & 0x20000)
        return LogType_Exception;
    if (mode & 0x2951)
        return LogType_Error;
    if (mode & 0x2)
        return LogType_Assert;
    if (mode & 0x1280)
        return LogType_Warning;
    return LogType_Log;
}

void SetLogCallback(LogCallback* callback, bool allThreads)
{
    gLogCallbackAllThreads.store(allThreads, std::memory_order_relaxed);
    gLogCallback.store(callback, std::memory_order_release);
}

void SetLogPreprocessCallback(LogPreprocessCallback* hook)
{
    gPreprocessCallback.store(hook, std::memory_order_release);
}

void AddLogListener(LogListener* listener)
{
    std::lock_guard<std::mutex> lock(gLogListenersMutex);
    if (!gLogListeners)
        gLogListeners = new std::vector<LogListener*>;
    if (listener && std::find(gLogListeners->begin(), gLogListeners->end(), listener) == gLogListeners->end())
        gLogListeners->push_back(listener);
}

void CleanupLogListeners()
{
    std::lock_guard<std::mutex> lock(gLogListenersMutex);
    delete gLogListeners;
    gLogListeners = nullptr;
}

void LogMessage(const char* message, int errorNumber, const char* file, int line, unsigned mode,
                int instanceID, int identifier)
{
    std::string stackTrace, consoleDetail;
    std::string fileName = file ? file : "";
    if (LogPreprocessCallback* hook = gPreprocessCallback.load(std::memory_order_acquire))
        hook(message, stackTrace, consoleDetail, errorNumber, fileName, line, mode, instanceID);
    PrintLogMessage(message, stackTrace.c_str(), consoleDetail.c_str(), errorNumber, fileName.c_str(), line,
                    mode, instanceID, identifier);
}

void LogMessageString(const std::string& message, int errorNumber, const char* file, int line, unsigned mode,
                      int instanceID, int identifier)
{
    LogMessage(message.c_str(), errorNumber, file, line, mode, instanceID, identifier);
}

void PrintLogMessage(const char* message, const char* stackTrace, const char* consoleDetail, int errorNumber,
                     const char* file, int line, unsigned mode, int instanceID, int identifier)
{
    (void)instanceID;
    (void)identifier;
    if (tReentered)
        return;
    if (!message)
        message = "";
    if (!file)
        file = "";
    LogType type = LogTypeFromMode(mode);
    tReentered = true;

    if (LogCallback* callback = gLogCallback.load(std::memory_order_acquire))
    {
        if (gLogCallbackAllThreads.load(std::memory_order_relaxed) || CurrentThreadIsMainThread())
            callback(std::string(message), std::string(stackTrace ? stackTrace : ""), type);
    }

    std::string text = message;
    if (consoleDetail)
    {
        text += '\n';
        text += consoleDetail;
    }

    if (errorNumber != 0)
        NotifyListeners(type, "%s (Error: %d)\n\n", message, errorNumber);
    else
        NotifyListeners(type, "%s\n\n", message);

    ConsolePrinter* print = PrinterForMode(mode);
    bool multiLine = text.find('\n') != std::string::npos;
    if (errorNumber != 0)
        print(multiLine ? "%s \n(Error: %li Filename: %s Line: %li)\n\n"
                        : "%s (Error: %li Filename: %s Line: %li)\n",
              text.c_str(), (long)errorNumber, file, (long)line);
    else
        print(multiLine ? "%s \n(Filename: %s Line: %li)\n\n" : "%s (Filename: %s Line: %li)\n", text.c_str(),
              file, (long)line);

    tReentered = false;
}

void PrintConsoleAtLevel(int level, const char* format, va_list args)
{
    (void)level;
    FILE* stream = ConsoleStream();
    vfprintf(stream, format, args);
    fflush(stream);
}

#define DEFINE_CONSOLE_PRINTER(name, level)                                                                  \
    void name(const char* format, ...)                                                                       \
    {                                                                                                        \
        va_list args;                                                                                        \
        va_start(args, format);                                                                              \
        PrintConsoleAtLevel(level, format, args);                                                            \
        va_end(args);                                                                                        \
    }

DEFINE_CONSOLE_PRINTER(PrintConsoleError, 0)
DEFINE_CONSOLE_PRINTER(PrintConsoleAssert, 1)
DEFINE_CONSOLE_PRINTER(PrintConsoleWarning, 2)
DEFINE_CONSOLE_PRINTER(PrintConsoleLog, 3)
DEFINE_CONSOLE_PRINTER(PrintConsole, 5)

void PrintConsoleLines(const char* text)
{
    if (!text)
        return;
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    const char* p = text;
    while (isBreak(*p))
        ++p;
    while (*p)
    {
        const char* end = p;
        while (*end && !isBreak(*end))
            ++end;
        PrintConsole("%s\n", std::string(p, end).c_str());
        p = end;
        while (isBreak(*p))
            ++p;
    }
}

std::string FormatStringV(const char* format, va_list args)
{
    char buffer[10240];
    int n = vsnprintf(buffer, sizeof(buffer), format, args);
    if (n < 0)
        return std::string();
    return std::string(buffer);
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatStringV(format, args);
    va_end(args);
    return result;
}
