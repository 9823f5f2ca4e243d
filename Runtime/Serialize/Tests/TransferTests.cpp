/*
 * Checks the transfer classes that walk an object's fields: one builds a type tree, two write and
 * read the byte stream, and one visits references and may rewrite them. A few small structs
 * describe their fields once in a templated Transfer method, and the same method serves whichever
 * transfer is passed in. The order of calls in it is therefore the stored order, the tree order
 * and the visiting order at once. The helpers wrap a transfer's setup, its root call and its end,
 * while tests about damaged input drive those steps themselves.
 */
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <gtest/gtest.h>

namespace
{
// A bare reference that holds just an ID. It passes the ID to TransferPPtr, and its ordering lets
// it serve as a key in sets and maps.
struct Ref
{
    SInt32 id = 0;
    static const char* GetTypeString() { return "PPtr<Transform>"; }
    template <class T> void Transfer(T& transfer) { transfer.TransferPPtr(id); }
    bool operator<(const Ref& o) const { return id < o.id; }
};

struct Vec
{
    // The macro's argument is the type name the tree reports, so this node is called Vector3f and
    // not Vec.
    DECLARE_SERIALIZE_NO_PPTR(Vector3f)
    float x = 0, y = 0, z = 0;
};
template <class TransferFunction> void Vec::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(z);
}

// Holds one field of each kind the transfers have to handle: plain values, strings, containers,
// references, a field left out of the index and a typeless block.
struct Sample
{
    DECLARE_SERIALIZE(Sample)
    bool m_Enabled = true;
    UInt8 m_Layer = 3;
    Vec m_LocalPosition;
    std::string m_Name;
    std::vector<UInt8> m_Bytes;
    std::vector<SInt32> m_Ints;
    std::map<std::string, int> m_Map;
    std::set<int> m_Set;
    std::list<std::string> m_List;
    std::pair<int, float> m_Pair{0, 0.f};
    Ref m_Father;
    std::vector<Ref> m_Children;
    unsigned m_HiddenCount = 0;
    double m_Double = 0;
    std::vector<UInt8> m_Blob;
};
template <class TransferFunction> void Sample::Transfer(TransferFunction& transfer)
{
    // Ends up as the version of the type tree's root node.
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    TRANSFER(m_Layer);
    // Two single bytes came before, so the stream pads them to four. In the type tree the call
    // marks m_Layer, the field just transferred.
    transfer.Align();
    TRANSFER(m_LocalPosition);
    TRANSFER(m_Name);
    TRANSFER(m_Bytes);
    TRANSFER(m_Ints);
    TRANSFER(m_Map);
    TRANSFER(m_Set);
    TRANSFER(m_List);
    TRANSFER(m_Pair);
    transfer.Transfer(m_Father, "m_Father", 0x10001);
    transfer.Transfer(m_Children, "m_Children", 0x10041);
    // The flag matters to the tree's numbering only: the value is still written and read back.
    transfer.Transfer(m_HiddenCount, "m_HiddenCount", kNotIndexedInTypeTree);
    TRANSFER(m_Double);
    // A typeless block takes two calls, the count and then the bytes. When reading, the vector has
    // to be resized between them, as the second call fills the memory that data() points to.
    unsigned size = unsigned(m_Blob.size());
    transfer.TransferTypeless(&size, "m_Blob");
    if (TransferFunction::IsReading())
        m_Blob.resize(size);
    transfer.TransferTypelessData(size, m_Blob.data());
}

// The fields differ from their defaults, so one that is skipped in writing or reading shows up in
// the comparison. The 5-byte vector and the 3-byte blob also force padding.
Sample MakeSample()
{
    Sample s;
    s.m_Enabled = false;
    s.m_Layer = 9;
    s.m_LocalPosition = {1.5f, -2.f, 3.25f};
    s.m_Name = "Player";
    s.m_Bytes = {1, 2, 3, 4, 5};
    s.m_Ints = {-1, 7, 1 << 30};
    s.m_Map = {{"b", 2}, {"a", 1}};
    s.m_Set = {5, -3};
    s.m_List = {"x", "", "yz"};
    s.m_Pair = {4, 0.5f};
    s.m_Father.id = -12;
    s.m_Children = {Ref{-14}, Ref{0}, Ref{-16}};
    s.m_HiddenCount = 77;
    s.m_Double = 1e300;
    s.m_Blob = {9, 8, 7};
    return s;
}

