/*
 * The stored form of the particle component and its records is pinned byte by byte. Write turns an
 * object into bytes with the stream writer, Read takes such bytes back in, and the Bytes builder
 * spells out the expected layout by hand, without using the transfer code. Comparing the two
 * catches a field that moves, changes its width or loses its padding. Damaged input is also read,
 * to check that values are brought back into range. The last test runs the same transfer into a
 * type tree, where field names and types count instead of bytes.
 */
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <cstring>
#include <gtest/gtest.h>
#include <type_traits>

namespace
{
// A record as the root of a stream (the wrapper adds no bytes).
template <class T> struct Root
{
    // A reference, so that reading through the wrapper fills the caller's object and not a copy.
    T& data;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data, "data");
    }
};

// Objects are written through their virtual transfer and plain records through the Root wrapper,
// in which case `root` names the root node. The argument is not const, as one Transfer function
// serves both reading and writing and may change the object.
template <class T> std::vector<UInt8> Write(T& data, const char* root)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    // The choice has to be made at compile time: under a plain `if`, a record type without
    // VirtualTransfer would not compile.
    if constexpr (std::is_base_of_v<Object, T>)
        data.VirtualTransfer(transfer);
    else
    {
        Root<T> wrapper{data};
        transfer.TransferRoot(wrapper, root);
    }
    // Writing is completed before the bytes are copied out, so the result is taken from a finished
    // stream.
    transfer.CompleteWriting();
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// The counterpart of Write, with the same choice between object and record. The input is copied
// into the array type the reader works on, and the range handed to the stream covers the whole of
// it.
template <class T> void Read(T& data, const std::vector<UInt8>& in, const char* root)
{
    dynamic_array<UInt8> bytes;
    bytes.assign(in.begin(), in.end());
    MemoryCacheReader source(bytes);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, bytes.size(), 0);
    if constexpr (std::is_base_of_v<Object, T>)
        data.VirtualTransfer(transfer);
    else
    {
        Root<T> wrapper{data};
        transfer.TransferRoot(wrapper, root);
    }
    transfer.End();
}

// Appends values in the machine's own byte order and returns itself, so that a record reads as one
// chain. It adds no padding on its own; where the stored form has some, Align is called.
class Bytes
{
public:
    // The argument's type decides the stored width, which is why callers cast: SInt32(2) adds four
    // bytes, UInt8(2) one.
    template <class T> Bytes& Add(T value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        out.insert(out.end(), p, p + sizeof(T));
        return *this;
    }
    // Pads with zeros up to a multiple of 4, counted from the start of the whole stream and not of
    // the current record. A length of 5 grows to 8; a length of 8 stays.
    Bytes& Align()
    {
        while (out.size() % 4 != 0)
            out.push_back(0);
        return *this;
    }
    Bytes& Bool(bool v) { return Add(UInt8(v ? 1 : 0)); }
    // "enabled" and its alignment.
    Bytes& Enabled(bool v) { return Bool(v).Align(); }
    // The key count comes first, then two keys at times 0 and 1 with the values a and b, then two
    // more integers: 4 + 2 × 16 + 8 = 44 bytes.
    Bytes& Curve(float a, float b)
    {
        Add(SInt32(2));
        Add(0.0f).Add(a).Add(0.0f).Add(0.0f);
        Add(1.0f).Add(b).Add(0.0f).Add(0.0f);
        return Add(SInt32(2)).Add(SInt32(2));
    }
    // A MinMaxCurve as its constructor leaves it, with the scalar given.
    Bytes& MinMax(float scalar) { return Add(scalar).Curve(1, 1).Curve(0, 0).Add(SInt16(0)).Align(); }
    // Eight colours, eight colour times, eight alpha times and the two key counts, padded: 32 + 16
    // + 16 + 4 = 68 bytes. All eight slots are stored even though two are in use, which keeps the
    // size fixed. The times run from 0 to 65535.
    Bytes& Gradient()
    {
        Add(UInt32(0xFFFFFFFF)).Add(UInt32(0xFFFFFFFF));
        for (int i = 2; i < 8; ++i)
            Add(UInt32(0));
        for (int pass = 0; pass < 2; ++pass)
        {
            Add(UInt16(0)).Add(UInt16(65535));
            for (int i = 2; i < 8; ++i)
                Add(UInt16(0));
        }
        return Add(UInt8(2)).Add(UInt8(2)).Align();
    }
    // Two gradients, two colours and a 16-bit state with its padding: 2 × 68 + 8 + 4 = 148 bytes.
    Bytes& MinMaxGradient()
    {
        return Gradient().Gradient().Add(UInt32(0xFFFFFFFF)).Add(UInt32(0xFFFFFFFF)).Add(SInt16(0)).Align();
    }
    // A reference takes eight bytes, the id and a second integer that is 0 here.
    Bytes& Ref(SInt32 id) { return Add(id).Add(SInt32(0)); }
    std::vector<UInt8> out;
};
} // namespace

