using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameFlow.Tests
{
    // The game root's 57 start-up steps, all at once and over frames, and the play-time counter.
    [TestFixture, Property("Label", "game-flow,reliability-2")]
    public class GameRootTests
    {
        private static readonly int[] FlaggedSteps = { 18, 19, 20, 21, 22, 23, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52 };

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        [SetUp]
        public void Fresh()
        {
            Clean();
        }

        [TearDown]
        public void Clean()
        {
            if (GameRoot.RootObject != null)
                VantleEngine.Object.DestroyImmediate(GameRoot.RootObject);
            GameRoot.RootObject = null;
            GameRoot.Instance = null;
            GameReset.Ready = false;
            GameReset.ReloadPending = false;
            CarTierTable.Instance = null;
            RaceEventDifficulty.Instance = null;
            GameModeState.Instance = null;
            AssetSystemManager.Instance = null;
            TimeScaleGuard.ClearFlags();
            iOSEvents.OnApplicationWillResignActive -= TimeScaleGuard.OnApplicationSuspend;
            Time.timeScale = 1f;
            Time.fixedDeltaTime = 0.02f;
        }

        private static GameRoot NewRoot()
        {
            GameRoot root = GameRoot.GetInstance();
            Assert.AreSame(root, GameRoot.GetInstance(), "one root");
            return root;
        }

        [Test]
        public void TheStepListHoldsFiftySevenNamedStepsWithTheFlaggedOnesHeld()
        {
            GameRoot root = NewRoot();
            root.StepsReleased = false;
            root.Initialise(true);
            Assert.AreEqual(57, root.Steps.Count);
            var flagged = new List<int>();
            var names = new HashSet<string>();
            for (int i = 0; i < root.Steps.Count; i++)
            {
                if (root.Steps[i].WaitForRelease)
                    flagged.Add(i + 1);
                Assert.IsNotNullOrEmpty(root.Steps[i].Name);
                Assert.IsTrue(names.Add(root.Steps[i].Name), "one name per step: " + root.Steps[i].Name);
            }
            CollectionAssert.AreEqual(FlaggedSteps, flagged);
        }

        [Test]
        public void AllAtOnceRunsEveryStepBeforeReturningAndASecondStartChangesNothing()
        {
            Time.fixedDeltaTime = 0.015f;
            Time.timeScale = 0.75f;
            GameRoot root = NewRoot();
            using (var log = new LogLines())
            {
                root.StartUp();
                Assert.AreEqual(57, root.StepsRun);
                Assert.IsTrue(root.StartupComplete);
                Assert.IsTrue(GameRoot.Started);
                Assert.IsFalse(log.Any("failed"), string.Join("\n", log.Lines.ToArray()));
            }
            Assert.AreEqual(0.015f, GameRoot.DefaultFixedDeltaTime, 1e-6f);
            Assert.AreEqual(0.75f, GameRoot.DefaultTimeScale, 1e-6f);
            Time.fixedDeltaTime = 0.03f;
            Assert.IsFalse(root.Initialise(false));
            Assert.AreEqual(57, root.StepsRun);
            Assert.AreEqual(0.015f, GameRoot.DefaultFixedDeltaTime, 1e-6f, "the values read at start-up stay");

            // Every step's object hangs under the root; the managers are up.
            Assert.IsNotNull(GameModeState.Instance);
            Assert.AreSame(GameRoot.RootObject.transform, GameModeState.Instance.transform.parent);
            Assert.IsNotNull(CarDatabase.Instance);
            Assert.IsNotNull(BundleRegistry.Instance);
            Assert.AreEqual(5, BundleRegistry.Instance.Loaders.Count);
            Assert.IsTrue(AssetUnloader.Instance.gameObject.active, "the unloader's object runs its sweeps");
            Assert.IsNotNull(GameScreenNavigator.GetInstance());
            // One UI manager, on the UI camera under the root; gestures on with their dispatcher.
            Assert.AreEqual(1, VantleEngine.Object.FindObjectsOfType(typeof(UIManager)).Length);
            Assert.AreSame(GameRoot.RootObject.transform, UIManager.instance.transform.parent);
            Assert.AreSame(UIManager.instance.camera, UIManager.instance.uiCameras[0].camera);
            Assert.IsNotNull(TouchDispatcher.GetInstance());
            Assert.IsTrue(GestureInput.GetInstance().gesturesEnabled);
            Assert.IsTrue(GameReset.ReloadPending, "the last step registers the reload operations");
            Assert.IsFalse(GameReset.IsReloadDone());

            // The music player of the start-up is the game's one, with its two sources and its music.
            MusicPlayer music = MusicPlayer.Instance;
            Assert.IsNotNull(music);
            Assert.AreSame(GameRoot.RootObject.transform, music.transform.parent);
            Assert.IsNotNull(music.MainSource);
            Assert.IsNotNull(music.LayerSource);
            Assert.AreNotSame(music.MainSource, music.LayerSource);
            Assert.AreEqual(5, music.Segments.Length);
            Assert.IsNotNull(music.ClipA);
            Assert.IsNotNull(music.LayerClip);
        }

        // Frames run and whether the steps are released from the start; steps run by then.
        [TestCase(1, false, 1)]
        [TestCase(17, false, 17)]
        [TestCase(40, false, 17)]
        [TestCase(56, true, 56)]
        [TestCase(57, true, 57)]
        public void OverFramesEachStepTakesAFrameAndTheFirstFlaggedStepHoldsTheRest(int frames, bool released, int run)
        {
            GameRoot root = NewRoot();
            root.StepsReleased = released;
            root.Initialise(true);
            Assert.AreEqual(0, root.StepsRun, "the first step waits for the end of the frame");
            VantleHost.Probe.RunFrames(frames, 0.02f);
            Assert.AreEqual(run, root.StepsRun);
            Assert.AreEqual(run == 57, root.StartupComplete);
        }

        [Test]
        public void ReleasedLaterTheHeldStepsFollowOneAFrame()
        {
            GameRoot root = NewRoot();
            root.Initialise(true);
            VantleHost.Probe.RunFrames(30, 0.02f);
            Assert.AreEqual(17, root.StepsRun);
            GameRoot.Steady = true;
            Assert.IsTrue(root.StepsReleased, "the splash's steady flag releases the steps");
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(18, root.StepsRun);
            VantleHost.Probe.RunFrames(38, 0.02f);
            Assert.AreEqual(56, root.StepsRun);
            Assert.IsFalse(GameRoot.IsReady());
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(57, root.StepsRun);
            Assert.IsTrue(GameRoot.IsReady());
        }

        [Test]
        public void AFailingStepIsLoggedWithItsNameAndTheNextStepsStillRun()
        {
            GameRoot root = NewRoot();
            var ran = new List<string>();
            root.Steps = new List<StartupStep>
            {
                new StartupStep(() => ran.Add("first"), false, "First"),
                new StartupStep(() => { throw new InvalidOperationException("broken"); }, false, "Broken"),
                new StartupStep(() => ran.Add("third"), false, "Third"),
            };
            using (var log = new LogLines())
            {
                root.RunAllSteps();
                Assert.IsTrue(log.Any("'Broken' failed"), string.Join("\n", log.Lines.ToArray()));
                Assert.IsTrue(log.Any("broken"));
            }
            CollectionAssert.AreEqual(new[] { "first", "third" }, ran);
        }

        [Test]
        public void APlayTimeMinuteIsCountedPerPeriodOnlyWithACurrentProfile()
        {
            GameRoot root = NewRoot();
            PlayerProfileManager previous = PlayerProfileManager.Instance;
            var holder = new GameObject("Profiles");
            PlayerProfileManager profiles = holder.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            try
            {
                root.StartCoroutine(root.CountPlayTime(1));
                VantleHost.Probe.RunFrames(12, 0.25f);
                var profile = new PlayerProfile("p");
                profile.CreateNewData();
                int before = profile.Data.MinutesPlayed;
                profiles.Current = profile;
                VantleHost.Probe.RunFrames(9, 0.25f);
                Assert.AreEqual(before + 2, profile.Data.MinutesPlayed);
                Assert.AreEqual(0, profile.Data.MinutesOnScreen5, "no navigator on screen 5");
            }
            finally
            {
                PlayerProfileManager.Instance = previous;
                VantleEngine.Object.DestroyImmediate(holder);
            }
        }
    }
}
