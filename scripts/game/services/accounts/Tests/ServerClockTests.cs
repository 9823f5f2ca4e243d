using System;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The clock check's server answers through the time request against the service simulator: a time
    // before 2000 is no answer, a time past 2038 is used.
    [TestFixture, Property("Label", "career-timers")]
    public class ServerClockTests
    {
        private AccountWorld world;
        private GameObject holder;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            world.UseDevice();
            holder = AccountWorld.SynchronisedAccounts();
            HighestTierSettings.Table.ServerCheckEnabled = true;
            world.SetReachability(2);
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            VantleEngine.Object.DestroyImmediate(holder);
            world.Dispose();
        }

        private void Ask(long seconds)
        {
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\ntime = " + seconds + "\n");
            ServerTimeRequest.Request(true);
            Assert.IsTrue(AccountWorld.RunUntil(() => !ServerTimeRequest.Busy));
        }

        [Test]
        public void A1970AnswerClearsTheBaselineAndOnePast2038SetsIt()
        {
            ClockCheck.HasBaseline = ClockCheck.BaselineValid = true;
            ClockCheck.BaselineOffset = TimeSpan.FromMinutes(3);
            Ask(0);
            Assert.IsFalse(ClockCheck.BaselineValid, "1970: unavailable");
            Assert.AreEqual(TimeSpan.FromMinutes(3), ClockCheck.BaselineOffset);

            Ask(4102444800L);
            Assert.IsTrue(ClockCheck.HasBaseline && ClockCheck.BaselineValid);
            Assert.Less(Math.Abs((new DateTime(2100, 1, 1) - DateTime.UtcNow - ClockCheck.BaselineOffset).TotalSeconds), 5.0);
        }
    }
}
