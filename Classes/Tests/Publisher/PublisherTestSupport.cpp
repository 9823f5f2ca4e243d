/*
 * Gives the whole test process one bundle folder, named after its process id, and puts both
 * publisher clients back to their start state on request.
 */
#include "Classes/Tests/Publisher/PublisherTestSupport.h"
#include "Classes/ZorPortal.h"

#include <unistd.h>

namespace
{
// The bundle of this process: its build settings are the binding tests'.
class PublisherTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const std::string bundle = "/tmp/vantle-publisher-bundle-" + std::to_string(getpid());
        CreateDirectoryRecursive(bundle);
        SetBundlePath(bundle);
    }
    void TearDown() override { DeleteFileOrDirectory(GetPublisherTestBundle()); }
};

// Registered during static initialisation, so it is in place before the tests run; googletest owns
// the object and deletes it.
const ::testing::Environment* const gPublisherEnvironment =
    ::testing::AddGlobalTestEnvironment(new PublisherTestEnvironment);
} // namespace

std::string GetPublisherTestBundle()
{
    return "/tmp/vantle-publisher-bundle-" + std::to_string(getpid());
}

void ResetPublisherClients()
{
    ZorMetrics::Reset();
    ZorPortal::Reset();
}
