#include "Runtime/Serialize/SerializePaths.h"
#include <sys/stat.h>

std::string MakeAbsoluteSerializedPath(const std::string& path)
{
    return path;
}

bool SerializedFileExists(const std::string& path)
{
    struct stat info;
    return stat(MakeAbsoluteSerializedPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
