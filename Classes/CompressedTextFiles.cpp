#include "Classes/CompressedTextFiles.h"
#include "Classes/PluginNatives.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"

bool CompressTextToFile(const std::string& path, const std::string& text)
{
    std::string compressed;
    if (!CompressTextBytes(text, compressed))
    {
        ErrorString("ZLIBCompressTextToFile failed to compress data");
        return false;
    }
    if (path.empty() || !WriteFileAtomically(path, compressed, 0644))
    {
        ErrorString(FormatString("ZLIBCompressTextToFile failed to write file %s", path.c_str()));
        return false;
    }
    return true;
}

std::string DecompressTextFromFile(const std::string& path)
{
    if (path.empty() || !IsFileCreated(path))
    {
        ErrorString(FormatString("ZLIBDecompressTextFromFile file does not exist %s", path.c_str()));
        return std::string();
    }
    std::string compressed;
    if (!ReadTextFile(compressed, path))
    {
        ErrorString(FormatString("ZLIBDecompressTextFromFile error loading file %s", path.c_str()));
        return std::string();
    }
    std::string text;
    if (!DecompressTextBytes(compressed, text))
    {
        ErrorString(
            FormatString("ZLIBDecompressTextFromFile failed to decompress data in file %s", path.c_str()));
        return std::string();
    }
    return text;
}

PLUGIN_NATIVE NativeBool ZLIBCompressTextToFile(const char* path, const char* text)
{
    return ToNativeBool(CompressTextToFile(NativeArgumentText(path), NativeArgumentText(text)));
}

PLUGIN_NATIVE char* ZLIBDecompressTextFromFile(const char* path)
{
    return CopyResultString(DecompressTextFromFile(NativeArgumentText(path)));
}