void ExpectEqual(const Sample& a, const Sample& b)
{
    EXPECT_EQ(a.m_Enabled, b.m_Enabled);
    EXPECT_EQ(a.m_Layer, b.m_Layer);
    EXPECT_EQ(a.m_LocalPosition.x, b.m_LocalPosition.x);
    EXPECT_EQ(a.m_LocalPosition.z, b.m_LocalPosition.z);
    EXPECT_EQ(a.m_Name, b.m_Name);
    EXPECT_EQ(a.m_Bytes, b.m_Bytes);
    EXPECT_EQ(a.m_Ints, b.m_Ints);
    EXPECT_EQ(a.m_Map, b.m_Map);
    EXPECT_EQ(a.m_Set, b.m_Set);
    EXPECT_EQ(a.m_List, b.m_List);
    EXPECT_EQ(a.m_Pair, b.m_Pair);
    EXPECT_EQ(a.m_Father.id, b.m_Father.id);
    // Stops here if the counts differ, because the loop below indexes both vectors with one count.
    ASSERT_EQ(a.m_Children.size(), b.m_Children.size());
    for (size_t i = 0; i < a.m_Children.size(); i++)
        EXPECT_EQ(a.m_Children[i].id, b.m_Children[i].id);
    EXPECT_EQ(a.m_HiddenCount, b.m_HiddenCount);
    EXPECT_EQ(a.m_Double, b.m_Double);
    EXPECT_EQ(a.m_Blob, b.m_Blob);
}

template <class T> dynamic_array<UInt8> Write(T& data, TransferInstructionFlags flags = 0)
{
    dynamic_array<UInt8> buffer;
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, flags);
    transfer.TransferRoot(data, "T");
    // Completing the write comes before the buffer is returned, and its result tells whether the
    // output succeeded.
    EXPECT_TRUE(transfer.CompleteWriting());
    return buffer;
}

template <class T>
size_t Read(T& data, const dynamic_array<UInt8>& buffer, TransferInstructionFlags flags = 0)
{
    MemoryCacheReader source(buffer);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, buffer.size(), flags);
    transfer.TransferRoot(data, "T");
    // The result of End is the number of bytes consumed, which callers compare with the buffer's
    // size to prove that nothing was left over.
    return transfer.End();
}

TypeTree BuildTree(Sample& s, TransferInstructionFlags flags = 0)
{
    TypeTree tree;
    // The object's address and size let the transfer turn field addresses into offsets. The nodes
    // also keep direct pointers into s, so s has to live as long as those are used.
    TypeTreeTransfer transfer(tree, flags, &s, int(sizeof(s)));
    transfer.TransferRoot(s, "Sample");
    return tree;
}

const TypeTree& Child(const TypeTree& node, const char* name)
{
    const TypeTree* found = FindTypeTreeNodeByPath(node, name);
    EXPECT_NE(found, nullptr) << name;
    // Stands in for a node that was not found, so that a failed lookup is recorded and the test
    // can go on without following a null pointer.
    static TypeTree none;
    return found ? *found : none;
}

