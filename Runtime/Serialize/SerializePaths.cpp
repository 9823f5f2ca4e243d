/*
 * Forwards path questions to the engine's file utilities; ResolveNameFromFile supplies the folder
 * from GetRelativePathRoot, and its result reports success.
 */
#include "Runtime/Serialize/SerializePaths.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PathNameUtility.h"

std::string MakeAbsoluteSerializedPath(const std::string& path)
{
    return MakeAbsolutePath(path);
}

bool SerializedFileExists(const std::string& path)
{
    return IsFileCreated(path);
}

bool ResolveNameFromFile(const std::string& name, std::string& path)
{
    return AppendPlainPathName(GetRelativePathRoot(), name, path);
}
