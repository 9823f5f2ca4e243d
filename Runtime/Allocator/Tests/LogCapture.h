/*
 * Routes logged messages into one static list shared by every instance, so captures do not nest:
 * constructing a second one empties what the first has gathered.
 */
#pragma once

#include "Runtime/Utilities/LogAssert.h"

#include <string>
#include <vector>

// Collects logged messages (and keeps them off the console) for the lifetime of the object.
class ScopedLogCapture
{
public:
    ScopedLogCapture()
    {
        Messages().clear();
        m_Null = fopen("/dev/null", "w");
        SetConsoleStream(m_Null);
        SetLogCallback(&Collect, true);
    }
    ~ScopedLogCapture()
    {
        SetLogCallback(nullptr, false);
        // Detached before fclose, so that the logger is not left holding a closed stream.
        SetConsoleStream(nullptr);
        fclose(m_Null);
    }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    bool Contains(const std::string& part) const
    {
        for (const std::string& m : Messages())
            if (m.find(part) != std::string::npos)
                return true;
        return false;
    }
    size_t Count() const { return Messages().size(); }

private:
    // Static because the callback is passed no object pointer, which is also why the list is
    // static.
    static void Collect(const std::string& message, const std::string&, LogType)
    {
        Messages().push_back(message);
    }
    FILE* m_Null;
};
