/*
 * Checks what a script component's managed fields become in the stored bytes, and what those bytes
 * become when read back. The usual path builds a component of a fixture class, pokes values into
 * its managed instance, writes it, and compares the result with bytes put together by hand. Those
 * bytes are then read into a fresh component or the same one, and the type tree from the same
 * transfer call is compared by node name, type and flags. Writing is not free of side effects,
 * since it fills some null fields with new objects, so where a test writes and where it looks at a
 * field matters. The captured log is shared state: tests that look for errors empty it just before
 * the step they check.
 */
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/Tests/ScriptFieldTestSupport.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>

namespace
{
// Lists direct children only, in tree order, so comparing the result checks the order of the
// fields as well as which ones are there.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}

// Gets the tree by running the component's own VirtualTransfer with a transfer that records nodes
// instead of bytes. A null field that a write would fill may therefore matter here too, as the
// field walk is the component's own.
TypeTree TypeTreeOf(MonoBehaviour& behaviour)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &behaviour, int(sizeof(MonoBehaviour)));
    behaviour.VirtualTransfer(transfer);
    return tree;
}

// Finds the first direct child of that name. A miss records a test failure and gives back the node
// itself, so nested calls such as Child(Child(tree, "mask"), "m_Bits") still have a valid node to
// work on. The result refers into the tree passed in: keep it only while that tree lives, and use
// the result on a temporary tree within the same expression.
const TypeTree& Child(const TypeTree& node, const std::string& name)
{
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name)
            return child;
    ADD_FAILURE() << "no node " << name;
    return node;
}

// Counts error entries whose message, file and line all match exactly. A count lets a test ask for
// one entry and so notice a doubled message as well as an absent one.
int CountEntries(const std::vector<CapturedLog>& log, const std::string& message, const std::string& file,
                 int line)
{
    int count = 0;
    for (const CapturedLog& entry : log)
        if (entry.message == message && entry.file == file && entry.line == line &&
            entry.mode == kLogModeError)
            ++count;
    return count;
}

MonoString* Managed(const char* text)
{
    return CreateManagedString(text);
}

// Gives back each ID unchanged and records it. A remap pass with this functor should leave
// references pointing at the same objects, while the record shows which IDs really went through
// the pass.
class IdentityRemap : public GenerateIDFunctor
{
public:
    SInt32 RemapID(SInt32 id, TransferMetaFlags flags) override
    {
        seen.push_back(id);
        lastFlags = flags;
        return id;
    }
    std::vector<SInt32> seen;
    TransferMetaFlags lastFlags = 0;
};
} // namespace

// A one-byte field is padded to the next four-byte boundary before the following field starts.
// Here the flag takes one byte and three of padding, then the number 7 takes four, which makes
// eight bytes after the header.
TEST(ScriptFields, OneByteFieldsAlignAndOthersFollow)
{
    MonoBehaviour* a = MakeScriptComponent("BoolThenInt");
    ASSERT_NE(a->GetInstance(), nullptr);
    FieldValue<UInt8>(a->GetInstance(), "flag") = 1;
    FieldValue<SInt32>(a->GetInstance(), "number") = 7;
    ExpectedBytes expected = ComponentHeader(*a);
    expected.U8(1).Align().I32(7);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*a), expected));

    MonoBehaviour* copy = MakeScriptComponent("BoolThenInt");
    // Comparing the end position with the data size catches a field that reads too few or too many
    // bytes, even when the values checked below happen to be right.
    EXPECT_EQ(ReadInto(*copy, expected.Bytes()), expected.Bytes().size());
    EXPECT_EQ(FieldValue<UInt8>(copy->GetInstance(), "flag"), 1);
    EXPECT_EQ(FieldValue<SInt32>(copy->GetInstance(), "number"), 7);

    const TypeTree tree = TypeTreeOf(*a);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name",
                                                          "flag", "number"}));
    EXPECT_EQ(Child(tree, "flag").m_Type, "UInt8");
    // Only the low twelve bits are compared, so flags above them cannot fail this check. The bool
    // has 0x900 here and the int below has 0x800.
    EXPECT_EQ(Child(tree, "flag").m_MetaFlag & 0xFFF, 0x900u);
    EXPECT_TRUE(Child(tree, "flag").m_MetaFlag & kAlignBytesFlag);
    EXPECT_EQ(Child(tree, "number").m_Type, "int");
    EXPECT_EQ(Child(tree, "number").m_MetaFlag & 0xFFF, 0x800u);

    MonoBehaviour* two = MakeScriptComponent("TwoBools");
    FieldValue<UInt8>(two->GetInstance(), "first") = 1;
    FieldValue<UInt8>(two->GetInstance(), "second") = 1;
    ExpectedBytes bools = ComponentHeader(*two);
    // Each bool is aligned by itself, so two in a row take eight bytes and are not packed into one
    // group of four.
    bools.U8(1).Align().U8(1).Align();
    EXPECT_TRUE(SameBytes(StreamBytesOf(*two), bools));
    for (MonoBehaviour* b : {a, copy, two})
        DestroySingleObject(b);
}

