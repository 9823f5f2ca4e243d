/*
 * Base class whose logging and timing hooks do nothing until a derived class overrides them. The
 * two flags are set once by the constructor and only reported; the base hooks do not consult them.
 */
#pragma once

// The library's context: logging and timing services its long-running steps may use.
class dtContext
{
public:
    dtContext(bool logEnabled = true, bool timerEnabled = true)
        : m_logEnabled(logEnabled), m_timerEnabled(timerEnabled)
    {
    }
    virtual ~dtContext() {}

    virtual void ClearLog() {}
    virtual void WriteLog(int category, const char* message)
    {
        (void)category;
        (void)message;
    }
    virtual void ClearTimers() {}
    virtual void StartTimer(int label) { (void)label; }
    virtual void StopTimer(int label) { (void)label; }
    // -1 marks "nothing measured", which a total of 0 could not express.
    virtual int GetAccumulatedTime(int label) const
    {
        (void)label;
        return -1;
    }

    bool IsLogEnabled() const { return m_logEnabled; }
    bool IsTimerEnabled() const { return m_timerEnabled; }

protected:
    bool m_logEnabled;
    bool m_timerEnabled;
};