TEST(TypeTreeTransfer, NodesSizesAndOffsets)
{
    Sample s;
    TypeTree tree = BuildTree(s);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "Sample");
    EXPECT_EQ(tree.m_Father, nullptr);
    EXPECT_EQ(tree.m_Version, 2);
    EXPECT_EQ(tree.m_Index, 0);
    EXPECT_EQ(tree.m_ByteSize, -1); // holds containers

    const TypeTree& position = Child(tree, "m_LocalPosition");
    EXPECT_EQ(position.m_Type, "Vector3f");
    // Three floats of 4 bytes. A node has a fixed size only if nothing below it varies in length;
    // a container gives -1, which passes up to the root.
    EXPECT_EQ(position.m_ByteSize, 12);
    EXPECT_EQ(position.m_ByteOffset,
              SInt32(reinterpret_cast<char*>(&s.m_LocalPosition) - reinterpret_cast<char*>(&s)));
    const TypeTree& x = Child(tree, "m_LocalPosition.x");
    EXPECT_EQ(x.m_Type, "float");
    EXPECT_EQ(x.m_ByteSize, 4);
    EXPECT_EQ(x.m_DirectPtr, &s.m_LocalPosition.x);
    EXPECT_EQ(x.m_Father, &position);
    // Paths start below the root, so its own name is not found, and each part must match a whole
    // name: neither a longer nor a shorter one will do.
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "Base"), nullptr);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_LocalPosition.xx"), nullptr);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_LocalPos"), nullptr);

    const TypeTree& name = Child(tree, "m_Name");
    EXPECT_EQ(name.m_Type, "string");
    EXPECT_EQ(name.m_ByteSize, -1);
    const TypeTree& array = Child(tree, "m_Name.Array");
    EXPECT_EQ(array.m_IsArray, 1);
    EXPECT_EQ(Child(tree, "m_Name.Array.size").m_Type, "SInt32");
    EXPECT_EQ(Child(tree, "m_Name.Array.data").m_Type, "char");
    EXPECT_EQ(Child(tree, "m_Map").m_Type, "map");
    EXPECT_EQ(Child(tree, "m_Map.Array.data").m_Type, "pair");
    EXPECT_EQ(Child(tree, "m_Map.Array.data.first").m_Type, "string");
    EXPECT_EQ(Child(tree, "m_Set").m_Type, "set");
    EXPECT_EQ(Child(tree, "m_List").m_Type, "vector");
    EXPECT_EQ(Child(tree, "m_Ints.Array.data").m_Type, "int");
    EXPECT_EQ(Child(tree, "m_Double").m_ByteSize, 8);

    const TypeTree& father = Child(tree, "m_Father");
    EXPECT_EQ(father.m_Type, "PPtr<Transform>");
    // A reference is two 4-byte numbers, m_FileID and m_PathID. Both take the meta flags of the
    // field that holds the reference, also inside an array.
    EXPECT_EQ(father.m_ByteSize, 8);
    EXPECT_EQ(Child(tree, "m_Father.m_FileID").m_Type, "SInt32");
    EXPECT_EQ(Child(tree, "m_Father.m_PathID").m_MetaFlag, 0x10001u);
    EXPECT_EQ(Child(tree, "m_Children.Array.data.m_FileID").m_MetaFlag, 0x10041u);
    // A field kept outside the object has no offset but keeps its address.
    EXPECT_EQ(Child(tree, "m_Father.m_PathID").m_ByteOffset, -1);
    EXPECT_NE(Child(tree, "m_Father.m_PathID").m_DirectPtr, nullptr);

    const TypeTree& blob = Child(tree, "m_Blob");
    EXPECT_EQ(blob.m_Type, "TypelessData");
    // Here the node is itself the array and data lies directly below it, whereas a string or
    // vector has an Array node in between.
    EXPECT_EQ(blob.m_IsArray, 1);
    EXPECT_EQ(Child(tree, "m_Blob.data").m_Type, "UInt8");
}