// Sets one field of each value kind, then compares the bytes in field order. The values differ
// from field to field where possible, so two swapped fields show up in the comparison.
TEST(ScriptFields, ValueKindsInTheirStoredForms)
{
    MonoBehaviour* b = MakeScriptComponent("Values");
    MonoObject* o = b->GetInstance();
    const UInt8 colour[4] = {1, 2, 3, 4};
    // Copies the bytes one for one, so they lie in memory in the order 1, 2, 3, 4 whatever the
    // byte order of the machine. The expected data has them in that same order.
    memcpy(&FieldValue<UInt32>(o, "colour"), colour, 4);
    float* matrix = &FieldValue<float>(o, "matrix");
    // The indexes divisible by five, 0, 5, 10 and 15, are the diagonal of a four by four matrix.
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f; // identity
    // Memory holds the matrix column by column, so the index is column times four plus row: 1 * 4
    // + 0 = 4.
    matrix[1 * 4 + 0] = 5.0f;                   // row 0, column 1
    SetObjectField(o, "text", Managed("abc"));
    FieldValue<UInt8>(o, "small") = 9;
    FieldValue<float>(o, "ratio") = 0.5f;
    FieldValue<double>(o, "precise") = 1.25;
    float* floats = &FieldValue<float>(o, "v2");
    floats[0] = 1, floats[1] = 2;
    floats = &FieldValue<float>(o, "v3");
    floats[0] = 3, floats[1] = 4, floats[2] = 5;
    floats = &FieldValue<float>(o, "v4");
    floats[0] = 6, floats[1] = 7, floats[2] = 8, floats[3] = 9;
    floats = &FieldValue<float>(o, "rotation");
    floats[0] = 0, floats[1] = 0, floats[2] = 0, floats[3] = 1;
    floats = &FieldValue<float>(o, "area");
    floats[0] = 10, floats[1] = 11, floats[2] = 12, floats[3] = 13;
    floats = &FieldValue<float>(o, "box");
    for (int i = 0; i < 6; ++i)
        floats[i] = float(20 + i);
    floats = &FieldValue<float>(o, "tint");
    floats[0] = 0.25f, floats[1] = 0.5f, floats[2] = 0.75f, floats[3] = 1.0f;
    FieldValue<SInt32>(o, "mask") = 0x81;

    ExpectedBytes expected = ComponentHeader(*b);
    expected.U8(1).U8(2).U8(3).U8(4);
    // The stored form goes row by row, unlike memory. The 5 set at memory index 4 is therefore the
    // second float here, and a plain copy of the 16 floats would fail the comparison.
    const float rows[16] = {1, 5, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (float value : rows)
        expected.F32(value);
    // A string is its byte count followed by its characters, padded to four bytes: three letters
    // need one zero byte.
    expected.I32(3).U8('a').U8('b').U8('c').U8(0);
    expected.U8(9).Align().F32(0.5f).F64(1.25);
    expected.F32(1).F32(2).F32(3).F32(4).F32(5).F32(6).F32(7).F32(8).F32(9);
    expected.F32(0).F32(0).F32(0).F32(1).F32(10).F32(11).F32(12).F32(13);
    for (int i = 0; i < 6; ++i)
        expected.F32(float(20 + i));
    expected.F32(0.25f).F32(0.5f).F32(0.75f).F32(1.0f).I32(0x81);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*b), expected));

    // Read back into a fresh component: the same values, and the same bytes when written again.
    MonoBehaviour* copy = MakeScriptComponent("Values");
    EXPECT_EQ(ReadInto(*copy, expected.Bytes()), expected.Bytes().size());
    MonoObject* c = copy->GetInstance();
    EXPECT_EQ((&FieldValue<float>(c, "matrix"))[4], 5.0f);
    EXPECT_EQ(ManagedStringToString(reinterpret_cast<MonoString*>(ObjectField(c, "text"))), "abc");
    EXPECT_TRUE(SameBytes(StreamBytesOf(*copy), expected));

    // The type tree's forms.
    const TypeTree tree = TypeTreeOf(*b);
    const std::vector<std::pair<const char*, const char*>> types = {
        {"colour", "ColorRGBA"}, {"matrix", "Matrix4x4f"},    {"text", "string"}, {"small", "UInt8"},
        {"ratio", "float"},      {"precise", "double"},       {"v2", "Vector2f"}, {"v3", "Vector3f"},
        {"v4", "Vector4f"},      {"rotation", "Quaternionf"}, {"area", "Rectf"},  {"box", "AABB"},
        {"tint", "ColorRGBA"},   {"mask", "BitField"}};
    for (const auto& [name, type] : types)
        EXPECT_EQ(Child(tree, name).m_Type, type) << name;
    EXPECT_EQ(Child(tree, "colour").m_Version, 2);
    EXPECT_EQ(ChildNames(Child(tree, "colour")), (std::vector<std::string>{"rgba"}));
    EXPECT_EQ(Child(Child(tree, "colour"), "rgba").m_Type, "UInt32");
    // Indexes count the nodes in order. If the matrix is node n, its first child is n + 1 and e01
    // is n + 2, so the second child must be row 0, column 1, matching the row order of the bytes.
    EXPECT_EQ(Child(Child(tree, "matrix"), "e01").m_Index, Child(tree, "matrix").m_Index + 2);
    EXPECT_EQ(ChildNames(Child(tree, "box")), (std::vector<std::string>{"m_Center", "m_Extent"}));
    EXPECT_EQ(Child(tree, "mask").m_Version, 2);
    // Mask and expected value are the same, so both bits have to be set while the other flags are
    // ignored.
    EXPECT_EQ(Child(Child(tree, "mask"), "m_Bits").m_MetaFlag & 0x400001, 0x400001u);
    EXPECT_EQ(Child(tree, "small").m_MetaFlag & 0xFFF, 0x900u);

    // A null string is written as empty and read back as an empty string, never null.
    SetObjectField(o, "text", nullptr);
    const std::vector<uint8_t> nullText = ToVector(StreamBytesOf(*b));
    ExpectedBytes header = ComponentHeader(*b);
    ASSERT_GT(nullText.size(), header.Bytes().size() + 20);
    // The string's count follows four colour bytes and 16 matrix floats of four bytes each, so it
    // starts 68 bytes after the header.
    const size_t textAt = header.Bytes().size() + 4 + 64;
    EXPECT_EQ(std::vector<uint8_t>(nullText.begin() + textAt, nullText.begin() + textAt + 4),
              (std::vector<uint8_t>{0, 0, 0, 0}));
    // The copy still holds "abc" from the earlier read, so an empty string afterwards shows that
    // the read replaced the old value and did not just skip the field.
    ReadInto(*copy, nullText);
    MonoString* empty = reinterpret_cast<MonoString*>(ObjectField(c, "text"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(mono_string_length(empty), 0);

    // The remap kind leaves every value as it is.
    const std::vector<uint8_t> before = ToVector(StreamBytesOf(*copy));
    IdentityRemap remap;
    ReferenceRemapTransfer transfer(&remap, true, 0);
    copy->VirtualTransfer(transfer);
    EXPECT_EQ(ToVector(StreamBytesOf(*copy)), before);
    DestroySingleObject(b);
    DestroySingleObject(copy);
}

// An enumeration is stored like its base type: the byte one takes one byte and padding, the int
// one four bytes. The 64-bit field and the field named shorts are refused with an error and add no
// bytes, so 5 comes straight after 1 in the data although "wide" was set.
TEST(ScriptFields, EnumerationsByTheirBaseType)
{
    MonoBehaviour* b = MakeScriptComponent("Enums");
    MonoObject* o = b->GetInstance();
    FieldValue<UInt8>(o, "small") = 2;
    FieldValue<SInt32>(o, "normal") = 1;
    FieldValue<int64_t>(o, "wide") = 1;
    FieldValue<SInt32>(o, "after") = 5;
    FieldValue<SInt32>(o, "last") = 6;
    // Drops what building the component may have logged, so that the counts below cover the write
    // alone.
    TakeCapturedLog();
    ExpectedBytes expected = ComponentHeader(*b);
    expected.U8(2).Align().I32(1).I32(5).I32(6);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*b), expected));
    const std::vector<CapturedLog> log = TakeCapturedLog();
    // File and line are literals matched against the log entry. A change to the position the error
    // reports has to be made here as well.
    EXPECT_EQ(
        CountEntries(log, "Unsupported enum type: wide", "Runtime/Mono/MonoBehaviourSerialization", 464), 1);
    EXPECT_EQ(CountEntries(log, "Unsupported enum type: shorts",
                           "Runtime/Mono/MonoBehaviourSerialization_Array", 431),
              1);

    // Reading goes on past the refused fields too.
    MonoBehaviour* copy = MakeScriptComponent("Enums");
    EXPECT_EQ(ReadInto(*copy, expected.Bytes()), expected.Bytes().size());
    EXPECT_EQ(FieldValue<SInt32>(copy->GetInstance(), "last"), 6);
    EXPECT_EQ(FieldValue<UInt8>(copy->GetInstance(), "small"), 2);
    // The byte enumeration has 0x800 in the tree, while the plain byte fields in the other tests
    // have 0x900. Its bytes are padded all the same.
    EXPECT_EQ(Child(TypeTreeOf(*b), "small").m_MetaFlag & 0xFFF, 0x800u);
    // Empties the log again, so entries from the read and the tree are not left behind for a later
    // test.
    TakeCapturedLog();
    DestroySingleObject(b);
    DestroySingleObject(copy);
}

