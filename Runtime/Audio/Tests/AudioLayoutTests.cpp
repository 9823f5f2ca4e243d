/*
 * Writes audio objects through the serializer and compares the result with bytes assembled by
 * hand, so a field that moves, changes size or loses its padding fails here. The tests give fields
 * telling values, list the expected bytes in stored order and compare the two vectors. The later
 * tests follow a streamed clip, whose encoded data goes to a separate image while the clip stores
 * only a size and an offset. Reading it back needs that image on disk, because the clip then plays
 * from a path and a byte range.
 */
#include "Platform/AudioKit/Tests/AudioKitFixtures.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Serialize/Tests/TransferBytes.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

// The stored field order of the audio classes, pinned by bytes.
namespace
{
// Builds the expected bytes in call order. The adders return the object itself, so the calls chain
// in the order the fields are stored.
class StoredBytes
{
public:
    // Copies the value as it lies in memory, so the argument's type decides the width: 1.0f adds
    // four bytes, 'H' adds one. The casts at the call sites are therefore part of the expected
    // layout.
    template <class T> StoredBytes& Add(T value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }
    // Pads with zeros to a multiple of four counted from the start of the vector. The name "Hum"
    // takes 4 + 3 = 7 bytes and gets one zero; a size that is already a multiple of four gets
    // none.
    StoredBytes& Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    // The key count comes first, then four values for each key, then the two infinity modes. With
    // float values a curve of two keys takes 4 + 2 * 16 + 8 = 44 bytes.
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

// Copies into a std::vector so that the result compares directly with StoredBytes::bytes.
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
    // Only the first and the last value are set by this test; the four between are what the
    // manager holds once AudioWorld is built.
    m.Add(0.75f).Add(1.0f).Add(347.0f).Add(1.0f).Add(SInt32(2)).Add(SInt32(512));
    EXPECT_EQ(Stored(world.manager), m.bytes);

    GameObject& go = world.Make("Ear");
    AudioListener& listener = world.Add<AudioListener>(go);
    StoredBytes l;
    // A reference takes two integers, and the one-byte flag after it is padded, which makes 4 + 4
    // + 1 + 3 = 12 bytes.
    l.Add(SInt32(go.GetInstanceID())).Add(SInt32(0)).Add(UInt8(1)).Align();
    EXPECT_EQ(Stored(listener), l.bytes);

    AudioClip* clip = Object::Produce<AudioClip>();
    clip->SetName("Hum");
    // Five data bytes are not a multiple of four, so the padding after the array is tested too:
    // the whole clip takes 8 + 12 + 16 = 36 bytes.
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
    // Reset comes before the setters, as it would otherwise put the defaults back over their
    // values.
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
    // The expected curves are taken from the source itself, so the bytes prove only their order
    // and encoding. Their values are checked separately below.
    s.Curve(source.GetRolloffCurve()).Curve(source.GetPanLevelCurve()).Curve(source.GetSpreadCurve());
    EXPECT_EQ(Stored(source), s.bytes);
    // Reset's curves: the rolloff from 1 at 0 to 0 at 1, a full pan level, a spread of a quarter turn here.
    ASSERT_EQ(source.GetRolloffCurve().GetKeyCount(), 2);
    EXPECT_EQ(source.GetRolloffCurve().GetKey(1).value, 0.0f);
    EXPECT_FLOAT_EQ(source.GetSpreadCurve().GetKey(0).value, 0.25f);
}
} // namespace