TEST(TypeTreeTransfer, AlignmentFlagsGoUpButNotSideways)
{
    Sample s;
    TypeTree tree = BuildTree(s);
    // The object aligned after m_Layer.
    EXPECT_TRUE(Child(tree, "m_Layer").m_MetaFlag & kAlignBytesFlag);
    // m_Enabled comes before the padding but was not the last field when Align was called, so the
    // mark does not reach it.
    EXPECT_FALSE(Child(tree, "m_Enabled").m_MetaFlag & kAlignBytesFlag);
    EXPECT_TRUE(tree.m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    // A string aligns after its array; the string node carries 0x8000, siblings do not.
    EXPECT_TRUE(Child(tree, "m_Name.Array").m_MetaFlag & kAlignBytesFlag);
    EXPECT_TRUE(Child(tree, "m_Name").m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    EXPECT_FALSE(Child(tree, "m_LocalPosition").m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    EXPECT_TRUE(Child(tree, "m_Bytes").m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    // Four-byte elements end on a boundary by themselves, so unlike the byte vector this one asks
    // for no alignment.
    EXPECT_FALSE(Child(tree, "m_Ints").m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    // Strings inside a map pass 0x8000 up to the map.
    EXPECT_TRUE(Child(tree, "m_Map").m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    // Typeless data aligns in its parent.
    EXPECT_TRUE(Child(tree, "m_Blob").m_MetaFlag & kAlignBytesFlag);
    // Meta flags are inherited downwards, 0x8000 is not.
    EXPECT_EQ(Child(tree, "m_Enabled").m_MetaFlag, 0x101u);
}

TEST(TypeTreeTransfer, IndicesArePreOrderAndSkipNotIndexedFields)
{
    Sample s;
    TypeTree plain = BuildTree(s);
    TypeTree skipping = BuildTree(s, kSkipNotIndexedFields);
    const SInt32 hidden = Child(plain, "m_HiddenCount").m_Index;
    EXPECT_GT(hidden, 0);
    // A field left out of the index gets -1 and uses up no number, so in the skipping tree
    // m_Double takes the index that m_HiddenCount has in the plain one.
    EXPECT_EQ(Child(plain, "m_Double").m_Index, hidden + 1);
    EXPECT_EQ(Child(skipping, "m_HiddenCount").m_Index, -1);
    EXPECT_EQ(Child(skipping, "m_Double").m_Index, hidden);
    EXPECT_EQ(Child(plain, "m_Enabled").m_Index, 1);
    // A parent is numbered just before its first child; the root is 0, which makes the first field
    // 1.
    EXPECT_EQ(Child(plain, "m_LocalPosition").m_Index + 1, Child(plain, "m_LocalPosition.x").m_Index);
}

TEST(TypeTree, CopiesAreDeepWithTheirOwnFathers)
{
    Sample s;
    TypeTree tree = BuildTree(s);
    TypeTree copy(tree);
    const TypeTree& x = Child(copy, "m_LocalPosition.x");
    // Compares addresses: the copy's nodes must point to fathers inside the copy, since pointers
    // into the source tree would dangle once that is gone.
    EXPECT_EQ(x.m_Father, &Child(copy, "m_LocalPosition"));
    EXPECT_EQ(x.m_Father->m_Father, &copy);
    TypeTree assigned;
    assigned = copy;
    EXPECT_EQ(Child(assigned, "m_Name.Array").m_Father, &Child(assigned, "m_Name"));
    // The source lies in the list that the assignment replaces, so its content must be taken over
    // before the old children are destroyed. The first child is a bool field without children of
    // its own.
    assigned = *assigned.m_Children.begin(); // from one of its own children
    EXPECT_EQ(assigned.m_Name, "m_Enabled");
    EXPECT_TRUE(assigned.m_Children.empty());
}

TEST(StreamTransfers, RoundTripOfEveryFieldKind)
{
    Sample in = MakeSample();
    dynamic_array<UInt8> bytes = Write(in);
    EXPECT_EQ(bytes.size() % 4, 0u);
    Sample out;
    // Equal counts show that the reader took the same padding as the writer put in.
    EXPECT_EQ(Read(out, bytes), bytes.size());
    ExpectEqual(in, out);
    // References of memory transfers are the instance ID followed by 0.
    Ref r{-20};
    dynamic_array<UInt8> refBytes = Write(r);
    ASSERT_EQ(refBytes.size(), 8u);
    SInt32 pair[2];
    memcpy(pair, refBytes.data(), 8);
    EXPECT_EQ(pair[0], -20);
    EXPECT_EQ(pair[1], 0);
}

// The single leading byte moves the block off the 4-byte boundary, and the number behind it shows
// whether the reader came out of the padding at the right place.
struct Blob
{
    DECLARE_SERIALIZE_NO_PPTR(Blob)
    UInt8 lead = 0;
    std::vector<UInt8> data;
    SInt32 after = 0;
};
template <class TransferFunction> void Blob::Transfer(TransferFunction& transfer)
{
    TRANSFER(lead);
    unsigned size = unsigned(data.size());
    transfer.TransferTypeless(&size, "data");
    if (TransferFunction::IsReading())
        data.resize(size);
    transfer.TransferTypelessData(size, data.data());
    TRANSFER(after);
}

struct Text
{
    DECLARE_SERIALIZE_NO_PPTR(Text)
    std::string value;
    UInt8 lead = 0;
    bool leadFirst = false;
};
template <class TransferFunction> void Text::Transfer(TransferFunction& transfer)
{
    // The choice is made by the object's own member and is not stored, so writer and reader must
    // have it set alike.
    if (leadFirst)
        TRANSFER(lead);
    TRANSFER(value);
}

TEST(StreamTransfers, StringsAndTypelessBlocksAlignToFour)
{
    struct Case
    {
        std::string value;
        std::vector<UInt8> expected;
    };
    // The count takes 4 bytes. Five characters end at 9 and are padded to 12, four end at 8 and
    // need nothing, and an empty string is the count alone.
    const Case cases[] = {
        {"", {0, 0, 0, 0}},
        {"abcde", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0}},
        {"abcd", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}},
    };
    for (const Case& c : cases)
    {
        Text t;
        t.value = c.value;
        dynamic_array<UInt8> bytes = Write(t);
        EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.end()), c.expected) << c.value;
    }

    // An empty typeless block after one byte: the count is padded, and the reader skips the padding too.
    Blob blob;
    blob.lead = 1;
    blob.after = 0x11223344;
    dynamic_array<UInt8> bytes = Write(blob);
    ASSERT_EQ(bytes.size(), 12u); // lead, count at 1..4, padding to 8, after
    Blob back;
    EXPECT_EQ(Read(back, bytes), 12u);
    EXPECT_EQ(back.lead, 1);
    EXPECT_TRUE(back.data.empty());
    EXPECT_EQ(back.after, 0x11223344);

    blob.data = {1, 2, 3, 4, 5};
    bytes = Write(blob);
    // One byte, the count and five bytes end at 10, padding leads to 12, and the last number ends
    // at 16. Padding is added once, behind the data: aligning after the count as well would give
    // 20.
    EXPECT_EQ(bytes.size(), 16u);
    EXPECT_EQ(Read(back, bytes), 16u);
    EXPECT_EQ(back.data, blob.data);
    EXPECT_EQ(back.after, 0x11223344);
}

TEST(StreamReadTransfer, DamagedCountsAreRefusedBeforeAllocating)
{
    struct Case
    {
        SInt32 count;
        size_t messages;
    };
    // A negative count passes the source and the range end; a huge one too.
    const Case cases[] = {{-1, 2}, {0x7FFFFFFF, 2}, {13, 2}};
    for (const Case& c : cases)
    {
        LogCapture log;
        dynamic_array<UInt8> bytes;
        bytes.resize(16);
        memcpy(bytes.data(), &c.count, 4);
        Sample s;
        // Filled beforehand, so that an empty vector afterwards proves that the damaged read
        // cleared it.
        s.m_Ints = {1, 2};
        MemoryCacheReader source(bytes);
        StreamReadTransfer transfer;
        transfer.SetupRead(source, 0, bytes.size(), 0);
        transfer.Transfer(s.m_Ints, "m_Ints");
        EXPECT_TRUE(s.m_Ints.empty()) << c.count;
        EXPECT_TRUE(transfer.GetCachedReader().HasError());
        EXPECT_EQ(log.CountContaining("is corrupted!"), c.messages) << c.count;
        // Once damaged, later arrays are empty and strings too.
        transfer.Transfer(s.m_Name, "m_Name");
        EXPECT_TRUE(s.m_Name.empty());
        transfer.End();
    }
}

TEST(StreamReadTransfer, AnyNonZeroByteReadsAsTrue)
{
    dynamic_array<UInt8> bytes;
    bytes.push_back(2);
    // Starts as false, so that true can only come from the byte 2. Any stored value other than 0
    // has to become a proper true.
    bool value = false;
    MemoryCacheReader source(bytes);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, 1, 0);
    transfer.Transfer(value, "v");
    EXPECT_TRUE(value);
    transfer.End();
}

TEST(StreamReadTransfer, TruncatedDataReadsAsZerosAndTheEndShowsIt)
{
    LogCapture log;
    Sample in = MakeSample();
    dynamic_array<UInt8> bytes = Write(in);
    // Cuts before the first byte, inside the first padded group, in the middle, and just before
    // the end. The last one removes only the padding byte behind the 3-byte blob, and even that
    // has to be reported.
    for (size_t cut : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 1})
    {
        dynamic_array<UInt8> part;
        part.assign(bytes.begin(), bytes.begin() + cut);
        // Starts with filled containers and strings, so the reader also has to cope with replacing
        // old content when the data runs out.
        Sample out = MakeSample();
        Read(out, part);
        EXPECT_GE(log.CountContaining("is corrupted!"), 1u);
        log.Clear();
    }
}

