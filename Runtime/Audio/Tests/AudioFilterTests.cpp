/*
 * Sets a reverb filter or zone to marker values, applies a preset and looks at which fields the
 * preset replaced. A preset with a table row takes over the fields that row covers, while a preset
 * without one leaves the object's own values standing. The reverb classes have to be registered
 * before either object is produced, so the test calls the helper first.
 */
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include <gtest/gtest.h>

// The reverb filter and zone: present but not registered by the player, so registered here.
namespace
{
void RegisterReverbClasses()
{
    // The flag lasts for the whole process, so a second call leaves the class table alone.
    static bool registered = false;
    if (!registered)
    {
        RegisterClass_AudioReverbFilter();
        RegisterClass_AudioReverbZone();
        Object::InitializeAllClasses();
        registered = true;
    }
}

TEST(AudioReverb, PresetsOverwriteTheirFieldsAndUngivenRowsKeepThem)
{
    AudioWorld world;
    RegisterReverbClasses();
    AudioReverbFilter* filter = Object::Produce<AudioReverbFilter>();
    filter->Reset();
    filter->CheckConsistency();
    EXPECT_EQ(filter->m_RoomRolloff, 0.0f); // 10 clamped into -10000..0
    EXPECT_EQ(filter->m_ReverbPreset, 27);

    struct Case
    {
        int preset;
        float room, decay, diffusion;
    } cases[] = {
        {0, -10000.0f, 1.0f, 0.0f},   // off
        {1, -1000.0f, 1.49f, 100.0f}, // generic
        {5, -123.0f, 2.5f, 40.0f},    // a row not given: the fields stand
        {27, -123.0f, 2.5f, 40.0f},
    };
    for (const Case& c : cases)
    {
        // The markers are written again for each row, since the preset before may have replaced
        // them. DryLevel and ReflectionsDelay must survive even presets 0 and 1.
        filter->m_Room = -123.0f;
        filter->m_DecayTime = 2.5f;
        filter->m_Diffusion = 40.0f;
        filter->m_DryLevel = -50.0f;
        filter->m_ReflectionsDelay = 0.02f;
        filter->m_ReverbPreset = c.preset;
        filter->UpdateParameters();
        EXPECT_EQ(filter->m_Room, c.room) << c.preset;
        EXPECT_FLOAT_EQ(filter->m_DecayTime, c.decay) << c.preset;
        EXPECT_EQ(filter->m_Diffusion, c.diffusion) << c.preset;
        EXPECT_EQ(filter->m_DryLevel, -50.0f) << c.preset;
        EXPECT_FLOAT_EQ(filter->m_ReflectionsDelay, 0.02f) << c.preset;
    }
    DestroySingleObject(filter);

    AudioReverbZone* zone = Object::Produce<AudioReverbZone>();
    zone->m_Room = -300;
    // Preset 1 wins over the zone's -300.
    EXPECT_EQ(zone->GetProperties(1).room, -1000);
    EXPECT_EQ(zone->GetProperties(5).room, -300);
    EXPECT_EQ(zone->GetProperties(5).flags, 831u); // the off row beneath the zone's own values
    DestroySingleObject(zone);
}
} // namespace
