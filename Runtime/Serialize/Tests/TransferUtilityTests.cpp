/*
 * Exercises type tree building, buffer round trips, object copying and reference collection on
 * TestAsset objects built by one fixture helper. The collection tests link assets through m_Strong
 * and m_Ref, then compare the gathered IDs with a fixed set or with the other collecting route.
 * CollectReferencedObjects itself runs on IDCollectorFunctor, so the last test really compares
 * seeding a fresh table from a set for each root with adding several roots to one table.
 */
#include "Runtime/Serialize/Tests/SerializeTestClasses.h"
#include "Runtime/Serialize/Tests/SerializeTestSupport.h"
#include "Runtime/Serialize/TransferUtility.h"

#include <gtest/gtest.h>

namespace
{
class TransferUtilityTest : public ObjectTestFixture
{
protected:
    TestAsset* Make(SInt32 value)
    {
        // The qualified name is needed because this Make hides the fixture's template of the same
        // name.
        TestAsset* asset = ObjectTestFixture::Make<TestAsset>();
        asset->m_Value = value;
        return asset;
    }
};

TEST_F(TransferUtilityTest, TypeTreeOfAnObjectHasOffsetsInsideIt)
{
    TestAsset* asset = Make(1);
    TypeTree tree;
    BuildTypeTree(*asset, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TestAsset");
    const TypeTree* value = FindTypeTreeNodeByPath(tree, "m_Value");
    // Stops the test here on a missing node, since the next checks dereference it.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->m_Type, "int");
    EXPECT_EQ(value->m_ByteOffset,
              SInt32(reinterpret_cast<char*>(&asset->m_Value) - reinterpret_cast<char*>(asset)));
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Name")->m_Type, "string");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Strong")->m_Type, "PPtr<Object>");
    EXPECT_NE(FindTypeTreeNodeByPath(tree, "m_Data.Array.size"), nullptr);
}

TEST_F(TransferUtilityTest, BuffersAndCopies)
{
    TestAsset* source = Make(7);
    source->SetName("src");
    source->m_Data = {1, 2, 3};
    source->m_Ref.SetInstanceID(-40);
    dynamic_array<UInt8> buffer;
    SerializeObjectToBuffer(*source, buffer, 0);
    TestAsset* copy = Make(0);
    // A value the source does not have, so the check for 0 below shows that the copy does not keep
    // its old flags.
    copy->SetHideFlags(3);
    CopyObjectData(*source, *copy);
    EXPECT_EQ(copy->m_Value, 7);
    EXPECT_STREQ(copy->GetName(), "src");
    EXPECT_EQ(copy->m_Data, source->m_Data);
    EXPECT_EQ(copy->m_Ref.GetInstanceID(), -40);
    EXPECT_EQ(copy->GetHideFlags(), 0);
    ASSERT_EQ(FinishRecords().size(), 1u);
    EXPECT_EQ(FinishRecords()[0].mode, kInstantiateOrCreateFromCode);

    LogCapture log;
    TestAsset* back = Make(0);
    DeserializeObjectFromBuffer(*back, buffer, 0);
    EXPECT_EQ(back->m_Data, source->m_Data);
    EXPECT_EQ(log.Count(), 0u);
    // Cutting two bytes makes the read ask for more than the buffer holds, which is reported once,
    // after the transfer has run.
    buffer.resize(buffer.size() - 2);
    DeserializeObjectFromBuffer(*back, buffer, 0);
    EXPECT_EQ(log.CountContaining("Error while reading serialized data."), 1u);
}

TEST_F(TransferUtilityTest, CollectingFollowsStrongReferencesOnly)
{
    TestAsset* root = Make(1);
    TestAsset* strong = Make(2);
    TestAsset* weak = Make(3);
    TestAsset* deeper = Make(4);
    root->m_Strong = PPtr<Object>(strong);
    root->m_Ref = PPtr<Object>(weak);
    strong->m_Strong = PPtr<Object>(deeper);
    deeper->m_Strong = PPtr<Object>(root); // a cycle ends where it started
    // The weak asset points into the collected group but nothing points strongly at it, so its own
    // ID stays out.
    weak->m_Strong = PPtr<Object>(deeper);
    std::set<SInt32> ids;
    CollectReferencedObjects(*root, ids);
    EXPECT_EQ(ids,
              (std::set<SInt32>{root->GetInstanceID(), strong->GetInstanceID(), deeper->GetInstanceID()}));
}

// The flat closure reaches what the set-based walk reaches, in ascending order: shared objects and
// cycles once, weak references not followed, and past the table's first growth.
TEST_F(TransferUtilityTest, TheFlatClosureMatchesTheCollectedSet)
{
    std::vector<TestAsset*> chain;
    for (int i = 0; i < 1500; ++i)
        chain.push_back(Make(i));
    for (size_t i = 0; i + 1 < chain.size(); ++i)
    {
        chain[i]->m_Strong = PPtr<Object>(chain[i + 1]);
        if (i % 7 == 0)
            chain[i]->m_Ref = PPtr<Object>(Make(-1)); // weak: not reached
    }
    // Closes a loop over the tail: a walk from chain[900] runs to chain[1499], then from
    // chain[600] to chain[899], giving 900 IDs.
    chain.back()->m_Strong = PPtr<Object>(chain[600]);
    TestAsset* second = Make(2000);
    second->m_Strong = PPtr<Object>(chain[1200]);
    TestAsset* alone = Make(2001);

    struct Case
    {
        std::vector<TestAsset*> roots;
    };
    // The expected sizes are 1500, 901, 1502 and 1. In the third case the walk from second takes
    // in chain[600] to chain[1499] first, so chain[0] adds just the 600 before them.
    const Case cases[] = {{{chain[0]}}, {{chain[900], second}}, {{second, chain[0], alone}}, {{alone}}};
    for (const Case& c : cases)
    {
        std::set<SInt32> expected;
        IDCollectorFunctor closure;
        for (TestAsset* root : c.roots)
        {
            CollectReferencedObjects(*root, expected);
            closure.Add(*root);
        }
        EXPECT_EQ(closure.size(), expected.size());
        EXPECT_EQ(closure.SortedIDs(), std::vector<SInt32>(expected.begin(), expected.end()));
    }
}
} // namespace