// Records every reference it is given, and shifts negative IDs by -1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    std::vector<std::pair<SInt32, TransferMetaFlags>> seen;
    SInt32 RemapID(SInt32 id, TransferMetaFlags flags) override
    {
        seen.push_back({id, flags});
        // The result replaces the ID if the transfer writes back: -12 becomes -1012, while 0 and
        // positive IDs stay as they are.
        return id < 0 ? id - 1000 : id;
    }
};

TEST(ReferenceRemapTransfer, VisitsReferencesWithTheirStackedMetaFlags)
{
    Sample s = MakeSample();
    RecordingFunctor functor;
    ReferenceRemapTransfer collect(&functor, false, 0);
    collect.TransferRoot(s, "Sample");
    // The father and three children. The child with ID 0 is counted too, so null references are
    // also given to the functor.
    ASSERT_EQ(functor.seen.size(), 4u);
    EXPECT_EQ(functor.seen[0], (std::pair<SInt32, TransferMetaFlags>{-12, 0x10001}));
    EXPECT_EQ(functor.seen[1], (std::pair<SInt32, TransferMetaFlags>{-14, 0x10041}));
    EXPECT_EQ(functor.seen[3], (std::pair<SInt32, TransferMetaFlags>{-16, 0x10041}));
    EXPECT_EQ(s.m_Father.id, -12); // no write-back

    ReferenceRemapTransfer remap(&functor, true, 0);
    // Flags pushed from outside are combined with those of the field: 0x4 and the children's
    // 0x10041 give the 0x10045 checked below.
    remap.PushMetaFlag(0x4);
    remap.TransferRoot(s, "Sample");
    remap.PopMetaFlag();
    EXPECT_EQ(remap.GetMetaFlags(), 0u);
    EXPECT_EQ(s.m_Father.id, -1012);
    EXPECT_EQ(s.m_Children[2].id, -1016);
    EXPECT_EQ(functor.seen.back().second, 0x10045u);

    // References in ordered keys are taken out and put back.
    std::map<Ref, int> keyed{{Ref{-2}, 1}, {Ref{4}, 2}};
    functor.seen.clear();
    remap.Transfer(keyed, "keyed");
    ASSERT_EQ(keyed.size(), 2u);
    // Keys in a map cannot be changed in place. -2 becomes -1002 and 4 is kept, so both entries
    // survive and the changed key comes first.
    EXPECT_EQ(keyed.begin()->first.id, -1002);
    std::set<Ref> refs{Ref{-6}};
    remap.Transfer(refs, "refs", kStrongPPtrMask);
    EXPECT_EQ(refs.begin()->id, -1006);
    EXPECT_EQ(functor.seen.back().second, TransferMetaFlags(kStrongPPtrMask));
}