// Runs a table of classes through one write each, then looks at the objects that writing creates
// and at the nested type node.
TEST(ScriptFields, WhichFieldsOfWhichClassesAreStored)
{
    struct Case
    {
        const char* className;
        std::vector<std::pair<const char*, SInt32>> values; // set before writing
        std::vector<SInt32> stored;                         // the ints written, in order
    };
    // Values are distinct within a case, so a wrong int in the bytes points at the field it came
    // from. "Access" sets 1 to 7 and expects 2, 5 and 7, which are shown, open and end. The zeros
    // in "PrivateAll" and "SelfNesting" belong to ints that the table does not set.
    const std::vector<Case> cases = {
        // Base class fields first.
        {"ChainDerived", {{"b", 1}, {"c", 2}}, {1, 2}},
        // Private, protected and internal need "SerializeField"; read-only, static, not-serialized and
        // unsupported types are left out.
        {"Access",
         {{"hidden", 1},
          {"shown", 2},
          {"prot", 3},
          {"intern", 4},
          {"open", 5},
          {"transientValue", 6},
          {"end", 7}},
         {2, 5, 7}},
        // The class attribute admits its own private fields, not those of the classes it nests.
        {"PrivateAll", {{"p", 1}, {"q", 2}, {"r", 3}}, {1, 2, 3, 0}},
        // A field of its own class is left out; a class without the serializable flag too.
        {"SelfNesting", {}, {0, 0}},
        {"PlainNested", {{"after", 9}}, {9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        MonoBehaviour* b = MakeScriptComponent(c.className);
        // Stops the test here if the script instance was not built, because the field helpers
        // below read through the pointer.
        ASSERT_NE(b->GetInstance(), nullptr);
        for (const auto& [name, value] : c.values)
            FieldValue<SInt32>(b->GetInstance(), name) = value;
        ExpectedBytes expected = ComponentHeader(*b);
        for (SInt32 value : c.stored)
            expected.I32(value);
        EXPECT_TRUE(SameBytes(StreamBytesOf(*b), expected));
        DestroySingleObject(b);
    }

    // Writing fills null nested objects with new ones; non-serializable classes stay null.
    MonoBehaviour* self = MakeScriptComponent("SelfNesting");
    EXPECT_EQ(ObjectField(self->GetInstance(), "root"), nullptr);
    // Called only for its side effect on the null field; the bytes were already compared in the
    // loop above.
    StreamBytesOf(*self);
    MonoObject* root = ObjectField(self->GetInstance(), "root");
    ASSERT_NE(root, nullptr);
    // This field has the class that contains it. Filling it would create an object with another
    // such field, and so on without end, so it has to stay null.
    EXPECT_EQ(ObjectField(root, "next"), nullptr);
    MonoBehaviour* plain = MakeScriptComponent("PlainNested");
    StreamBytesOf(*plain);
    EXPECT_EQ(ObjectField(plain->GetInstance(), "plain"), nullptr);

    // The nested node is named after the field, typed by the class's simple name.
    MonoBehaviour* privateAll = MakeScriptComponent("PrivateAll");
    const TypeTree tree = TypeTreeOf(*privateAll);
    const TypeTree& inner = Child(tree, "inner");
    EXPECT_EQ(inner.m_Type, "Inner");
    EXPECT_EQ(inner.m_MetaFlag & 0xFFF, 0x800u);
    EXPECT_EQ(ChildNames(inner), (std::vector<std::string>{"visible"}));
    for (MonoBehaviour* b : {self, plain, privateAll})
        DestroySingleObject(b);
}

// Nested objects are followed to depth eight and no further. The fields after the chain must still
// be written and read at the right place.
TEST(ScriptFields, NineDeepChainStopsAtDepthEight)
{
    MonoBehaviour* b = MakeScriptComponent("DeepChain");
    // Belongs to the component itself, not to the chain, so finding 99 after the chain shows that
    // the transfer carries on once the depth limit is met.
    FieldValue<SInt32>(b->GetInstance(), "tail") = 99;
    // Writing creates the chain; give each level its depth as value.
    StreamBytesOf(*b);
    MonoObject* level = ObjectField(b->GetInstance(), "chain");
    for (int depth = 1; depth <= 8; ++depth)
    {
        ASSERT_NE(level, nullptr) << depth;
        FieldValue<SInt32>(level, "value") = depth;
        // Set so that it would be noticed in the bytes. The expected data has no 80: after the
        // eighth value comes the component's own tail.
        if (depth == 8)
            FieldValue<SInt32>(level, "after") = 80;
        // On the last round this reads the eighth level's link, which the check after the loop
        // expects to be null.
        level = ObjectField(level, "next");
    }
    EXPECT_EQ(level, nullptr) << "the ninth level is never created";
    ExpectedBytes expected = ComponentHeader(*b);
    // One int per level, 1 to 8, and then the tail: nine ints, or 36 bytes, after the header.
    for (int depth = 1; depth <= 8; ++depth)
        expected.I32(depth);
    expected.I32(99);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*b), expected));

    MonoBehaviour* copy = MakeScriptComponent("DeepChain");
    EXPECT_EQ(ReadInto(*copy, expected.Bytes()), expected.Bytes().size());
    EXPECT_EQ(FieldValue<SInt32>(copy->GetInstance(), "tail"), 99);
    DestroySingleObject(b);
    DestroySingleObject(copy);
}

