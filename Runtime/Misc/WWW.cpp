#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/WWWLocalFile.h"

namespace
{
WWWCreateFunction* gCreateFunction = nullptr;
}

WWW::WWW() {}

WWW::~WWW() {}

void WWW::Retain()
{
    Mutex::AutoLock lock(m_Mutex);
    m_RefCount++;
}

void WWW::Release()
{
    bool destroy;
    {
        Mutex::AutoLock lock(m_Mutex);
        destroy = --m_RefCount <= 0;
    }
    if (destroy)
        delete this;
}

WWW* WWW::Create(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                 int crossDomainChecked, bool writeToCache, int version)
{
    if (gCreateFunction)
        return gCreateFunction(url, postData, postLength, headers, crossDomainChecked, writeToCache, version);
    return CreateLocalFileDownload(url, writeToCache, version);
}

void SetWWWCreateFunction(WWWCreateFunction* function)
{
    gCreateFunction = function;
}

std::string StripURLQuery(const std::string& url)
{
    const size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}