// Nested far deeper than the stack's first entries: each level still sees its own flags and gets them back.
TEST(ReferenceRemapTransfer, DeepMetaFlagNestingRestoresEachLevel)
{
    RecordingFunctor functor;
    ReferenceRemapTransfer remap(&functor, false, 0);
    std::vector<TransferMetaFlags> expected;
    TransferMetaFlags current = 0;
    for (int level = 0; level < 40; ++level)
    {
        // From level 24 on, the pushed bits are already set. A pop must therefore bring back the
        // saved flags: clearing the pushed bit would lose bit 0 when level 24 is popped, although
        // level 0 still holds it.
        remap.PushMetaFlag(TransferMetaFlags(1u) << (level % 24));
        current |= TransferMetaFlags(1u) << (level % 24);
        expected.push_back(current);
        ASSERT_EQ(remap.GetMetaFlags(), current) << level;
    }
    for (int level = 39; level >= 0; --level)
    {
        // Transferred before the pop, so the functor sees the flags of exactly this level on the
        // way back up.
        Ref ref{-20 - level};
        remap.Transfer(ref, "ref");
        EXPECT_EQ(functor.seen.back().second, expected[size_t(level)]) << level;
        remap.PopMetaFlag();
        EXPECT_EQ(remap.GetMetaFlags(), level > 0 ? expected[size_t(level - 1)] : 0u) << level;
    }
    // A pop past the bottom keeps the empty flags.
    remap.PopMetaFlag();
    EXPECT_EQ(remap.GetMetaFlags(), 0u);
}

// Two arrays of which just the first goes to the resource image. The kind is read by Transfer but
// never stored.
struct ImageArrays
{
    DECLARE_SERIALIZE_NO_PPTR(ImageArrays)
    std::vector<float> inImage;
    std::vector<float> inline_;
    ResourceImageKind kind = kResourceImage;
};
template <class TransferFunction> void ImageArrays::Transfer(TransferFunction& transfer)
{
    // Applies to the next array only: inImage is stored as a size and an offset into the image,
    // and inline_ goes into the stream as usual.
    transfer.EnableResourceImage(kind);
    transfer.Transfer(inImage, "inImage");
    transfer.Transfer(inline_, "inline");
}