// Covers arrays and lists in different states: null, partly filled, with null elements, and with
// an element type that is not stored. The same component is written and then read over, so the
// test can tell reused objects from new ones.
TEST(ScriptFields, ArraysAndLists)
{
    MonoBehaviour* b = MakeScriptComponent("Arrays");
    MonoObject* o = b->GetInstance();
    MonoDomain* domain = mono_domain_get();

    // A list of floats with capacity 8 holding 3 items.
    MonoClass* listClass = mono_class_from_mono_type(mono_field_get_type(FieldOf(o, "floats")));
    MonoObject* list = mono_object_new(domain, listClass);
    // The constructor has to run before the fields are set by hand, as it gives the list its own
    // initial backing array and would replace the one set below.
    mono_runtime_object_init(list);
    MonoArray* items = mono_array_new(domain, mono_get_single_class(), 8);
    for (int i = 0; i < 3; ++i)
        mono_array_set(items, float, i, float(i + 1));
    mono_field_set_value(list, mono_class_get_field_from_name(listClass, "_items"), items);
    // The count makes the first three of the eight slots the list's items. A writer that went by
    // the length of the backing array would store five extra floats.
    FieldValue<SInt32>(list, "_size") = 3;
    SetObjectField(o, "floats", list);

    MonoArray* bools = mono_array_new(domain, mono_get_boolean_class(), 3);
    mono_array_set(bools, UInt8, 0, 1);
    // Item 1 keeps the zero of a new array, which gives the bytes 1, 0, 1.
    mono_array_set(bools, UInt8, 2, 1);
    SetObjectField(o, "bools", bools);
    MonoArray* strings = mono_array_new(domain, mono_get_string_class(), 2);
    mono_array_setref(strings, 0, Managed("x"));
    SetObjectField(o, "strings", strings);
    // Doubles are not stored as array elements, so this field must be absent from both the bytes
    // and the type tree while the array object stays in place.
    MonoArray* doubles = mono_array_new(domain, mono_get_double_class(), 2);
    SetObjectField(o, "doubles", doubles);
    MonoClass* itemClass = FixtureClass("Item");
    // Element 0 is left null on purpose, for the write to fill; element 1 is set below.
    MonoArray* itemArray = mono_array_new(domain, itemClass, 2);
    MonoObject* second = CreateDefaultScriptObject(itemClass);
    FieldValue<SInt32>(second, "id") = 7;
    SetObjectField(second, "label", Managed("seven"));
    mono_array_setref(itemArray, 1, second);
    SetObjectField(o, "items", itemArray);
    FieldValue<SInt32>(o, "end") = 42;

    // Has to come before the expected bytes are built, because the write creates element 0 and its
    // id is needed there.
    const std::vector<uint8_t> written = ToVector(StreamBytesOf(*b));
    // Writing fills the null list and the null element; the null int array stays as it is.
    MonoObject* nullList = ObjectField(o, "nullList");
    ASSERT_NE(nullList, nullptr);
    EXPECT_EQ(FieldValue<SInt32>(nullList, "_size"), 0);
    MonoObject* first = mono_array_get(itemArray, MonoObject*, 0);
    ASSERT_NE(first, nullptr);
    const SInt32 firstID = FieldValue<SInt32>(first, "id");
    // An id of 100 or more cannot come from zeroed memory, so the new element was initialised by
    // its class. The expected bytes use the id found, not a fixed number.
    EXPECT_GE(firstID, 100);

    ExpectedBytes expected = ComponentHeader(*b);
    expected.I32(0);                                          // ints: null
    expected.I32(3).F32(1).F32(2).F32(3);                     // floats: the list's items only
    expected.I32(0);                                          // nullList
    // Count, three bytes and one byte of padding: the array is aligned once at its end, unlike
    // single bool fields, which are padded one by one.
    expected.I32(3).U8(1).U8(0).U8(1).Align();                // bools as bytes
    expected.I32(2).Str("x").Str("");                         // strings, the null one empty
    expected.I32(2).I32(firstID).Str("").I32(7).Str("seven"); // items
    expected.I32(42);
    EXPECT_TRUE(SameBytes(ToDynamic(written), expected));

    // Reading: a new array for the null one, the list at its stored count, the item objects reused.
    MonoObject* keptFirst = first;
    // Puts in a wrong id, so that finding the old one after the read shows that the read wrote
    // into this object.
    FieldValue<SInt32>(first, "id") = -1;
    SetObjectField(o, "ints", nullptr);
    EXPECT_EQ(ReadInto(*b, expected.Bytes()), expected.Bytes().size());
    MonoArray* ints = reinterpret_cast<MonoArray*>(ObjectField(o, "ints"));
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(mono_array_length(ints), 0u);
    MonoObject* readList = ObjectField(o, "floats");
    EXPECT_EQ(FieldValue<SInt32>(readList, "_size"), 3);
    MonoArray* readItems = reinterpret_cast<MonoArray*>(ObjectField(readList, "_items"));
    // The backing array had eight slots before the read and has three now, as many as the stored
    // count.
    ASSERT_EQ(mono_array_length(readItems), 3u);
    EXPECT_EQ(mono_array_get(readItems, float, 2), 3.0f);
    MonoArray* readStrings = reinterpret_cast<MonoArray*>(ObjectField(o, "strings"));
    ASSERT_EQ(mono_array_length(readStrings), 2u);
    ASSERT_NE(mono_array_get(readStrings, MonoString*, 1), nullptr);
    EXPECT_EQ(mono_string_length(mono_array_get(readStrings, MonoString*, 1)), 0);
    // Compares the array and its first element by address. Equal contents in new objects would not
    // be enough, since other holders of the old ones would no longer see the component's data.
    EXPECT_EQ(ObjectField(o, "items"), reinterpret_cast<MonoObject*>(itemArray));
    EXPECT_EQ(mono_array_get(itemArray, MonoObject*, 0), keptFirst);
    EXPECT_EQ(FieldValue<SInt32>(keptFirst, "id"), firstID);
    EXPECT_EQ(FieldValue<SInt32>(o, "end"), 42);
    // Skipped element types keep their arrays.
    EXPECT_EQ(ObjectField(o, "doubles"), reinterpret_cast<MonoObject*>(doubles));

    // Type tree: value arrays as "vector", byte arrays for booleans, object arrays by their class.
    const TypeTree tree = TypeTreeOf(*b);
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name", "ints", "floats",
                                        "nullList", "bools", "strings", "items", "end"}));
    EXPECT_EQ(Child(tree, "floats").m_Type, "vector");
    EXPECT_EQ(Child(Child(Child(tree, "floats"), "Array"), "data").m_Type, "float");
    EXPECT_EQ(Child(Child(Child(tree, "bools"), "Array"), "data").m_Type, "UInt8");
    EXPECT_EQ(Child(tree, "bools").m_MetaFlag & 0xFFF, 0x900u);
    EXPECT_EQ(Child(Child(Child(tree, "strings"), "Array"), "data").m_Type, "string");
    const TypeTree& itemNode = Child(tree, "items");
    // The class name sits on the outer array node, while the element node below it has the general
    // type "Generic Mono".
    EXPECT_EQ(itemNode.m_Type, "Item");
    const TypeTree& data = Child(Child(itemNode, "Array"), "data");
    EXPECT_EQ(data.m_Type, "Generic Mono");
    EXPECT_EQ(ChildNames(data), (std::vector<std::string>{"id", "label"}));
    DestroySingleObject(b);
}

