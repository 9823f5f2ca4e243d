/*
 * Builds one line from the file, those of object, component and field that are set, and the
 * message; with none set it reads "file: message".
 */
#include "Tools/ContentBuilder/ContentError.h"

std::string ContentError::Format() const
{
    std::string text = file;
    std::string where;
    if (!object.empty())
        where += "object '" + object + "'";
    if (!component.empty())
        where += (where.empty() ? "" : ", ") + std::string("component '") + component + "'";
    if (!field.empty())
        where += (where.empty() ? "" : ", ") + std::string("field '") + field + "'";
    if (!where.empty())
        text += ": " + where;
    return text + ": " + message;
}
