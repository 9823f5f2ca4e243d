using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.CarTests
{
    // The player's start-up on the shipped bundle: the car list's load and the restart at the end of the same
    // start-up both hand the current car to the upgrade stats calculator, and how many frames lie between
    // them depends on how fast the device loads.
    [TestFixture, Property("Label", "reliability-3")]
    public class StartUpRatingTests
    {
        private PlayerProfileManager profiles;
        private UpgradeStatsCalculator calculator;
        private readonly List<string> heard = new List<string>();

        [TestFixtureSetUp]
        public void WaitForTheStartUp()
        {
            VantleHost.Probe.SetUpFrames();
            var clock = System.Diagnostics.Stopwatch.StartNew();
            while (!IsStartedUp() && clock.Elapsed.TotalSeconds < 120)
                VantleHost.Probe.RunFrames(1, 0.05f);
            Assert.IsTrue(IsStartedUp(), "the player's start-up is up; not ready: " + GameReset.FirstNotReady());
            profiles = PlayerProfileManager.Instance;
            calculator = UpgradeStatsCalculator.Instance;
            Assert.IsNotNull(profiles.Current, "the start-up's career");
            Assert.IsNotNull(calculator, "the start-up's calculator");
            calculator.StatsReady += (key, tier, rating) => heard.Add(calculator.Player.CarKey);
        }

        private static bool IsStartedUp()
        {
            UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
            return GameReset.Ready && (stats == null || !stats.IsRunning);
        }

        [SetUp]
        public void Clear()
        {
            VantleHost.Probe.ClearLog();
            heard.Clear();
        }

        private static int RatedLines()
        {
            int n = 0;
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i).Contains("UpgradeStatsCalculator: the player's car '"))
                    ++n;
            return n;
        }

        private static void Restart()
        {
            AssetSystemManager.RaiseRestarted(default(AssetSystemManager.Reason));
        }

        [Test]
        public void TheCarIsRatedOnceHoweverManyFramesLieBetweenTheCarListsLoadAndTheRestart()
        {
            foreach (int between in new[] { 0, 5, 80 })
            {
                Clear();
                profiles.EnsureStarterCar();
                Assert.IsTrue(calculator.IsRatingPlayer, between + ": the car list's load starts the run");
                VantleHost.Probe.RunFrames(between, 0.02f);
                Restart();
                VantleHost.Probe.RunFrames(80, 0.02f);
                Assert.IsFalse(calculator.IsRunning, between.ToString());
                Assert.AreEqual(1, heard.Count, between + " frames between: one event");
                Assert.AreEqual(1, RatedLines(), between + " frames between: one rating in the log");
                Assert.AreSame(calculator.Player, profiles.Current.CurrentCarSnapshot, between.ToString());
            }
        }

        [Test]
        public void TheRestartRatesAgainAfterACancelledRunAnotherCurrentCarOrAnotherRating()
        {
            PlayerProfileData data = profiles.Current.Data;
            string kept = data.CurrentCarKey;
            var hatch = new CarGarageInstance();
            hatch.SetUp("hatch");
            try
            {
                profiles.EnsureStarterCar();
                calculator.CancelRun();
                Restart();
                Assert.IsTrue(calculator.IsRatingPlayer, "a cancelled run is run again");
                VantleHost.Probe.RunFrames(80, 0.02f);

                data.Garage.Add(hatch);
                data.CurrentCarKey = "hatch";
                Restart();
                Assert.IsTrue(calculator.IsRatingPlayer, "another current car");
                VantleHost.Probe.RunFrames(80, 0.02f);

                // A screen rated the car in between: its snapshot is not the one handed over.
                calculator.SetPlayerCar(hatch, true);
                Restart();
                Assert.IsTrue(calculator.IsRatingPlayer, "the car rated elsewhere since");
                VantleHost.Probe.RunFrames(80, 0.02f);
                Assert.AreEqual(new[] { kept, "hatch", "hatch" }, heard.ToArray());
                Assert.AreEqual(3, RatedLines());
            }
            finally
            {
                data.Garage.Remove(hatch);
                data.CurrentCarKey = kept;
            }
        }
    }
}
