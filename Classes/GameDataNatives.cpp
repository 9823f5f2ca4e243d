#include "Classes/BuildConfiguration.h"
#include "Classes/PluginNatives.h"
#include "Runtime/Misc/DataDigest.h"
#include "Runtime/Utilities/LogAssert.h"

#include <openssl/crypto.h>

// The game data's digest under the bundle's key; null (logged by the setting's name) without a key. The
// key never leaves this function.
PLUGIN_NATIVE char* _nativeComputeDataDigest(const unsigned char* payload, int32_t length)
{
    if (length < 0 || (payload == nullptr && length > 0))
        return nullptr;
    std::string key;
    if (!ReadBuildSetting(kGameDataKeySetting, key) || key.empty())
    {
        WarningString(std::string("The build setting ") + kGameDataKeySetting +
                      " is missing; the game data cannot be checked");
        return nullptr;
    }
    std::string hex;
    const bool made = ComputeDataDigest(payload, size_t(length), key, hex);
    OPENSSL_cleanse(&key[0], key.size());
    if (!made)
        return nullptr;
    return CopyResultString(hex);
}
