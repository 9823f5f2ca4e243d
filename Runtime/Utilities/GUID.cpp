#include "Runtime/Utilities/GUID.h"
#include <uuid/uuid.h>

GUID CreateGUID()
{
    uuid_t bytes;
    uuid_generate(bytes);
    GUID guid;
    for (int i = 0; i < 4; ++i)
    {
        const unsigned char* b = bytes + 4 * i;
        guid.data[i] = (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    }
    return guid;
}

void GUIDToString(const GUID& guid, char out[33])
{
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 8; ++k)
            out[8 * i + k] = kHex[(guid.data[i] >> (4 * k)) & 0xF];
    out[32] = 0;
}

std::string GUIDToString(const GUID& guid)
{
    char text[33];
    GUIDToString(guid, text);
    return std::string(text, 32);
}
