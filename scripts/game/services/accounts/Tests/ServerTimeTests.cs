using System;
using NUnit.Framework;
using VantleEngine;

namespace GameServices.Tests
{
    // The server's time through the queue, and every way it can fail.
    [TestFixture, Property("Label", "services-accounts")]
    public class ServerTimeTests
    {
        private AccountWorld world;
        private GameObject holder;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            world = new AccountWorld();
            world.UseDevice();
            holder = AccountWorld.SynchronisedAccounts();
        }

        [TestFixtureTearDown]
        public void StopWorld()
        {
            VantleEngine.Object.DestroyImmediate(holder);
            world.Dispose();
        }

        [SetUp]
        public void Enabled()
        {
            HighestTierSettings.Table.ServerCheckEnabled = true;
            ClockCheck.CurrentOffset = TimeSpan.Zero;
            world.SetReachability(2);
        }

        private void Ask(string settings)
        {
            world.Simulator.WriteFile("accounts.txt", "signingKey = " + AccountWorld.SigningKey + "\n" + settings);
            ServerTimeRequest.Request(true);
            Assert.IsTrue(ServerTimeRequest.Busy);
            Assert.IsTrue(AccountWorld.RunUntil(() => !ServerTimeRequest.Busy));
        }

        [Test]
        public void ATimePast2038ReachesTheClockCheckAsADate()
        {
            // 2100-01-01 00:00:00.
            Ask("time = 4102444800\n");
            Assert.Less(Math.Abs((new DateTime(2100, 1, 1) - DateTime.UtcNow - ClockCheck.CurrentOffset).TotalSeconds), 5.0);
        }

        [Test]
        public void AnAnswerWithoutTheTimeFieldIsAFailure()
        {
            Ask("timeField = absent\n");
            Assert.AreEqual(TimeSpan.Zero, ClockCheck.CurrentOffset);
        }

        [TestCase(false, true)]
        [TestCase(true, false)]
        public void OfflineOrSwitchedOffItFailsAtOnceWithoutBusy(bool reachable, bool enabled)
        {
            world.SetReachability(reachable ? 2 : 0);
            HighestTierSettings.Table.ServerCheckEnabled = enabled;
            int sent = world.Simulator.Requests("/time/").Count;
            ServerTimeRequest.Request(false);
            Assert.IsFalse(ServerTimeRequest.Busy);
            world.SetReachability(2);
            AccountWorld.RunUntil(() => false, 0.2);
            Assert.AreEqual(sent, world.Simulator.Requests("/time/").Count);
        }

        [TestCase(200, "{\"time\": 0}", null, 0L)]
        [TestCase(200, "{\"time\": 2000000000}", null, 2000000000L)]
        [TestCase(200, "{\"time\": 1e3}", null, -1L)]
        [TestCase(200, "[1]", null, -1L)]
        [TestCase(200, "", null, -1L)]
        [TestCase(200, "{\"time\": 5}", "an error", -1L)]
        [TestCase(500, "{\"time\": 5}", null, -1L)]
        public void AnswersGiveADateOnlyWithAWholeTimeField(int status, string answer, string error, long seconds)
        {
            ClockCheck.CurrentOffset = TimeSpan.FromDays(-1);
            ServerTimeRequest.Busy = true;
            ServerTimeRequest.OnAnswer(answer, error, status, true);
            Assert.IsFalse(ServerTimeRequest.Busy);
            // The clock check takes dates from 2000 on; earlier ones count as no answer.
            if (seconds >= 946684800L)
                Assert.Less(Math.Abs((new DateTime(1970, 1, 1).AddSeconds(seconds) - DateTime.UtcNow - ClockCheck.CurrentOffset).TotalSeconds), 5.0);
            else
                Assert.AreEqual(TimeSpan.FromDays(-1), ClockCheck.CurrentOffset);
        }
    }
}
