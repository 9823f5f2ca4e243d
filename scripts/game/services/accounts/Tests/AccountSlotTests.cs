using System.Linq;
using NUnit.Framework;

namespace GameServices.Tests
{
    // The eight keychain slots and the look-ups among their accounts.
    [TestFixture, Property("Label", "services-accounts")]
    public class AccountSlotTests
    {
        private AccountWorld world;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            world.Dispose();
        }

        [SetUp]
        public void FreshDevice()
        {
            world.UseDevice();
        }

        private static Account Stored(int slot, string id, long lastUsed, string playerId)
        {
            var account = new Account { AccountId = id, AccountToken = "t-" + id, LastUsed = lastUsed, PlayerId = playerId };
            AccountSlotStore.Save(slot, account);
            return account;
        }

        [Test]
        public void AStoredAccountLoadsBackWithEveryStoredField()
        {
            var account = new Account
            {
                AccountId = "a1", AccountToken = "s3cr3t", LocalValue1 = "l1", LocalValue2 = "l2", PlayerId = "G:1", ServerTextA = "not stored",
                ServerTextB = "b", ServerTextC = "c", ServerStackName = "blue", RequestTag = "tag", LastUsed = 5000000000L,
                LastSeenTime = new System.DateTime(2012, 3, 4, 5, 6, 7), StoredOffset = new System.DateTime(12345678), OffsetStored = true,
                OffsetValid = true, GrantedSecondaryCurrency = 11, GrantedPrimaryCurrency = 22, GrantedCounter = 3, StoredNumber = 9,
                ServerNumber = 4, NewestApplicationVersion = "9.9",
            };
            AccountSlotStore.Save(2, account);
            Assert.IsTrue(AccountSlotStore.Exists(2));
            var back = new Account();
            Assert.IsTrue(AccountSlotStore.Load(2, back));
            Assert.AreEqual(new object[] { "a1", "s3cr3t", "l1", "l2", "G:1", "", "b", "c", "blue", "tag", 5000000000L, 11, 22, 3, 9, 0, "" },
                            new object[] { back.AccountId, back.AccountToken, back.LocalValue1, back.LocalValue2, back.PlayerId, back.ServerTextA,
                                           back.ServerTextB, back.ServerTextC, back.ServerStackName, back.RequestTag, back.LastUsed,
                                           back.GrantedSecondaryCurrency, back.GrantedPrimaryCurrency, back.GrantedCounter, back.StoredNumber,
                                           back.ServerNumber, back.NewestApplicationVersion });
            Assert.AreEqual(account.LastSeenTime, back.LastSeenTime);
            Assert.AreEqual(account.StoredOffset, back.StoredOffset);
            Assert.IsTrue(back.OffsetStored && back.OffsetValid);
            StringAssert.DoesNotContain("s3cr3t", account.Describe());
            StringAssert.Contains("a1", account.Describe());
        }

        [Test]
        public void AnEmptyTokenOrADamagedDocumentIsNotLoadedAndADamagedOneIsDeleted()
        {
            Stored(0, "a0", 10, "");
            Stored(1, "a1", 20, "");
            AccountSlotStore.Save(1, new Account { AccountId = "a1", AccountToken = "" });
            iOS.KeychainCreateWrapper(AccountSlotStore.SlotName(3));
            iOS.KeychainWriteString(eKeychain.ValueData, "{\"aid\": \"a3\", \"token\": \"x\"}");
            iOS.KeychainDestroyWrapper();
            iOS.KeychainCreateWrapper(AccountSlotStore.SlotName(4));
            iOS.KeychainWriteString(eKeychain.ValueData, "{not json");
            iOS.KeychainDestroyWrapper();
            var slots = new AccountSlots();
            Assert.AreEqual(new[] { 0 }, slots.Slots.Select(s => s.Key).ToArray());
            Assert.IsFalse(AccountSlotStore.Exists(1));
            // The slot lacking required keys existed and was deleted; the one that does not parse never existed.
            Assert.IsNull(AccountSlotStore.LoadDocument(3));
        }

        [Test]
        public void ANinthAccountReplacesTheLeastRecentlyUsedOne()
        {
            long[] used = { 50, 20, 70, 10, 90, 30, 60, 40 };
            for (int slot = 0; slot < 8; ++slot)
                Stored(slot, "a" + slot, used[slot], "");
            var slots = new AccountSlots();
            Assert.AreEqual(8, slots.Count);
            Account ninth = slots.CreateAccount("a8");
            Assert.AreEqual(3, slots.FindSlotOf(ninth));
            Assert.IsNull(slots.FindById("a3"));
            Assert.IsFalse(AccountSlotStore.Exists(3));
            ninth.AccountToken = "t-a8";
            slots.SaveAccount(ninth);
            Assert.AreEqual("a8", new AccountSlots().FindById("a8").AccountId);
        }

        [Test]
        public void TheMostRecentLookUpsSkipPlaceholdersAndWithTheFlagLinkedAccounts()
        {
            Stored(0, "a0", 10, "");
            Stored(1, "a1", 30, "G:1");
            Stored(2, Account.PlaceholderId, 99, "");
            Stored(3, "a3", 20, "");
            Stored(4, "a4", 25, "G:1");
            var slots = new AccountSlots();
            Assert.AreEqual("a1", slots.FindMostRecent(false).AccountId);
            Assert.AreEqual("a3", slots.FindMostRecent(true).AccountId);
            Assert.AreEqual("a1", slots.FindByPlayerId("G:1").AccountId);
            Assert.IsNull(slots.FindByPlayerId("G:2"));
            Assert.AreEqual(2, slots.FindSlotById(Account.PlaceholderId));
            Assert.IsTrue(slots.FindPlaceholder().IsPlaceholder);
            slots.DeleteAll();
            Assert.IsNull(new AccountSlots().FindMostRecent(false));
        }
    }
}
