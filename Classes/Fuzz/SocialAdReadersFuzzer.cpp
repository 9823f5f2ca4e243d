// The social network's and the advertising networks' stand-ins reading the simulator's answers; the first
// byte picks the reader: the sign-in answer, a graph answer, a sign-in redirect, a fill answer.
#include "Platform/Services/AdNetworks.h"
#include "Platform/Services/SocialKit.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Beside the committed seeds, each of them with one number at a time at the limits of its kind.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeNumberSeedsOf(*argc, *argv, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string url, error, token;
    switch (data[0] % 4)
    {
    case 0:
        if (ReadSocialSignInAnswer(text, url, error) && url.empty())
            abort();
        break;
    case 1:
    {
        nlohmann::json result;
        SocialError failure;
        if (!ReadSocialGraphAnswer(text, result, failure) && failure.localizedDescription.empty())
            abort();
        break;
    }
    case 2:
    {
        bool cancelled = false;
        double lifetime = -1;
        if (ReadSocialRedirect(text, "42", cancelled, token, lifetime, error) && !cancelled &&
            (token.empty() || token.find_first_of(" &#%") != std::string::npos || lifetime < 0))
            abort();
        break;
    }
    default:
    {
        bool fill = false;
        if (!ReadAdFillAnswer(text, fill, error) && error.empty())
            abort();
        break;
    }
    }
    return 0;
}
