/*
 * Pins down the bit layout and acceptance rules of network view state by comparing exact bits,
 * sizes and log texts. The first test packs state and reads the stream back bit by bit. The second
 * hand-builds streams and feeds them to one view in sequence, so its result depends on the order
 * of the calls: the delta at the end needs the initial state accepted just before it. The third
 * writes through a packer and reads the same stream back into a second object, where one serialize
 * function serves both directions.
 */
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/NetworkStateSerializers.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Network/Tests/NetworkTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
std::string StateBitsOf(const BitStream& stream, size_t from)
{
    // Reads through a copy of the bytes, so the read position of the stream under test does not
    // move. The loop stops at the original's bit count and not at the copy's, which is rounded up
    // to whole bytes: a 234-bit stream occupies 30 bytes, and its 6 padding bits stay out of the
    // result.
    std::string bits;
    BitStream copy(stream.GetData(), stream.GetNumberOfBytesUsed());
    copy.IgnoreBits(from);
    for (size_t i = from; i < stream.GetNumberOfBitsUsed(); i++)
    {
        bool bit = false;
        copy.ReadBit(bit);
        bits += bit ? '1' : '0';
    }
    return bits;
}

std::string FloatBits(float value)
{
    // Lets the stream itself encode the float, so the expected strings hold whatever byte order it
    // writes.
    BitStream s;
    s.Write(value);
    return StateBitsOf(s, 0);
}
} // namespace

TEST(NetworkViewState, InitialStateOfAResetTransformAgainstNothing)
{
    NetworkWorld world;
    BitStream stream;
    std::vector<uint8_t> recorded;
    EXPECT_TRUE(world.view->PackState(stream, 128, &recorded, nullptr, 0));
    // [27][64-bit time][128][view ID: 0 0, prefix 0, ID 1]
    ASSERT_GE(stream.GetNumberOfBytesUsed(), 12u);
    // The ID byte and the 8 time bytes put the second message ID at byte 9, and the view ID starts
    // at bit 80. The time varies from run to run and is therefore not compared.
    EXPECT_EQ(27, stream.GetData()[0]);
    EXPECT_EQ(128, stream.GetData()[9]);
    // A value equal to its baseline costs a single 0 bit, a differing one costs a 1 bit and 32
    // value bits. With no previous state the baseline is zero, so the position and three rotation
    // values take 6 bits, while the last rotation value and the three scales, all 1, take 33 bits
    // apiece.
    const std::string one = "1" + FloatBits(1.0f);
    const std::string expected = std::string("00"
                                             "0000"
                                             "00000001"
                                             "00") +
                                 "000" + "000" + one + one + one + one;
    EXPECT_EQ(expected, StateBitsOf(stream, 80));
    // The record holds full values even where the stream has one bit: 3 position, 4 rotation and 3
    // scale floats make 10 * 4 = 40 bytes.
    EXPECT_EQ(40u, recorded.size());

    // A view observing nothing sends its header alone, silently; an unsupported component says so.
    ScopedLogCapture log;
    world.view->SetObserved(nullptr);
    EXPECT_FALSE(world.view->PackState(stream, 128, nullptr, nullptr, 0));
    // The 80 bits before the view ID plus its 16 bits give 96. The same stream was filled by the
    // call before, so this also shows that packing starts it over and does not append.
    EXPECT_EQ(96u, stream.GetNumberOfBitsUsed());
    EXPECT_EQ(0u, log.Count());
    world.view->SetObserved(AddComponent(*world.cube, ClassID(ConstantForce)));
    EXPECT_FALSE(world.view->PackState(stream, 127, nullptr, nullptr, 0));
    EXPECT_EQ(96u, stream.GetNumberOfBitsUsed());
    EXPECT_TRUE(
        log.Contains("Network View synchronization of  ConstantForce is not supported. Pack the state "
                     "manually from a script."));
}