TEST(ParticleSerialization, RecordsHaveTheirStoredSizes)
{
    GradientNEW gradient;
    EXPECT_EQ(Write(gradient, "Base").size(), 68u);
    MinMaxGradient minMax;
    EXPECT_EQ(Write(minMax, "Base").size(), 148u);
    Bytes expected;
    expected.MinMaxGradient();
    EXPECT_EQ(Write(minMax, "Base"), expected.out);

    // Colour keys as "rgba" with r in the lowest byte.
    gradient.GetKey(3) = ColorRGBA32(1, 2, 3, 4);
    gradient.GetColorTime(3) = 300;
    gradient.SetNumColorKeys(4);
    const std::vector<UInt8> bytes = Write(gradient, "Base");
    // Key 3 starts at byte 3 × 4 = 12, red first and alpha last at 15.
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[15], 4);
    // The colour times follow the 32 bytes of colours at two bytes each, so time 3 is at 32 + 6.
    // Its low byte comes first: 300 − 256 = 44.
    EXPECT_EQ(bytes[32 + 6], 300 & 0xFF);
    EXPECT_EQ(bytes[64], 4);
    GradientNEW back;
    Read(back, bytes, "Base");
    EXPECT_EQ(back.GetKey(3), ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(back.GetNumColorKeys(), 4);

    // A gradient claiming more keys than it holds keeps eight.
    std::vector<UInt8> many = bytes;
    // Byte 64 is the colour key count, right behind the 32 bytes of colours and 32 of times.
    many[64] = 200;
    Read(back, many, "Base");
    EXPECT_EQ(back.GetNumColorKeys(), 8);
}

TEST(ParticleSerialization, TheComponentIsWrittenInItsStoredOrder)
{
    ParticleWorld world;
    ParticleSystem& s = world.MakeSystem();
    s.GetSettings().lengthInSec = 3.0f;
    s.GetSettings().randomSeed = 9;
    s.GetSettings().prewarm = true;
    s.GetInitialModule().SetMaxNumParticles(77);
    s.GetInitialModule().SetEnabled(false); // every write stores the initial module enabled
    EmissionData& emission = s.GetEmissionModule().GetData();
    emission.type = 1;
    // Two bursts are in use, yet the four slots are filled with different values, because the
    // stored form holds all of them whatever the count.
    emission.burstCount = 2;
    for (int i = 0; i < 4; ++i)
    {
        emission.burstParticleCount[i] = UInt16(10 + i);
        emission.burstTime[i] = 0.5f * float(i);
    }
    s.GetSubModule().SetSubEmitter(kSubEmitterDeath, 1234);
    s.GetCollisionModule().SetPlane(2, 5678);

    Bytes f;
    f.Ref(s.GetGameObjectInstanceID());
    // Length, start delay, speed and seed, in this order.
    f.Add(3.0f).Add(0.0f).Add(1.0f).Add(UInt32(9));
    // The reference and the four values before take 24 bytes, so these four bring the stream to 28
    // and the next field is aligned without padding.
    f.Bool(true).Bool(true).Bool(true).Bool(true); // four bools, no alignment
    // InitialModule
    f.Enabled(true).MinMax(1).MinMax(1).MinMaxGradient().MinMax(1).MinMax(1);
    f.Add(0.0f).Add(0.0f).Add(SInt32(77));
    // ShapeModule
    f.Enabled(true).Add(SInt32(4)).Add(1.0f).Add(25.0f).Add(1.0f).Add(1.0f).Add(1.0f).Add(SInt32(0)).Ref(0);
    f.Bool(false).Align();
    // EmissionModule: the four counts, then the four times, then the burst count.
    f.Enabled(true).Add(SInt32(1)).MinMax(1);
    for (int i = 0; i < 4; ++i)
        f.Add(UInt16(10 + i));
    for (int i = 0; i < 4; ++i)
        f.Add(0.5f * float(i));
    f.Add(UInt8(2)).Align();
    f.Enabled(false).MinMax(1);        // SizeModule
    f.Enabled(false).MinMax(1);        // RotationModule
    f.Enabled(false).MinMaxGradient(); // ColorModule
    f.Enabled(false).MinMax(1).Add(SInt32(1)).Add(SInt32(1)).Add(SInt32(0)).Add(SInt32(0)).Add(1.0f);
    f.Bool(true).Align();                                                                   // UVModule
    f.Enabled(false).MinMax(1).MinMax(1).MinMax(1).Bool(false).Align();                     // VelocityModule
    f.Enabled(false).MinMax(1).MinMax(1).MinMax(1).Bool(false).Bool(false).Align();         // ForceModule
    f.Enabled(false).MinMax(1).MinMax(1).MinMax(1).MinMax(1).Bool(false).Align().Add(1.0f); // Clamp
    f.Enabled(false).MinMax(1).Add(0.0f).Add(1.0f);        // SizeBySpeedModule
    f.Enabled(false).MinMax(1).Add(0.0f).Add(1.0f);        // RotationBySpeedModule
    f.Enabled(false).MinMaxGradient().Add(0.0f).Add(1.0f); // ColorBySpeedModule
    f.Enabled(false).Add(SInt32(0));                       // CollisionModule
    // Six plane references are stored, and the one set above sits at index 2.
    for (int i = 0; i < 6; ++i)
        f.Ref(i == 2 ? 5678 : 0);
    f.Add(0.0f).Add(1.0f).Add(0.0f).Add(0.0f);
    f.Enabled(false).Ref(0).Ref(1234).Ref(0); // SubModule

    const std::vector<UInt8> bytes = Write(s, "Base");
    EXPECT_EQ(bytes, f.out);
    // Writing switched the module on in the component itself and not just in the bytes.
    EXPECT_TRUE(s.GetInitialModule().GetEnabled());

    // Read back into a fresh component and written again: the same bytes; out-of-range values clamp.
    ParticleSystem& t = world.MakeSystem("Copy");
    Read(t, bytes, "Base");
    EXPECT_EQ(t.GetInitialModule().GetMaxNumParticles(), 77);
    EXPECT_EQ(t.GetEmissionModule().GetData().burstTime[3], 1.5f);
    std::vector<UInt8> again = Write(t, "Base");
    // The first four bytes are the id of the owning GameObject, which is particular to each
    // component, so they are taken over before the comparison.
    again[0] = bytes[0], again[1] = bytes[1], again[2] = bytes[2], again[3] = bytes[3];
    EXPECT_EQ(again, bytes);

    std::vector<UInt8> damaged = bytes;
    const float zero = 0.0f;
    // The length follows the 8-byte GameObject reference. A stored 0 is raised to the minimum of
    // 0.1 on reading.
    std::memcpy(&damaged[8], &zero, 4); // lengthInSec
    Read(t, damaged, "Base");
    EXPECT_FLOAT_EQ(t.GetSettings().lengthInSec, 0.1f);
}

