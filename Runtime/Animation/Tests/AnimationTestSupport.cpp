#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <cstring>
#include <gtest/gtest.h>

void RegisterAnimationTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    InitializeClassesWithoutEngine(&RegisterAnimationClasses);
}

namespace
{
class AnimationTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterAnimationTestClasses(); }
};
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new AnimationTestEnvironment), true);
} // namespace

ByteFixture& ByteFixture::String(const char* text)
{
    const size_t length = strlen(text);
    Add(SInt32(length));
    bytes.insert(bytes.end(), text, text + length);
    return Align();
}

ByteFixture& ByteFixture::Align()
{
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    return *this;
}
