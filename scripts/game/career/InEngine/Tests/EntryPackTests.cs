using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    // A bought entry pack: its entries pay the race entries the allowance cannot, one entry a race, until it is
    // empty; the allowance pays first.
    [TestFixture, Property("Label", "career-rewards")]
    public class EntryPackTests
    {
        private TimersWorld world;
        private EnergyManager energy;
        private PlayerProfile profile;

        [SetUp]
        public void Begin()
        {
            world = new TimersWorld();
            profile = world.Profile;
            EnergyManager.Instance = null;
            energy = world.Career.Host.AddComponent<EnergyManager>();
            world.Store.Data.EnergySecondsPerPoint = 600;
        }

        [TearDown]
        public void End()
        {
            world.Dispose();
        }

        [Test]
        public void ThePackPaysTheEntriesTheAllowanceCannotOneARace()
        {
            profile.Data.Energy = 7;
            profile.Data.entryPackAmount = 2;
            Assert.IsTrue(energy.TrySpend(6), "the allowance pays first");
            Assert.AreEqual(1, profile.GetEnergy());
            Assert.AreEqual(2, profile.Data.entryPackAmount, "the pack untouched");

            Assert.IsTrue(EnergyManager.CanPay(6), "the pack can pay what the allowance cannot");
            Assert.IsTrue(energy.TrySpend(6));
            Assert.AreEqual(1, profile.GetEnergy(), "the allowance keeps its point");
            Assert.AreEqual(1, profile.Data.entryPackAmount);
            Assert.IsTrue(energy.TrySpend(8));
            Assert.AreEqual(0, profile.Data.entryPackAmount, "the pack is used up");

            Assert.IsFalse(EnergyManager.CanPay(6));
            Assert.IsFalse(energy.TrySpend(6), "no allowance and no pack: refused");
            Assert.AreEqual(1, profile.GetEnergy());
            Assert.AreEqual(0, profile.Data.entryPackAmount, "never below empty");
        }

        [Test]
        public void DrainingTheAllowanceTakesNothingFromThePack()
        {
            profile.Data.Energy = 0;
            profile.Data.entryPackAmount = 3;
            energy.Drain(true);
            Assert.AreEqual(3, profile.Data.entryPackAmount);
        }
    }
}
