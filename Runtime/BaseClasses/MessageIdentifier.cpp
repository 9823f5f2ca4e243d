/*
 * Collects the address of each constructed message identifier in one heap-allocated list, which
 * later code walks to number them.
 */
#include "Runtime/BaseClasses/MessageIdentifier.h"

namespace
{
// Constant-initialised to null, so identifiers can register during static initialisation whatever
// order the source files run in.
std::vector<MessageIdentifier*>* gRegisteredMessages = nullptr;
}

MessageIdentifier::MessageIdentifier(const char* name, int opts, int parameterType, const char* scriptParam)
    : messageName(name), scriptParamName(scriptParam), messageID(-1), parameterClassId(parameterType),
      options(opts)
{
    // Implicit copies do not run this constructor, so they are not listed.
    GetRegisteredMessages().push_back(this);
}

std::vector<MessageIdentifier*>& MessageIdentifier::GetRegisteredMessages()
{
    if (gRegisteredMessages == nullptr)
        gRegisteredMessages = new std::vector<MessageIdentifier*>();
    return *gRegisteredMessages;
}

void MessageIdentifier::CleanupRegisteredMessages()
{
    delete gRegisteredMessages;
    gRegisteredMessages = nullptr;
}
