/*
 * Checks animation clips and their packed rotation curves by building small ones in code, passing
 * them through the serializer or the packer, and comparing bytes, counts and values. Helpers at
 * the top make clips, curves and events, and one fixture clip with mostly distinct field values
 * serves both the layout and the compression tests. Data goes from a clip to a byte array and back
 * into a second clip, so both directions are covered. Clips are made as engine objects, and each
 * test destroys the ones it creates.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// The caller owns the result and must pass it to DestroySingleObject. FinishLoading has not run on
// it, so anything computed there is still at its initial state.
AnimationClip* NewClip(const char* name = "clip")
{
    AnimationClip* clip = Object::Produce<AnimationClip>();
    clip->SetName(name);
    return clip;
}

// Only the key times matter to the range test; the values 0 and 1 are filler.
AnimationClip::FloatCurve FloatCurveSpanning(float from, float to)
{
    AnimationClip::FloatCurve c;
    c.attribute = "m_Intensity";
    c.classID = 108;
    c.curve.AddKey(Keyframe(from, 0));
    c.curve.AddKey(Keyframe(to, 1));
    return c;
}

AnimationEvent EventAt(float time, const char* function = "Step")
{
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    return e;
}

// The range is the union of all curve spans and event times. For example, curves over 1..2 and
// -1..1.5 give -1..2, and a curve over 0..3 with an event at 4 gives 0..4.
TEST(AnimationClip, Range)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<float, float>> floatCurves;
        std::vector<float> events;
        float start, end;
    } cases[] = {
        {"nothing", {}, {}, 0.0f, 1.0f},
        {"events only", {}, {0.5f, 2.0f}, 0.5f, 2.0f},
        {"curve and a later event", {{0.0f, 3.0f}}, {4.0f}, 0.0f, 4.0f},
        {"two curves", {{1.0f, 2.0f}, {-1.0f, 1.5f}}, {}, -1.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        AnimationClip* clip = NewClip();
        // A new clip reports 0..0, which differs from the 0..1 that FinishLoading gives a clip
        // without keys or events. The first row therefore shows that the recomputation really ran.
        EXPECT_EQ(clip->GetRange(), AnimationClip::Range(0.0f, 0.0f)) << "fresh clip, " << c.name;
        for (auto span : c.floatCurves)
            clip->GetFloatCurves().push_back(FloatCurveSpanning(span.first, span.second));
        clip->GetFloatCurves().emplace_back(); // an empty curve widens nothing
        for (float t : c.events)
            clip->GetEvents().push_back(EventAt(t));
        // Curves and events were added through references to the clip's own lists, so the range is
        // read only after this call has recomputed it.
        clip->FinishLoading(kDefaultFinishLoading);
        EXPECT_EQ(clip->GetRange(), AnimationClip::Range(c.start, c.end)) << c.name;
        DestroySingleObject(clip);
    }
}

// Builds one rotation, one position and one float curve plus one event. Neighbouring fields mostly
// get different numbers, so two fields swapped in the stream change the bytes. The caller destroys
// the clip.
AnimationClip* FixtureClip()
{
    AnimationClip* clip = NewClip("walk");
    AnimationClip::QuaternionCurve rotation;
    rotation.path = "a";
    rotation.curve.AddKey(QuaternionKeyframe(0.25f, Quaternionf(0, 0, 0, 1)));
    clip->GetRotationCurves().push_back(rotation);
    AnimationClip::Vector3Curve position;
    position.path = "a/b";
    position.curve.AddKey(Vector3Keyframe(0.5f, Vector3f(1, 2, 3)));
    clip->GetPositionCurves().push_back(position);
    AnimationClip::FloatCurve light;
    light.attribute = "m_Intensity";
    light.classID = 108;
    // Time 1, value 2, in-slope 3, out-slope 4; the stream holds them in this order.
    light.curve.AddKey(Keyframe(1, 2, 3, 4));
    clip->GetFloatCurves().push_back(light);
    clip->SetSampleRate(30);
    clip->SetWrapMode(2);
    clip->SetBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    AnimationEvent event = EventAt(0.5f);
    event.data = "left";
    event.floatParameter = 1.5f;
    event.intParameter = 7;
    event.messageOptions = 1;
    clip->GetEvents().push_back(event);
    return clip;
}

// Pins the exact binary layout. Reordering, adding or resizing a serialized field breaks this
// test, and data already written in the old layout would no longer match either.
TEST(AnimationClip, StreamLayout)
{
    AnimationClip* clip = FixtureClip();
    const dynamic_array<UInt8> bytes = WriteToBytes(*clip, "AnimationClip");

    ByteFixture f;
    // The compressed flag is a single byte, so padding must follow it before the next four-byte
    // count.
    f.String("walk").Add(UInt8(0)).Align();
    // Number of rotation curves, number of keys in the first, then that key's time.
    f.Add(SInt32(1)).Add(SInt32(1)).Add(0.25f);
    // Four floats of value (x, y, z, w), four of in-slope and four of out-slope. The slopes are
    // zero because the key was built without any.
    for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})
        f.Add(v);
    // The two 2s are the curve's infinity modes in their internal numbering, where 2 is clamp. The
    // path comes after the keys and modes.
    f.Add(SInt32(2)).Add(SInt32(2)).String("a");
    f.Add(SInt32(0));                          // compressed rotations
    f.Add(SInt32(1)).Add(SInt32(1)).Add(0.5f); // position curves
    // A vector key has nine floats after its time: three each for value, in-slope and out-slope.
    for (float v : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})
        f.Add(v);
    f.Add(SInt32(2)).Add(SInt32(2)).String("a/b");
    f.Add(SInt32(0));                                                                  // scale curves
    f.Add(SInt32(1)).Add(SInt32(1)).Add(1.0f).Add(2.0f).Add(3.0f).Add(4.0f);           // float curve keys
    f.Add(SInt32(2)).Add(SInt32(2)).String("m_Intensity").String("").Add(SInt32(108)); // attribute, path,
                                                                                       // class
    f.Add(SInt32(0)).Add(SInt32(0));                                                   // script
    // Sample rate, then wrap mode. The clip's own mode is stored as the 2 that was set.
    f.Add(30.0f).Add(SInt32(2));
    // Bounds are written as centre, then extent.
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
        f.Add(v);
    // Event count, time, function name and string data. The two zero integers before the float
    // parameter have the same shape as the script reference of the float curve above.
    f.Add(SInt32(1)).Add(0.5f).String("Step").String("left").Add(SInt32(0)).Add(SInt32(0));
    f.Add(1.5f).Add(SInt32(7)).Add(SInt32(1));
    // Comparing whole vectors also compares their lengths, so surplus bytes at the end fail too.
    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.end()), f.bytes);

    AnimationClip* back = NewClip();
    ReadFromBytes(*back, bytes, "AnimationClip");
    EXPECT_STREQ(back->GetName(), "walk");
    // ASSERT rather than EXPECT, because the next line indexes the list.
    ASSERT_EQ(back->GetPositionCurves().size(), 1u);
    EXPECT_EQ(back->GetPositionCurves()[0].path, "a/b");
    ASSERT_EQ(back->GetEvents().size(), 1u);
    EXPECT_EQ(back->GetEvents()[0].data, "left");
    EXPECT_EQ(back->GetFloatCurves()[0].classID, 108);
    EXPECT_EQ(back->GetBounds().GetExtent(), Vector3f(4, 5, 6));
    EXPECT_EQ(back->GetWrapMode(), 2);
    DestroySingleObject(back);
    DestroySingleObject(clip);
}

// Checks the names, order and flags of the serialized fields as the type tree describes them,
// independently of the byte layout test.
TEST(AnimationClip, TypeTreeAndRenaming)
{
    AnimationClip* clip = NewClip();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, clip, int(sizeof(AnimationClip)));
    transfer.TransferRoot(*clip, "AnimationClip");
    EXPECT_EQ(tree.m_Version, 3);
    const char* names[] = {
        "m_Name",           "m_Compressed",  "m_RotationCurves", "m_CompressedRotationCurves",
        "m_PositionCurves", "m_ScaleCurves", "m_FloatCurves",    "m_SampleRate",
        "m_WrapMode",       "m_Bounds",      "m_Events"};
    // Parallel to names. Only the low byte of each meta flag is compared, so higher bits may
    // change without failing here.
    const UInt32 flags[] = {1, 16, 1, 1, 1, 1, 1, 0, 0, 0, 1};
    // Must stop the test on a mismatch, since the loop below indexes two arrays of eleven entries
    // by child position.
    ASSERT_EQ(tree.m_Children.size(), 11u);
    int i = 0;
    for (const TypeTree& child : tree.m_Children)
    {
        EXPECT_EQ(child.m_Name, names[i]);
        EXPECT_EQ(child.m_MetaFlag & 0xFF, flags[i]) << names[i];
        i++;
    }
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Bounds")->m_Type, "AABB");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_FloatCurves.Array.data.script")->m_Type, "PPtr<MonoScript>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_CompressedRotationCurves.Array.data.m_Slopes.m_Start")->m_Type,
              "float");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Events.Array.data.messageOptions")->m_Type, "int");
    // m_UseCompression has to stay registered as a former name of m_Compressed.
    EXPECT_EQ(GetFormerFieldNames("AnimationClip", "m_Compressed").count("m_UseCompression"), 1u);
    DestroySingleObject(clip);
}

// With compression on, rotations travel through the packed list, which cannot hold negative times
// and loses some precision. With it off, the plain list is used and times come back exactly.
TEST(AnimationClip, CompressedRotationsReplaceThePlainList)
{
    // Has to exist before the clip is written, because the negative-time warning is logged during
    // writing.
    ScopedLogCapture log;
    AnimationClip* clip = FixtureClip();
    QuaternionAnimationCurve& curve = clip->GetRotationCurves()[0].curve;
    // AddKey keeps keys ordered by time, so this key lands in front of the fixture's key at 0.25
    // and becomes key 0.
    curve.AddKey(QuaternionKeyframe(-0.5f, Quaternionf(0, 0.6f, 0, 0.8f)));
    curve.AddKey(QuaternionKeyframe(1.0f, Quaternionf(0.5f, 0.5f, 0.5f, -0.5f)));
    clip->SetCompressed(true);
    const dynamic_array<UInt8> packed = WriteToBytes(*clip, "AnimationClip");
    EXPECT_EQ(log.CountContaining("Animation Clip walk contains negative time keys."), 1u);

    AnimationClip* back = NewClip();
    back->GetRotationCurves().resize(3); // whatever the clip held goes
    ReadFromBytes(*back, packed, "AnimationClip");
    EXPECT_TRUE(back->GetCompressed());
    ASSERT_EQ(back->GetRotationCurves().size(), 1u);
    const QuaternionAnimationCurve& decoded = back->GetRotationCurves()[0].curve;
    EXPECT_EQ(back->GetRotationCurves()[0].path, "a");
    ASSERT_EQ(decoded.GetKeyCount(), 3);
    EXPECT_NEAR(decoded.GetKey(0).time, 0.0f, 1e-6f); // shifted: the base was -0.5
    // The whole curve moves by the same 0.5: 0.25 becomes 0.75 and 1.0 becomes 1.5, so the spacing
    // between keys is kept.
    EXPECT_NEAR(decoded.GetKey(1).time, 0.75f, 1e-6f);
    EXPECT_NEAR(decoded.GetKey(2).time, 1.5f, 1e-6f);
    // Values are quantised, hence the wide tolerance: one step of a nine-bit component over -1..1
    // is 2/511, about 0.0039.
    EXPECT_NEAR(decoded.GetKey(0).value.y, 0.6f, 0.003f);
    // The sign must survive although one component of each quaternion is rebuilt from the other
    // three.
    EXPECT_NEAR(decoded.GetKey(2).value.w, -0.5f, 0.003f);
    EXPECT_EQ(back->GetPositionCurves().size(), 1u);

    // Uncompressed data ignores the compressed list.
    clip->SetCompressed(false);
    const dynamic_array<UInt8> plain = WriteToBytes(*clip, "AnimationClip");
    AnimationClip* again = NewClip();
    ReadFromBytes(*again, plain, "AnimationClip");
    ASSERT_EQ(again->GetRotationCurves().size(), 1u);
    // Exactly -0.5 also shows that the earlier compressed write shifted only the packed copy and
    // left the clip's own keys alone.
    EXPECT_EQ(again->GetRotationCurves()[0].curve.GetKey(0).time, -0.5f);
    DestroySingleObject(again);
    DestroySingleObject(back);
    DestroySingleObject(clip);
}

// Packs and unpacks one curve and checks that the path survives. It returns a value, so it can use
// only EXPECT macros; ASSERT needs a void function. Pass packedOut to inspect the packed form as
// well.
QuaternionAnimationCurve RoundTrip(const QuaternionAnimationCurve& curve,
                                   CompressedAnimationCurve* packedOut = nullptr)
{
    CompressedAnimationCurve packed;
    packed.CompressQuatCurve("p", curve);
    QuaternionAnimationCurve out;
    std::string path;
    EXPECT_TRUE(packed.DecompressQuatCurve(out, path));
    EXPECT_EQ(path, "p");
    if (packedOut)
        *packedOut = packed;
    return out;
}

TEST(CompressedAnimationCurve, RoundTrips)
{
    // Times are hundredths, truncated.
    QuaternionAnimationCurve times;
    // 0.019 is 1.9 hundredths and truncates to 1, so it returns as 0.01. The stored deltas are 0,
    // 1, 49 and 75, and 75 needs seven bits because it lies between 64 and 127.
    for (float t : {0.0f, 0.019f, 0.5f, 1.25f})
        times.AddKey(QuaternionKeyframe(t, Quaternionf(0, 0, 0, 1)));
    CompressedAnimationCurve packed;
    const QuaternionAnimationCurve t = RoundTrip(times, &packed);
    const float expected[] = {0.0f, 0.01f, 0.5f, 1.25f};
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(t.GetKey(i).time, expected[i], 1e-6f) << i;
    EXPECT_EQ(packed.m_Times.m_BitSize, 7); // largest delta 75
    // Four keys with four slopes each: when in- and out-slopes are equal on every key, one set is
    // stored for both.
    EXPECT_EQ(packed.m_Slopes.m_NumItems, 16u);

    // The identity drops w; x is stored in 9 bits, y and z in 10.
    const Quaternionf identity = t.GetKey(0).value;
    // Zero maps to 255.5 on the 0..511 scale and is stored as 255, which decodes to about -0.002.
    // The ten-bit components do the same with 511 of 1023, so zero does not return exactly.
    EXPECT_EQ(identity.x, float(255.0 / 255.5 - 1.0));
    EXPECT_EQ(identity.y, float(511.0 / 511.5 - 1.0));
    EXPECT_FLOAT_EQ(identity.z, identity.y);
    EXPECT_NEAR(identity.w, 1.0f, 1e-5f);
    // w is recomputed from the other three as a unit length, and their small errors pull it just
    // under 1.
    EXPECT_LT(identity.w, 1.0f);
    UInt32 word;
    // One value takes 3 + 9 + 10 + 10 = 32 bits, so the first word is exactly the first key. Its
    // low three bits hold 3 for the dropped w, and the next nine hold x.
    memcpy(&word, packed.m_Values.m_Data.data(), 4);
    EXPECT_EQ(word & 7u, 3u);
    EXPECT_EQ((word >> 3) & 511u, 255u);

    // One key with broken slopes stores in- and out-slopes: 8 per key, 6 bits over one range.
    QuaternionAnimationCurve slopes;
    slopes.AddKey(
        QuaternionKeyframe(0, Quaternionf(0, 0, 0, 1), Quaternionf(1, 0, 0, 0), Quaternionf(1, 0, 0, 0)));
    // In-slope and out-slope differ here, which makes the whole curve store both sets, including
    // those of the first key.
    slopes.AddKey(
        QuaternionKeyframe(1, Quaternionf(0, 0, 0, 1), Quaternionf(0, -1, 0, 0), Quaternionf(0, 0, 2, 0)));
    const QuaternionAnimationCurve s = RoundTrip(slopes, &packed);
    // Again 16, but now from two keys with eight slopes each, not four keys with four.
    EXPECT_EQ(packed.m_Slopes.m_NumItems, 16u);
    EXPECT_EQ(packed.m_Slopes.m_BitSize, 6);
    EXPECT_EQ(packed.m_Slopes.m_Start, -1.0f);
    // The slopes run from -1 to 2. Both ends decode almost exactly, while values between them are
    // only good to one step of 3/63, as the last check allows.
    EXPECT_EQ(packed.m_Slopes.m_Range, 3.0f);
    EXPECT_NEAR(s.GetKey(1).outSlope.z, 2.0f, 1e-5f);
    EXPECT_NEAR(s.GetKey(1).inSlope.y, -1.0f, 1e-5f);
    EXPECT_NEAR(s.GetKey(0).inSlope.x, 1.0f, 3.0f / 63.0f);
}

// Unpacking must verify that times, values, slopes and data size agree before it builds keys. On
// failure it returns false and leaves no keys behind.
TEST(CompressedAnimationCurve, DisagreeingCountsLeaveTheCurveEmpty)
{
    QuaternionAnimationCurve curve;
    curve.AddKey(QuaternionKeyframe(0, Quaternionf(0, 0, 0, 1)));
    curve.AddKey(QuaternionKeyframe(1, Quaternionf(0, 1, 0, 0)));
    CompressedAnimationCurve good;
    good.CompressQuatCurve("p", curve);

    CompressedAnimationCurve badSlopes = good;
    // Two keys need 8 slopes, or 16 with separate in- and out-slopes; 12 fits neither.
    badSlopes.m_Slopes.m_NumItems = 12;
    CompressedAnimationCurve badValues = good;
    badValues.m_Values.m_NumItems = 3;
    CompressedAnimationCurve shortData = good;
    // Four bytes hold one packed value, but the count still says two.
    shortData.m_Values.m_Data.resize(4);
    CompressedAnimationCurve hugeCount = good;
    // Times and values agree with each other, but not with the slopes or the data. Four times this
    // count is 2^32, which wraps to 0 in 32-bit arithmetic.
    hugeCount.m_Times.m_NumItems = 0x40000000u;
    hugeCount.m_Values.m_NumItems = 0x40000000u;
    for (const CompressedAnimationCurve* bad : {&badSlopes, &badValues, &shortData, &hugeCount})
    {
        // Starts with two keys, so the test fails if a rejected curve merely leaves the output
        // untouched.
        QuaternionAnimationCurve out = curve;
        std::string path;
        EXPECT_FALSE(bad->DecompressQuatCurve(out, path));
        EXPECT_EQ(out.GetKeyCount(), 0);
    }

    ScopedLogCapture log;
    AnimationClip* clip = NewClip("broken");
    // The damaged entry comes first to show that it does not stop the good one from being
    // unpacked, and that it keeps its slot so later indices do not shift.
    std::vector<CompressedAnimationCurve> list = {badSlopes, good};
    clip->DecompressRotationCurves(list);
    ASSERT_EQ(clip->GetRotationCurves().size(), 2u);
    EXPECT_EQ(clip->GetRotationCurves()[0].curve.GetKeyCount(), 0);
    EXPECT_EQ(clip->GetRotationCurves()[1].curve.GetKeyCount(), 2);
    EXPECT_EQ(log.CountContaining("of animation clip 'broken' has mismatching key, value and slope counts"),
              1u);
    DestroySingleObject(clip);

    // An empty curve packs to nothing and comes back without keys.
    QuaternionAnimationCurve empty;
    // RoundTrip also expects success, so an empty curve is distinguished from a rejected one,
    // which has no keys either.
    EXPECT_EQ(RoundTrip(empty).GetKeyCount(), 0);
}
} // namespace