namespace
{
// A clip streamed from a resource file: its bytes go to the streamed image as ("ri_size", "ri_offset"), and a
// clip read back from the file plays from that file range.
TEST(AudioLayouts, AStreamedClipKeepsItsDataInTheResourceFileBesideTheData)
{
    AudioWorld world;
    const std::vector<float> tone = MakeSineFrames(1, 22050, 440, 22050, 0.5f);
    const std::vector<uint8_t> ogg = EncodeOggVorbis(tone, 1, 22050);
    AudioClip* clip = Object::Produce<AudioClip>();
    clip->Reset();
    clip->SetName("Music");
    clip->SetAudioData(std::vector<UInt8>(ogg.begin(), ogg.end()), kAudioTypeOggVorbis, 0, false, 2);

    // Another object's array before it in the same image.
    dynamic_array<UInt8> image;
    // The twelve bytes make the expected offset 12. With an empty image it would be 0, and an
    // offset that was never filled in could pass.
    image.resize(12, 0xEE);
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer write;
    write.SetupWrite(sink, 0);
    // The image must be attached before TransferRoot, which appends the clip's data to it while
    // writing the fields.
    write.SetResourceImageSink(kStreamingResourceImage, &image);
    write.TransferRoot(*clip, "Base");
    write.CompleteWriting();

    StoredBytes c;
    c.Add(SInt32(5)).Add('M').Add('u').Add('s').Add('i').Add('c').Align();
    c.Add(SInt32(0)).Add(SInt32(kAudioTypeOggVorbis)).Add(UInt8(0)).Add(UInt8(0)).Align();
    // With stream mode 2 the size and the offset stand where the other clip had its array, and no
    // sample data follows.
    c.Add(SInt32(2)).Add(UInt32(ogg.size())).Add(UInt32(12));
    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.end()), c.bytes);
    ASSERT_EQ(image.size(), 12 + ogg.size());
    EXPECT_TRUE(std::equal(ogg.begin(), ogg.end(), image.begin() + 12));

    const std::string path = ::testing::TempDir() + "streamed-clip.resS";
    WriteBytesFile(path, std::vector<uint8_t>(image.begin(), image.end()));
    ResourceImage streamed(path, true);
    // The table is indexed by resource kind, and only the slot for streamed data is filled.
    ResourceImage* images[kResourceImageKindCount] = {nullptr, nullptr, &streamed};
    AudioClip* back = Object::Produce<AudioClip>();
    MemoryCacheReader source(bytes);
    StreamReadTransfer read;
    read.SetupRead(source, 0, bytes.size(), 0, images);
    read.TransferRoot(*back, "Base");
    // Ending exactly at the size shows that the reader took every byte the writer produced.
    EXPECT_EQ(read.End(), bytes.size());
    EXPECT_EQ(back->GetStreamMode(), 2);
    EXPECT_TRUE(back->GetAudioData().empty());
    EXPECT_EQ(back->GetResourcePath(), path);
    EXPECT_EQ(back->GetResourceOffset(), 12u);
    EXPECT_EQ(back->GetResourceSize(), UInt32(ogg.size()));
    EXPECT_EQ(back->GetMode(), unsigned(kAudioModeLoopNormal | kAudioModeMPEGSearch | kAudioMode3DCustomRolloff |
                                        kAudioMode2D | kAudioModeSoftware | kAudioModeCreateStream));

    // The clip came from a bare transfer, so the step that follows loading is called by hand
    // before its sound is used.
    back->FinishLoading(kDefaultFinishLoading);
    ASSERT_NE(back->GetSound(), nullptr);
    EXPECT_TRUE(back->IsStream());
    EXPECT_EQ(back->GetSampleCount(), 22050u);
    EXPECT_EQ(back->GetFrequency(), 22050);
    AudioSource& player = world.Add<AudioSource>(world.Make("Player"));
    player.SetAudioClip(back);
    player.Play();
    world.UpdateAndMix(1024);
    const std::vector<float> mixed = world.Mix(8192);
    EXPECT_GT(PeakOf(mixed, 2, 0), 0.2f);
    // The clip runs at 22050 Hz and the output at 44100 Hz. Without rate conversion the tone would
    // be heard at 880 Hz.
    EXPECT_NEAR(MeasureFrequency(mixed, 2, 0, 44100, 0, 8192), 440.0, 5.0);
    player.Stop();
    DestroySingleObject(clip);
    DestroySingleObject(back);
    // The file goes last, once the clips are destroyed, because the streaming clip reads from it.
    std::remove(path.c_str());
}

TEST(AudioLayouts, AStreamedClipWhoseRangeLiesOutsideItsFileGetsNoSound)
{
    AudioWorld world;
    const std::string path = ::testing::TempDir() + "short-clip.resS";
    WriteBytesFile(path, std::vector<uint8_t>(64, 1));
    AudioClip* clip = Object::Produce<AudioClip>();
    clip->Reset();
    clip->SetAudioData({}, kAudioTypeOggVorbis, 0, false, 2);
    StreamedResourceInfo beyond;
    beyond.path = path;
    // The range starts inside the 64-byte file but ends at 60 + 4000 = 4060, so checking the
    // offset alone would not catch it.
    beyond.offset = 60;
    beyond.size = 4000;
    clip->SetStreamedResource(beyond);
    ScopedLogCapture log;
    EXPECT_FALSE(clip->LoadSound());
    EXPECT_EQ(clip->GetSound(), nullptr);
    EXPECT_EQ(log.CountContaining("bytes 60 to 4060 of '" + path + "' give no sound"), 1u);
    AudioSource& player = world.Add<AudioSource>(world.Make("Player"));
    player.SetAudioClip(clip);
    // Playing a clip that has no sound must be harmless and mix to silence.
    player.Play();
    EXPECT_EQ(PeakOf(world.UpdateAndMix(1024), 2, 0), 0.0f);
    DestroySingleObject(clip);
    std::remove(path.c_str());
}
} // namespace