TEST(ParticleSerialization, TheTypeTreeListsTheSettingsAndTheFifteenModules)
{
    ParticleWorld world;
    ParticleSystem& s = world.MakeSystem();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &s, int(sizeof(ParticleSystem)));
    s.VirtualTransfer(transfer);
    const char* names[] = {"m_GameObject",
                           "lengthInSec",
                           "startDelay",
                           "speed",
                           "randomSeed",
                           "looping",
                           "prewarm",
                           "playOnAwake",
                           "moveWithTransform",
                           "InitialModule",
                           "ShapeModule",
                           "EmissionModule",
                           "SizeModule",
                           "RotationModule",
                           "ColorModule",
                           "UVModule",
                           "VelocityModule",
                           "ForceModule",
                           "ClampVelocityModule",
                           "SizeBySpeedModule",
                           "RotationBySpeedModule",
                           "ColorBySpeedModule",
                           "CollisionModule",
                           "SubModule"};
    // One reference, eight settings and fifteen modules make 24. The check ends the test on a
    // mismatch, so the loop below cannot run past the name table.
    ASSERT_EQ(tree.m_Children.size(), 24u);
    int i = 0;
    for (const TypeTree& child : tree.m_Children)
    {
        EXPECT_EQ(child.m_Name, names[i]);
        // Children 0 to 8 are the reference and the settings. From 9 on a node's type carries the
        // same name as its field, and its first child is the enabled flag.
        if (i >= 9)
        {
            EXPECT_EQ(child.m_Type, names[i]);
            EXPECT_EQ(child.m_Children.front().m_Name, "enabled");
        }
        ++i;
    }
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "randomSeed")->m_Type, "UInt32");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "InitialModule.startColor")->m_Type, "MinMaxGradient");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "InitialModule.startColor.maxGradient.key0")->m_Type, "ColorRGBA");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "InitialModule.startColor.maxGradient.key0.rgba")->m_Type,
              "UInt32");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "SubModule.subEmitterBirth")->m_Type, "PPtr<ParticleSystem>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "ShapeModule.m_Mesh")->m_Type, "PPtr<Mesh>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "CollisionModule.plane0")->m_Type, "PPtr<Transform>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "SizeBySpeedModule.range")->m_Type, "Vector2f");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "EmissionModule.rate.minMaxState")->m_Type, "SInt16");
}