// Counts read from damaged data: the field keeps its value and the reader's corruption error is logged.
TEST(ScriptFields, DamagedCountsLeaveTheFieldAsItWas)
{
    MonoBehaviour* b = MakeScriptComponent("Arrays");
    MonoObject* o = b->GetInstance();
    // Two elements make this array distinct from the empty one a read creates for null, and its
    // address is compared after each round.
    MonoArray* ints = mono_array_new(mono_domain_get(), mono_get_int32_class(), 2);
    SetObjectField(o, "ints", ints);
    // A negative count, the largest int, and a count that looks plausible but does not fit the
    // data: 1000 ints need 4000 bytes and only eight follow.
    for (SInt32 count : {-1, 0x7FFFFFFF, 1000})
    {
        SCOPED_TRACE(count);
        ExpectedBytes damaged = ComponentHeader(*b);
        damaged.I32(count).I32(1).I32(2);
        // Emptied in each round, so each bad count has to log an error of its own.
        TakeCapturedLog();
        ReadInto(*b, damaged.Bytes());
        EXPECT_EQ(ObjectField(o, "ints"), reinterpret_cast<MonoObject*>(ints));
        EXPECT_FALSE(TakeCapturedLog().empty());
    }
    DestroySingleObject(b);
}

// References are stored as object IDs and turned back into managed objects on reading. The field
// order behind the byte lists is own, nothing, three, list, enemy, cam.
TEST(ScriptFields, ReferencesToEngineObjects)
{
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    Transform* transform = Object::Produce<Transform>();
    transform->Reset();
    go->AddComponentInternal(transform);
    Transform* other = Object::Produce<Transform>();
    other->Reset();
    MonoBehaviour* enemy = MakeScriptComponent("EnemyScript");
    MonoBehaviour* b = MakeScriptComponent("Refs");
    // Puts the component on the game object, which is why the expected header below carries that
    // object's ID instead of zero.
    go->AddComponentInternal(b);
    MonoObject* o = b->GetInstance();
    MonoObject* own = GetOrCreateManagedWrapper(transform);
    SetObjectField(o, "own", own);
    MonoArray* three = mono_array_new(mono_domain_get(), mono_object_get_class(own), 3);
    // Only slots 0 and 2 are set. The null between them must keep its place as a zero reference,
    // or the third element would move up.
    mono_array_setref(three, 0, own);
    mono_array_setref(three, 2, GetOrCreateManagedWrapper(other));
    SetObjectField(o, "three", three);
    SetObjectField(o, "enemy", enemy->GetInstance());

    ExpectedBytes expected = ComponentHeader(*b, go->GetInstanceID());
    expected.Ref(transform->GetInstanceID()).Ref(0);
    expected.I32(3).Ref(transform->GetInstanceID()).Ref(0).Ref(other->GetInstanceID());
    expected.I32(0).Ref(enemy->GetInstanceID()).Ref(0);
    EXPECT_TRUE(SameBytes(StreamBytesOf(*b), expected));

    // Reading gives the same managed objects back, the null in the middle included.
    MonoBehaviour* copy = MakeScriptComponent("Refs");
    EXPECT_EQ(ReadInto(*copy, expected.Bytes()), expected.Bytes().size());
    MonoObject* c = copy->GetInstance();
    // The same address is expected, so the stored ID has to lead to the wrapper that already
    // exists and not to a second one for the same transform.
    EXPECT_EQ(ObjectField(c, "own"), own);
    EXPECT_EQ(ObjectField(c, "nothing"), nullptr);
    MonoArray* readThree = reinterpret_cast<MonoArray*>(ObjectField(c, "three"));
    ASSERT_EQ(mono_array_length(readThree), 3u);
    EXPECT_EQ(mono_array_get(readThree, MonoObject*, 0), own);
    EXPECT_EQ(mono_array_get(readThree, MonoObject*, 1), nullptr);
    EXPECT_EQ(ObjectField(c, "enemy"), enemy->GetInstance());

    // A reference to an object of another class reads as null, logged with the field and both classes.
    ExpectedBytes wrong = ComponentHeader(*copy, go->GetInstanceID());
    // The first five fields are empty; the last one, cam, gets the ID of a transform, which does
    // not fit a Camera field.
    wrong.Ref(0).Ref(0).I32(0).I32(0).Ref(0).Ref(transform->GetInstanceID());
    TakeCapturedLog();
    ReadInto(*copy, wrong.Bytes());
    EXPECT_EQ(ObjectField(c, "cam"), nullptr);
    bool logged = false;
    for (const CapturedLog& entry : TakeCapturedLog())
        logged |= entry.message.find("'cam'") != std::string::npos &&
                  entry.message.find("Transform") != std::string::npos &&
                  entry.message.find("Camera") != std::string::npos && entry.mode == kLogModeError;
    EXPECT_TRUE(logged);

    // A reference to a behaviour whose script is missing reads as null, logged once with the field.
    MonoBehaviour* scriptless = Object::Produce<MonoBehaviour>();
    ExpectedBytes missing = ComponentHeader(*copy, go->GetInstanceID());
    missing.Ref(0).Ref(0).I32(0).I32(0).Ref(scriptless->GetInstanceID()).Ref(0);
    // Starts from a valid object, so that null after the read can only mean that the read cleared
    // the field.
    SetObjectField(c, "enemy", enemy->GetInstance());
    TakeCapturedLog();
    ReadInto(*copy, missing.Bytes());
    EXPECT_EQ(ObjectField(c, "enemy"), nullptr);
    // Counts the matching entries where the check above only asked for one at least, so a message
    // logged twice fails.
    int missingLines = 0;
    for (const CapturedLog& entry : TakeCapturedLog())
        missingLines += entry.message.find("'enemy'") != std::string::npos &&
                        entry.message.find("script is missing") != std::string::npos &&
                        entry.mode == kLogModeError;
    EXPECT_EQ(missingLines, 1);
    DestroySingleObject(scriptless);

    // Remapping with write-back turns the null array into an empty one and stores the new objects.
    SetObjectField(c, "three", nullptr);
    // The two reads before this one stored zero in the field, so it needs an object again for the
    // remap to have something to keep.
    SetObjectField(c, "own", own);
    IdentityRemap remap;
    ReferenceRemapTransfer transfer(&remap, true, 0);
    copy->VirtualTransfer(transfer);
    MonoArray* remapped = reinterpret_cast<MonoArray*>(ObjectField(c, "three"));
    ASSERT_NE(remapped, nullptr);
    EXPECT_EQ(mono_array_length(remapped), 0u);
    EXPECT_EQ(ObjectField(c, "own"), own);
    // Without this, an unchanged field would prove little: the ID must really have been handed to
    // the functor.
    EXPECT_NE(std::find(remap.seen.begin(), remap.seen.end(), transform->GetInstanceID()), remap.seen.end());
    EXPECT_NE(ObjectField(c, "list"), nullptr);

    // Type names of references.
    const TypeTree tree = TypeTreeOf(*b);
    EXPECT_EQ(Child(tree, "own").m_Type, "PPtr<$Transform>");
    EXPECT_EQ(Child(tree, "enemy").m_Type, "PPtr<$EnemyScript>");
    EXPECT_EQ(ChildNames(Child(tree, "enemy")), (std::vector<std::string>{"m_FileID", "m_PathID"}));
    EXPECT_EQ(Child(tree, "three").m_Type, "vector");
    EXPECT_EQ(Child(Child(Child(tree, "three"), "Array"), "data").m_Type, "PPtr<$Transform>");
    // A null class keeps the form and leaves the name empty.
    EXPECT_EQ(MakePPtrTypeName(nullptr), "PPtr<$>");
    // A class name longer than 120 characters keeps its form.
    const std::string longName = "ScriptWhoseNameIsLong" + std::string(120, 'X');
    // Checked first because a class that is not found would be null, and the name built from it
    // would be the short "PPtr<$>".
    ASSERT_NE(FixtureClass(longName.c_str()), nullptr);
    EXPECT_EQ(MakePPtrTypeName(FixtureClass(longName.c_str())), "PPtr<$" + longName + ">");

    DestroySingleObject(copy);
    DestroySingleObject(b);
    DestroySingleObject(enemy);
    DestroySingleObject(other);
    DestroySingleObject(transform);
    DestroySingleObject(go);
}

