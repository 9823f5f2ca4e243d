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
        SetLogCallback(nullptr, true);
        SetConsoleStream(nullptr);
        if (m_Console)
            std::fclose(m_Console);
    }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    size_t Count() const { return Messages().size(); }
    bool Contains(const std::string& text) const
    {
        for (const std::string& m : Messages())
            if (m.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    static void Callback(const std::string& message, const std::string&, LogType)
    {
        Messages().push_back(message);
    }
    FILE* m_Console;
};
