/*
 * Checks the logging functions by sending the console stream to a temporary file and collecting
 * callback messages in a static vector. A test creates a capture, installs a callback or hook if
 * it needs one, logs, and compares the exact text. The stream and the callback are global to the
 * process, so the capture's destructor resets them for the next test. Covered are the printed
 * forms, the mode bits, worker threads, nested logging and the preprocess hook.
 */
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Captures what reaches the console and the log callback.
class LogCapture
{
public:
    LogCapture()
    {
        m_File = tmpfile();
        SetConsoleStream(m_File);
        // The vector outlives the object, so messages of an earlier test would otherwise be
        // counted here.
        s_Messages.clear();
    }
    ~LogCapture()
    {
        // The stream and callback are reset before the file is closed, so later logging can't
        // write to a closed file.
        SetConsoleStream(nullptr);
        SetLogCallback(nullptr, false);
        fclose(m_File);
    }
    std::string Console()
    {
        // After the flush the file position equals the number of bytes written, which gives the
        // size to read. Reading that many bytes from the start leaves the position at the end
        // again.
        fflush(m_File);
        long size = ftell(m_File);
        std::string text(size, '\0');
        rewind(m_File);
        size_t got = fread(text.data(), 1, size, m_File);
        text.resize(got);
        return text;
    }

    struct Message
    {
        std::string text;
        LogType type;
    };
    // Static because the callback is a plain function without an object to store into.
    static inline std::vector<Message> s_Messages;
    static void Callback(const std::string& message, const std::string&, LogType type)
    {
        s_Messages.push_back({message, type});
    }

private:
    FILE* m_File;
};

TEST(Logging, PrintsTwoLineFormWithLocationAndHandsTypeToCallback)
{
    LogCapture capture;
    SetLogCallback(LogCapture::Callback, false);
    LogMessage("X", 0, "Runtime/Misc/Player.cpp", 12, kLogModeError);
    LogMessage("Y", 5, "F", 7, kLogModeError);
    EXPECT_EQ(capture.Console(), "X\n \n(Filename: Runtime/Misc/Player.cpp Line: 12)\n\n"
                                 "Y\n \n(Error: 5 Filename: F Line: 7)\n\n");
    ASSERT_EQ(LogCapture::s_Messages.size(), 2u);
    EXPECT_EQ(LogCapture::s_Messages[0].text, "X");
    EXPECT_EQ(LogCapture::s_Messages[0].type, LogType_Error);
}

TEST(Logging, OneLineFormOnlyWithoutConsoleDetailAndLineFeed)
{
    LogCapture capture;
    // With both trailing arguments 0 the location follows on the same line, unless the message
    // itself holds a line feed, as "two\nlines" does. An error number such as 9 is added inside
    // the parentheses and doesn't change the form.
    PrintLogMessage("plain", "", nullptr, 0, "F", 3, kLogModeLog, 0, 0);
    PrintLogMessage("two\nlines", "", nullptr, 0, "F", 4, kLogModeLog, 0, 0);
    PrintLogMessage("err", "", nullptr, 9, "F", 5, kLogModeLog, 0, 0);
    EXPECT_EQ(capture.Console(), "plain (Filename: F Line: 3)\n"
                                 "two\nlines \n(Filename: F Line: 4)\n\n"
                                 "err (Error: 9 Filename: F Line: 5)\n");
}

TEST(Logging, ModeClassification)
{
    struct Case
    {
        // Several bits can be set at once, so precedence matters: 0x4100 and 0x20104 share bit
        // 0x100, yet the first is an error and the second an exception. Mode 0 falls through to a
        // plain log.
        unsigned mode;
        LogType type;
    } cases[] = {{0x20104, LogType_Exception}, {0x804, LogType_Error},
                 {0x4200, LogType_Warning},    {0, LogType_Log},
                 {1, LogType_Error},           {2, LogType_Assert},
                 {0x200, LogType_Warning},     {0x4400, LogType_Log},
                 {0x4100, LogType_Error},      {0x8011, LogType_Error},
                 {0x44, LogType_Error},        {0x1000, LogType_Warning}};
    for (const Case& c : cases)
        EXPECT_EQ(LogTypeFromMode(c.mode), c.type) << std::hex << c.mode;
}

TEST(Logging, WorkerThreadsReachCallbackOnlyWhenAllThreadsIsSet)
{
    LogCapture capture;
    for (bool allThreads : {false, true})
    {
        LogCapture::s_Messages.clear();
        SetLogCallback(LogCapture::Callback, allThreads);
        Thread worker;
        worker.Run(
            [](void*) -> void*
            {
                LogMessage("from worker", 0, "F", 1, kLogModeWarning);
                return nullptr;
            },
            nullptr);
        // The vector has no lock, so the worker has to be finished before its size is read.
        worker.WaitForExit(false);
        EXPECT_EQ(LogCapture::s_Messages.size(), allThreads ? 1u : 0u);
    }
    std::string console = capture.Console();
    // The first and last position differ only if the text occurs more than once, so the console
    // got the message in the round without a callback too.
    EXPECT_NE(console.find("from worker"), console.rfind("from worker")) << "printed both times";
}

TEST(Logging, LoggingInsideCallbackIsDropped)
{
    LogCapture capture;
    // The callback logs again from inside itself. The nested message has to be dropped before it
    // reaches the console, or this would recurse without end.
    SetLogCallback([](const std::string&, const std::string&, LogType)
                   { LogMessage("nested", 0, "F", 1, kLogModeError); },
                   false);
    LogMessage("outer", 0, "F", 2, kLogModeError);
    std::string console = capture.Console();
    EXPECT_EQ(console.find("nested"), std::string::npos);
    EXPECT_NE(console.find("outer"), std::string::npos);
}

TEST(Logging, PreprocessHookReplacesLocationAndFillsDetail)
{
    LogCapture capture;
    SetLogPreprocessCallback(
        [](const char*, std::string& stack, std::string& detail, int, std::string& file, int& line, unsigned,
           int)
        {
            // The stack text doesn't show up in the console output below; the detail does, on the
            // line after the message.
            stack = "trace";
            detail = "at Script.cs:9";
            file = "Script.cs";
            line = 9;
        });
    LogMessage("boom", 0, "F", 1, kLogModeScriptError);
    // The capture doesn't reset this hook, so it is removed here before other tests log.
    SetLogPreprocessCallback(nullptr);
    EXPECT_EQ(capture.Console(), "boom\nat Script.cs:9 \n(Filename: Script.cs Line: 9)\n\n");
}

TEST(Logging, PrintConsoleLinesSkipsEmptyLines)
{
    LogCapture capture;
    // Carriage returns and line feeds both end a line, and the last line gets a line feed even
    // though the input has none.
    PrintConsoleLines("\r\na\r\n\nb");
    EXPECT_EQ(capture.Console(), "a\nb\n");
}

TEST(Logging, FormatStringCutsAt10239Characters)
{
    std::string longText(20000, 'q');
    std::string formatted = FormatString("%s", longText.c_str());
    EXPECT_EQ(formatted.size(), 10239u);
    EXPECT_EQ(FormatString("%d-%s", 42, "x"), "42-x");
}
} // namespace