// A curve field is stored by the native curve's own transfer and not field by field. The int after
// it shows whether the curve took exactly its own bytes.
TEST(ScriptFields, CurveFieldsGoThroughTheCurvesOwnTransfer)
{
    MonoBehaviour* b = MakeScriptComponent("Curves");
    FieldValue<SInt32>(b->GetInstance(), "after") = 3;
    const std::vector<uint8_t> written = ToVector(StreamBytesOf(*b));
    MonoObject* curve = ObjectField(b->GetInstance(), "curve");
    ASSERT_NE(curve, nullptr) << "writing fills a null curve";
    // The managed curve holds a pointer to the native one. The casts are not checked at run time,
    // so this works only for a managed object of the kind that holds such a record.
    AnimationCurve* native =
        static_cast<AnimationCurve*>(reinterpret_cast<PointerHoldingManagedObject*>(curve)->nativeRecord);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetKeyCount(), 0);

    // A default curve written directly through its transfer supplies the expected bytes, so the
    // test does not repeat the curve's layout. It matches because the curve that writing creates
    // has no keys either.
    AnimationCurve reference;
    dynamic_array<UInt8> curveBytes;
    {
        // Writing is completed and the writer and its sink end with this block, before the
        // collected bytes are used.
        MemoryCacheWriter sink(curveBytes);
        StreamWriteTransfer writer;
        writer.SetupWrite(sink, 0);
        AnimationCurveTransferWrite(reference, writer, "curve", kScriptFieldMetaFlags);
        ASSERT_TRUE(writer.CompleteWriting());
    }
    ExpectedBytes expected = ComponentHeader(*b);
    expected.Append(ToVector(curveBytes)).I32(3);
    EXPECT_TRUE(SameBytes(ToDynamic(written), expected));

    // A stored key comes back into the curve of the field.
    Keyframe key;
    key.time = 1.0f;
    key.value = 2.0f;
    // Changes the native curve behind the field, so the next write includes the key without the
    // managed field being set again.
    native->AddKey(key);
    const std::vector<uint8_t> withKey = ToVector(StreamBytesOf(*b));
    MonoBehaviour* copy = MakeScriptComponent("Curves");
    EXPECT_EQ(ReadInto(*copy, withKey), withKey.size());
    MonoObject* readCurve = ObjectField(copy->GetInstance(), "curve");
    ASSERT_NE(readCurve, nullptr);
    AnimationCurve* readNative =
        static_cast<AnimationCurve*>(reinterpret_cast<PointerHoldingManagedObject*>(readCurve)->nativeRecord);
    // Must hold before key 0 is fetched on the next line.
    ASSERT_EQ(readNative->GetKeyCount(), 1);
    EXPECT_EQ(readNative->GetKey(0).value, 2.0f);
    EXPECT_EQ(FieldValue<SInt32>(copy->GetInstance(), "after"), 3);
    EXPECT_EQ(Child(TypeTreeOf(*b), "curve").m_Type, "AnimationCurve");
    DestroySingleObject(b);
    DestroySingleObject(copy);
}
