#include "External/hueframe/Library/ShaderErrors.h"

void ShaderErrors::Add(const std::string& message, int line, bool warning, bool persistent)
{
    ShaderError e;
    e.message = message;
    e.line = line;
    e.warning = warning;
    e.persistent = persistent;
    m_Errors.insert(e);
}

bool ShaderErrors::HasErrors() const
{
    for (const ShaderError& e : m_Errors)
        if (!e.warning)
            return true;
    return false;
}

void ShaderErrors::RemoveNonPersistent()
{
    for (ErrorSet::iterator it = m_Errors.begin(); it != m_Errors.end();)
    {
        if (!it->persistent)
            it = m_Errors.erase(it);
        else
            ++it;
    }
}
