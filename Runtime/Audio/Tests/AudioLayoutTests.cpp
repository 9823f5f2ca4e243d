#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Serialize/Tests/TransferBytes.h"

#include <gtest/gtest.h>

// The stored field order of the audio classes, pinned by bytes.
namespace
{
class StoredBytes
{
public:
    template <class T> StoredBytes& Add(T value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }
    StoredBytes& Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    StoredBytes& Curve(const AnimationCurve& curve)
    {
        Add(SInt32(curve.GetKeyCount()));
        for (int i = 0; i < curve.GetKeyCount(); ++i)
        {
            const Keyframe& k = curve.GetKey(i);
            Add(k.time).Add(k.value).Add(k.inSlope).Add(k.outSlope);
        }
        return Add(SInt32(curve.GetInternalPreInfinity())).Add(SInt32(curve.GetInternalPostInfinity()));
    }
    std::vector<UInt8> bytes;
};

template <class T> std::vector<UInt8> Stored(T& object)
{
    const dynamic_array<UInt8> bytes = WriteToBytes(object, "Base");
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

TEST(AudioLayouts, ManagerListenerAndClip)
{
    AudioWorld world;
    world.manager.m_Volume = 0.75f;
    world.manager.m_DSPBufferSize = 512;
    StoredBytes m;
    m.Add(0.75f).Add(1.0f).Add(347.0f).Add(1.0f).Add(SInt32(2)).Add(SInt32(512));
    EXPECT_EQ(Stored(world.manager), m.bytes);

    GameObject& go = world.Make("Ear");
    AudioListener& listener = world.Add<AudioListener>(go);
    StoredBytes l;
    l.Add(SInt32(go.GetInstanceID())).Add(SInt32(0)).Add(UInt8(1)).Align();
    EXPECT_EQ(Stored(listener), l.bytes);

    AudioClip* clip = Object::Produce<AudioClip>();
    clip->SetName("Hum");
    clip->SetAudioData({9, 8, 7, 6, 5}, kAudioTypeOggVorbis, 0, false, 1);
    StoredBytes c;
    c.Add(SInt32(3)).Add('H').Add('u').Add('m').Align();
    c.Add(SInt32(0)).Add(SInt32(kAudioTypeOggVorbis)).Add(UInt8(0)).Add(UInt8(0)).Align();
    c.Add(SInt32(1))
        .Add(SInt32(5))
        .Add(UInt8(9))
        .Add(UInt8(8))
        .Add(UInt8(7))
        .Add(UInt8(6))
        .Add(UInt8(5))
        .Align();
    EXPECT_EQ(Stored(*clip), c.bytes);
    // And read back into a fresh clip, field by field.
    AudioClip* back = Object::Produce<AudioClip>();
    ReadFromBytes(*back, WriteToBytes(*clip, "Base"), "Base");
    EXPECT_STREQ(back->GetName(), "Hum");
    EXPECT_EQ(back->GetType(), kAudioTypeOggVorbis);
    EXPECT_EQ(back->GetStreamMode(), 1);
    EXPECT_EQ(back->GetAudioData(), clip->GetAudioData());
    DestroySingleObject(clip);
    DestroySingleObject(back);
}

TEST(AudioLayouts, Source)
{
    AudioWorld world;
    GameObject& go = world.Make("Source");
    AudioSource& source = world.Add<AudioSource>(go);
    source.Reset();
    source.SetVolume(0.5f);
    source.SetPitch(1.5f);
    source.SetLoop(true);
    source.SetPriority(7);
    source.SetMinDistance(2.0f);
    source.SetMaxDistance(40.0f);
    source.SetPan(-0.25f);
    source.SetRolloffMode(AudioSource::kRolloffLinear);
    source.SetSpread(90.0f);
    StoredBytes s;
    s.Add(SInt32(go.GetInstanceID())).Add(SInt32(0)).Add(UInt8(1)).Align();
    s.Add(SInt32(0)).Add(SInt32(0)).Add(UInt8(1)).Align();
    s.Add(0.5f).Add(1.5f).Add(UInt8(1)).Add(UInt8(0)).Align();
    s.Add(SInt32(7)).Add(1.0f).Add(2.0f).Add(40.0f).Add(-0.25f).Add(SInt32(1)).Add(UInt8(0)).Align();
    s.Curve(source.GetRolloffCurve()).Curve(source.GetPanLevelCurve()).Curve(source.GetSpreadCurve());
    EXPECT_EQ(Stored(source), s.bytes);
    // Reset's curves: the rolloff from 1 at 0 to 0 at 1, a full pan level, a spread of a quarter turn here.
    ASSERT_EQ(source.GetRolloffCurve().GetKeyCount(), 2);
    EXPECT_EQ(source.GetRolloffCurve().GetKey(1).value, 0.0f);
    EXPECT_FLOAT_EQ(source.GetSpreadCurve().GetKey(0).value, 0.25f);
}
} // namespace
