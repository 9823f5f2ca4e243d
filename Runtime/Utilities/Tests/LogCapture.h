/*
 * Redirects the console to a temporary file and records logged messages, so that a test can ask
 * what was logged. Construction installs the stream and callback, and destruction removes them.
 * The messages live in one static vector shared by all instances, so two captures must not
 * overlap.
 */
#pragma once

#include "Runtime/Utilities/LogAssert.h"
#include <cstdio>
#include <string>
#include <vector>

// Collects logged messages (and keeps the console quiet) for the lifetime of the object.
class ScopedLogCapture
{
public:
    ScopedLogCapture()
    {
        m_Console = std::tmpfile();
        SetConsoleStream(m_Console);
        Messages().clear();
        SetLogCallback(&ScopedLogCapture::Callback, true);
    }
    ~ScopedLogCapture()
    {
        // Both hooks are removed before the file is closed, since logging could otherwise still
        // write to it.
        SetLogCallback(nullptr, true);
        SetConsoleStream(nullptr);
        if (m_Console)
            std::fclose(m_Console);
    }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    // A static inside the function lets the header be included in several sources without a
    // separate definition.
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    size_t Count() const { return Messages().size(); }
    bool Contains(const std::string& text) const { return CountContaining(text) != 0; }
    // Counts messages, not occurrences: "a" in the single message "aa" gives 1. An empty text
    // matches every message.
    size_t CountContaining(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& m : Messages())
            n += m.find(text) != std::string::npos;
        return n;
    }
    void Clear() { Messages().clear(); }
    // What reached the console while capturing.
    std::string Console()
    {
        if (!m_Console)
            return std::string();
        std::fflush(m_Console);
        // ftell returns -1 on failure, which becomes an empty text below.
        long size = std::ftell(m_Console);
        std::string text(size_t(size > 0 ? size : 0), '\0');
        std::rewind(m_Console);
        text.resize(std::fread(text.data(), 1, text.size(), m_Console));
        return text;
    }

private:
    static void Callback(const std::string& message, const std::string&, LogType)
    {
        Messages().push_back(message);
    }
    // Null when no temporary file could be created; Console() then returns an empty string.
    FILE* m_Console;
};
