#pragma once

#include <set>
#include <string>

// One message of shader parsing or construction.
struct ShaderError
{
    std::string message;
    std::string file;
    int line = 0;
    bool warning = false;
    bool persistent = false;

    bool operator<(const ShaderError& o) const
    {
        if (line != o.line)
            return line < o.line;
        return message < o.message;
    }
};

// The error list of a shader: ordered by line, then message; duplicates are dropped.
class ShaderErrors
{
public:
    typedef std::set<ShaderError> ErrorSet;

    void Add(const std::string& message, int line, bool warning, bool persistent = false);
    bool HasErrors() const;
    bool HasErrorsOrWarnings() const { return !m_Errors.empty(); }
    void RemoveNonPersistent();
    void Clear() { m_Errors.clear(); }

    const ErrorSet& GetErrors() const { return m_Errors; }
    size_t size() const { return m_Errors.size(); }
    bool empty() const { return m_Errors.empty(); }

private:
    ErrorSet m_Errors;
};