TEST(NetworkViewState, ReceivingNeedsAnInitialStateAndAppliesNothingThatFailsToRead)
{
    NetworkWorld world;
    NetworkView& view = *world.view;
    Transform& transform = world.CubeTransform();
    ScopedLogCapture log;
    NetworkMessageInfo info;
    info.viewID = view.GetViewID();

    // Builds a state in which every value is flagged as changed, then drops the given number of
    // bytes from its end. Ten values take 330 bits, or 42 bytes with padding.
    auto state = [](std::initializer_list<float> values, size_t cut)
    {
        BitStream s;
        for (float v : values)
        {
            s.Write1();
            s.Write(v);
        }
        BitStream out(s.GetData(), s.GetNumberOfBytesUsed() > cut ? s.GetNumberOfBytesUsed() - cut : 0);
        return out;
    };
    // The stream is complete and readable; it is ignored because message 127 is a delta and this
    // view has no earlier state to apply it to.
    BitStream update = state({1, 2, 3, 0, 0, 0, 1, 1, 1, 1}, 0);
    view.ReceiveState(update, info, 127);
    EXPECT_TRUE(
        log.Contains("Received state update for view ID SceneID: 1 Level Prefix: 0 but no initial state has "
                     "ever been sent. Ignoring message."));
    EXPECT_EQ(Vector3f(0, 0, 0), transform.GetLocalPosition());

    // Cutting 6 of 42 bytes leaves 288 bits. Eight values need 264 and the ninth would need 297,
    // so the read fails in the scale, long after the position was read. The position staying at
    // zero shows that values are applied after the whole state has been read, not one by one.
    BitStream cut = state({1, 2, 3, 0, 0, 0, 1, 1, 1, 1}, 6);
    view.ReceiveState(cut, info, 128);
    EXPECT_EQ(Vector3f(0, 0, 0), transform.GetLocalPosition());

    // Here no bits are missing; the infinite z alone makes the state count as unreadable.
    BitStream nonFinite = state({1, 2, std::numeric_limits<float>::infinity(), 0, 0, 0, 1, 1, 1, 1}, 0);
    view.ReceiveState(nonFinite, info, 128);
    EXPECT_EQ(Vector3f(0, 0, 0), transform.GetLocalPosition());
    // The log has been capturing since the start of the test, so the count covers both the cut and
    // the non-finite state.
    EXPECT_EQ(2u, log.CountContaining("could not be read"));

    BitStream initial = state({1, 2, 3, 0, 0, 0, 1, 1, 1, 1}, 0);
    view.ReceiveState(initial, info, 128);
    EXPECT_EQ(Vector3f(1, 2, 3), transform.GetLocalPosition());
    // A delta update against it: x changes, the rest keeps the previous values.
    BitStream delta;
    // One changed value and nine 0 bits make up the ten values of a transform. Position y and z,
    // the rotation and the scale come from the state accepted above, which is why y and z read 2
    // and 3 and the scale stays 1.
    delta.Write1();
    delta.Write(5.0f);
    for (int i = 0; i < 9; i++)
        delta.Write0();
    view.ReceiveState(delta, info, 127);
    EXPECT_EQ(Vector3f(5, 2, 3), transform.GetLocalPosition());
    EXPECT_EQ(Vector3f(1, 1, 1), transform.GetLocalScale());
}

TEST(NetworkViewState, BodiesAndAnimationsTravelInTheirOrder)
{
    NetworkWorld world;
    GameObject& a = world.Make("Sent");
    GameObject& b = world.Make("Received");
    Rigidbody& sent = *static_cast<Rigidbody*>(AddComponent(a, ClassID(Rigidbody)));
    Rigidbody& got = *static_cast<Rigidbody*>(AddComponent(b, ClassID(Rigidbody)));
    sent.SetPosition(Vector3f(1, 2, 3));
    sent.SetVelocity(Vector3f(0, -4, 0));
    sent.SetAngularVelocity(Vector3f(0.5f, 0, 0));
    // The observed kinds are tested in the order rigid body, transform, animation, script.
    EXPECT_EQ(kObservedRigidbody, GetObservedKind(&sent));
    BitStream stream;
    std::vector<uint8_t> recorded;
    // The last argument selects the direction: false writes the body's values to the stream, true
    // reads them from it into the body.
    StatePacker writer(stream, &recorded, nullptr, 0, false);
    EXPECT_TRUE(SerializeRigidbodyState(sent, writer));
    // Position, rotation, velocity and angular velocity: 13 values of 4 bytes.
    EXPECT_EQ(52u, recorded.size());
    std::vector<uint8_t> seen;
    StatePacker reader(stream, &seen, nullptr, 0, true);
    SerializeRigidbodyState(got, reader);
    EXPECT_TRUE(reader.IsOk());
    // Both ends must end up with identical records, because the next delta is encoded against one
    // and decoded against the other.
    EXPECT_EQ(recorded, seen);
    EXPECT_EQ(Vector3f(1, 2, 3), got.GetPosition());
    EXPECT_EQ(Vector3f(0, -4, 0), got.GetVelocity());
    EXPECT_EQ(Vector3f(0.5f, 0, 0), got.GetAngularVelocity());

    Animation& from = *static_cast<Animation*>(AddComponent(a, ClassID(Animation)));
    Animation& to = *static_cast<Animation*>(AddComponent(b, ClassID(Animation)));
    // Both components get the same clips in the same order. The packed state has no room for clip
    // names, so the receiver can't detect a mismatch from the stream.
    for (Animation* animation : {&from, &to})
        for (const char* name : {"walk", "run"})
        {
            AnimationClip* clip = Object::Produce<AnimationClip>();
            clip->SetName(name);
            clip->FinishLoading(0);
            animation->GetClips().push_back(PPtr<AnimationClip>(clip));
        }
    from.GetState("run")->SetEnabled(true);
    from.GetState("run")->SetWeight(0.75f);
    from.GetState("run")->SetTime(1.25f);
    BitStream animationStream;
    StatePacker animationWriter(animationStream, false);
    // This packer has no record and no previous state, and the values go out without changed
    // flags: 1 + 32 + 32 = 65 bits per state, 130 for the two clips.
    SerializeAnimationState(from, animationWriter);
    // Per state: enabled (1 bit), weight and time (32 bits each).
    EXPECT_EQ(2u * 65u, animationStream.GetNumberOfBitsUsed());
    StatePacker animationReader(animationStream, true);
    SerializeAnimationState(to, animationReader);
    EXPECT_TRUE(animationReader.IsOk());
    EXPECT_TRUE(to.GetState("run")->GetEnabled());
    EXPECT_FALSE(to.GetState("walk")->GetEnabled());
    // 0.75 and 1.25 are exact in binary floating point, so comparing for equality after the trip
    // through 32 bits is sound.
    EXPECT_EQ(0.75f, to.GetState("run")->GetWeight());
    EXPECT_EQ(1.25, to.GetState("run")->GetTime());
}