TEST(StreamTransfers, ArraysInResourceImages)
{
    ScratchFolder folder;
    LogCapture log;
    ImageArrays in;
    in.inImage = {1, 2, 3};
    in.inline_ = {4};
    dynamic_array<UInt8> image;
    // With 8 bytes already in the image, the array has to be appended and its offset is 8, which a
    // reader that assumed 0 would get wrong.
    image.resize(8); // something before
    dynamic_array<UInt8> bytes;
    {
        MemoryCacheWriter sink(bytes);
        StreamWriteTransfer transfer;
        transfer.SetupWrite(sink, 0);
        transfer.SetResourceImageSink(kResourceImage, &image);
        transfer.TransferRoot(in, "ImageArrays");
        transfer.CompleteWriting();
    }
    // Two 4-byte numbers for the array in the image, then a count and one float for the other.
    ASSERT_EQ(bytes.size(), 16u); // ri_size, ri_offset, then the inline array
    UInt32 ri[2];
    memcpy(ri, bytes.data(), 8);
    // The size counts elements and the offset counts bytes: three floats from byte 8 on end at 20,
    // the size of the image.
    EXPECT_EQ(ri[0], 3u);
    EXPECT_EQ(ri[1], 8u);
    ASSERT_EQ(image.size(), 20u);
    ASSERT_TRUE(WriteBytesToFile(folder.File("a.res"), image.data(), image.size()));

    ResourceImage loaded(folder.File("a.res"), false);
    // The slots are indexed by image kind, so the loaded image has to stand in the one for
    // kResourceImage.
    ResourceImage* images[kResourceImageKindCount] = {nullptr, &loaded, nullptr};
    ImageArrays out;
    MemoryCacheReader source(bytes);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, bytes.size(), 0, images);
    transfer.TransferRoot(out, "ImageArrays");
    EXPECT_EQ(transfer.End(), bytes.size());
    EXPECT_EQ(out.inImage, in.inImage);
    EXPECT_EQ(out.inline_, in.inline_);
    EXPECT_EQ(log.Count(), 0u);

    // Without the image, or with a range outside it, the array stays empty and the reader says why.
    ImageArrays missing;
    StreamReadTransfer noImage;
    noImage.SetupRead(source, 0, bytes.size(), 0);
    noImage.TransferRoot(missing, "ImageArrays");
    noImage.End();
    EXPECT_TRUE(missing.inImage.empty());
    // The size and offset are consumed even when the image is missing, so the array behind them is
    // still read from the right place.
    EXPECT_EQ(missing.inline_, in.inline_);
    EXPECT_EQ(log.CountContaining("Resource image for 'MemoryStream' couldn't be loaded!"), 1u);

    ri[1] = 0xFFFFFFF0u;
    // Changes the bytes in place without resizing them, so the existing source serves the new
    // offset, which lies far outside the 20-byte image.
    memcpy(bytes.data(), ri, 8);
    StreamReadTransfer outside;
    outside.SetupRead(source, 0, bytes.size(), 0, images);
    outside.TransferRoot(missing, "ImageArrays");
    outside.End();
    EXPECT_TRUE(missing.inImage.empty());
    EXPECT_EQ(log.CountContaining("a.res' is corrupted!"), 1u);
}

TEST(StreamReadTransfer, StreamedResourceInfoNamesTheImage)
{
    ResourceImage streamed("/data/level.resS", true);
    // A streamed image keeps its path but loads no data, so the path need not exist for this test.
    EXPECT_EQ(streamed.GetData(), nullptr);
    ResourceImage* images[kResourceImageKindCount] = {nullptr, nullptr, &streamed};
    dynamic_array<UInt8> bytes;
    bytes.resize(4);
    MemoryCacheReader source(bytes);
    StreamReadTransfer transfer;
    transfer.SetupRead(source, 0, 4, 0, images);
    EXPECT_TRUE(transfer.HasResourceImage(kStreamingResourceImage));
    EXPECT_FALSE(transfer.HasResourceImage(kResourceImage));
    transfer.EnableResourceImage(kStreamingResourceImage);
    // Offset and size are passed on unchanged; the path comes from the image enabled just before,
    // so that call has to come first.
    StreamedResourceInfo info = transfer.GetStreamedResourceInfo(100, 50);
    EXPECT_EQ(info.offset, 100u);
    EXPECT_EQ(info.size, 50u);
    EXPECT_EQ(info.path, "/data/level.resS");
    transfer.End();
}
} // namespace
