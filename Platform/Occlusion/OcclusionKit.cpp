#include "Platform/Occlusion/OcclusionKit.h"

namespace OcclusionKit
{
Data* LoadData(const uint8_t*, size_t)
{
    return nullptr;
}

void ReleaseData(Data*) {}

size_t GetDataSize(const Data*)
{
    return 0;
}

int GetObjectCount(const Data*)
{
    return 0;
}

int GetObjectUserIndex(const Data*, int)
{
    return -1;
}

int GetGateCount(const Data*)
{
    return 0;
}

int GetGateUserIndex(const Data*, int)
{
    return -1;
}
} // namespace OcclusionKit
