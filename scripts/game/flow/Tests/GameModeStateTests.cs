using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameFlow.Tests
{
    // The loaded, wanted and previous modes, and mode changes through the intermediate level on the shipped
    // levels.
    [TestFixture, Property("Label", "game-flow")]
    public class GameModeStateTests
    {
        private GameObject host;
        private GameModeState modes;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        [SetUp]
        public void Fresh()
        {
            GameModeState.Instance = null;
            host = new GameObject("GameModeStateTests");
            VantleEngine.Object.DontDestroyOnLoad(host);
            modes = host.AddComponent<GameModeState>();
        }

        [TearDown]
        public void Clean()
        {
            VantleEngine.Object.DestroyImmediate(host);
            GameModeState.Instance = null;
        }

        [Test]
        public void ThePendingModeIsThreeUntilTheLevelLoadedNoticeAndAgainAfterSetPending()
        {
            Assert.AreSame(modes, GameModeState.Instance);
            Assert.AreEqual(GameModeState.NoModeLoaded, modes.GetPendingMode());
            modes.LoadedMode = GameMode.Race;
            modes.OnLevelWasLoaded(0);
            Assert.AreEqual(1, modes.GetPendingMode());
            Assert.IsTrue(modes.IsLevelLoaded());

            modes.SetPending(GameMode.MenuScene);
            Assert.AreEqual(GameModeState.NoModeLoaded, modes.GetPendingMode());
            Assert.AreEqual(GameMode.MenuScene, modes.CurrentMode);
            Assert.AreEqual(0, modes.Phase, "SetPending starts nothing");
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.AreEqual(0, modes.Phase);
            Assert.AreEqual(GameModeState.NoModeLoaded, modes.GetPendingMode());
        }

        // Level name, mode it sets (-1: the mode stays as it was, 2 here).
        [TestCase("Frontend", 0)]
        [TestCase("MenuScene", 0)]
        [TestCase("Race", 1)]
        [TestCase("Paddock", 2)]
        [TestCase("Transit", -1)]
        [TestCase("Nowhere", -1)]
        [TestCase("race", -1)]
        public void TheLoadedModeIsToldFromTheLevelName(string level, int mode)
        {
            modes.LoadedMode = GameMode.Paddock;
            modes.DetectModeFromLevel(level);
            Assert.AreEqual(mode == -1 ? GameMode.Paddock : (GameMode)mode, modes.LoadedMode);
        }

        [Test]
        public void EveryModeNamesALevelOfTheShippedGame()
        {
            foreach (string level in GameModeState.ModeLevels)
                Assert.IsTrue(Application.CanStreamedLevelBeLoadedByName(level), level);
            Assert.IsTrue(Application.CanStreamedLevelBeLoadedByName(GameModeState.IntermediateLevel));
        }

        // Runs frames until the change ends, noting each phase and loaded level as they change. The levels load
        // on the real clock: the frames stop after that many seconds, not after a count a busy machine can pass.
        private List<string> RunChange(double maximumSeconds)
        {
            var seen = new List<string>();
            var clock = System.Diagnostics.Stopwatch.StartNew();
            for (int i = 0; clock.Elapsed.TotalSeconds < maximumSeconds; i++)
            {
                string now = modes.Phase + " " + Application.loadedLevelName;
                if (seen.Count == 0 || seen[seen.Count - 1] != now)
                    seen.Add(now);
                if (modes.Phase == 0 && !modes.IsChanging && i > 0)
                    break;
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
            return seen;
        }

        [Test]
        public void AChangeFromModeOneToTwoPassesThePhasesInOrderThroughTheIntermediateLevel()
        {
            modes.CurrentMode = GameMode.Race;
            modes.ChangeMode(GameMode.Paddock);
            Assert.AreEqual(GameMode.Race, modes.PreviousMode);
            Assert.AreEqual(GameModeState.NoModeLoaded, modes.GetPendingMode());
            List<string> seen = RunChange(120);
            string trace = string.Join(" | ", seen.ToArray());
            Assert.AreEqual(0, modes.Phase, trace);
            Assert.AreEqual(GameMode.Paddock, modes.LoadedMode);
            Assert.AreEqual(GameMode.Race, modes.PreviousMode);
            Assert.AreEqual(2, modes.GetPendingMode());
            Assert.AreEqual("Paddock", Application.loadedLevelName);
            Assert.Contains("2 Transit", seen, trace);
            int last = -1;
            foreach (string entry in seen)
            {
                int phase = int.Parse(entry.Substring(0, 1));
                if (phase == 0)
                    continue;
                Assert.GreaterOrEqual(phase, last, trace);
                last = phase;
            }
            Assert.GreaterOrEqual(last, 3, trace);
        }
    }
}
