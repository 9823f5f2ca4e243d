using System.Collections.Generic;
using NUnit.Framework;
using Sonority;
using VantleEngine;

namespace GameFlow.Tests
{
    // Pausing and restoring game time, the background check and the race sound's pause event.
    [TestFixture, Property("Label", "game-flow")]
    public class TimeScaleGuardTests
    {
        private GameObject host;
        private GameScreenNavigator navigator;
        private GameModeState modes;

        private class EventRecorder : IEventListener
        {
            public readonly List<GameObject> Targets = new List<GameObject>();

            public bool OnEvent(EventRecord record)
            {
                Targets.Add(record.targetObject);
                return true;
            }
        }

        [SetUp]
        public void Fresh()
        {
            TimeScaleGuard.ClearFlags();
            TimeScaleGuard.PauseBlocked = false;
            Time.timeScale = 1f;
            GameRoot.DefaultFixedDeltaTime = 0.02f;
            Time.fixedDeltaTime = 0.02f;
            host = new GameObject("TimeScaleGuardTests");
            navigator = FlowScreens.Navigator(host);
            GameModeState.Instance = null;
            modes = host.AddComponent<GameModeState>();
        }

        [TearDown]
        public void Clean()
        {
            TimeScaleGuard.ClearFlags();
            iOSEvents.OnApplicationWillResignActive -= TimeScaleGuard.OnApplicationSuspend;
            FlowScreens.Show(navigator, 0);
            VantleEngine.Object.DestroyImmediate(host);
            GameModeState.Instance = null;
            Time.timeScale = 1f;
            Time.fixedDeltaTime = 0.02f;
        }

        private void RaceLoaded(int mode)
        {
            modes.LoadedMode = (GameMode)mode;
            modes.LevelLoaded = true;
        }

        [Test]
        public void ARestoreBringsBackTimeScaleOneAndTheFixedStepReadAtStartUp()
        {
            GameRoot.DefaultFixedDeltaTime = 0.025f;
            Time.timeScale = 0.5f;
            TimeScaleGuard.Pause(false);
            Assert.IsTrue(TimeScaleGuard.Paused);
            Assert.AreEqual(0f, Time.timeScale);
            Time.fixedDeltaTime = 0.05f;
            TimeScaleGuard.RestoreNormalTime();
            Assert.IsFalse(TimeScaleGuard.Paused);
            Assert.AreEqual(1f, Time.timeScale, "1, not the scale before the pause");
            Assert.AreEqual(0.025f, Time.fixedDeltaTime, 1e-6f);
        }

        [Test]
        public void TwoPausesAndOneRestoreLeaveTheGameRunningAndARestoreWhileRunningChangesNothing()
        {
            TimeScaleGuard.Pause(false);
            TimeScaleGuard.Pause(true);
            Assert.IsFalse(TimeScaleGuard.PauseScreenShown, "the second pause is refused");
            TimeScaleGuard.RestoreNormalTime();
            Assert.IsFalse(TimeScaleGuard.Paused);
            Assert.AreEqual(1f, Time.timeScale);

            Time.timeScale = 0.3f;
            TimeScaleGuard.RestoreNormalTime();
            Assert.AreEqual(0.3f, Time.timeScale, 1e-6f);

            TimeScaleGuard.PauseBlocked = true;
            TimeScaleGuard.Pause(true);
            Assert.IsFalse(TimeScaleGuard.Paused, "a blocked pause changes nothing");
            Assert.AreEqual(0.3f, Time.timeScale, 1e-6f);
        }

        // Loaded mode (3: none), current screen, whether the background check pauses.
        [TestCase(1, 27, true)]
        [TestCase(1, 0, true)]
        [TestCase(0, 27, false)]
        [TestCase(2, 27, false)]
        [TestCase(3, 27, false)]
        [TestCase(1, 26, false)]
        [TestCase(1, 39, false)]
        [TestCase(1, 40, false)]
        public void TheBackgroundCheckPausesWithThePauseScreenOnlyARaceInProgress(int mode, int screen, bool pauses)
        {
            if (mode != 3)
                RaceLoaded(mode);
            FlowScreens.Show(navigator, screen);
            TimeScaleGuard.Subscribe();
            TimeScaleGuard.Subscribe();
            iOSEvents.ApplicationWillResignActive();
            Assert.AreEqual(pauses, TimeScaleGuard.Paused);
            Assert.AreEqual(pauses, TimeScaleGuard.PauseScreenShown);
            Assert.AreEqual(pauses ? 0f : 1f, Time.timeScale);
            Assert.AreEqual(pauses, navigator.IsInStack((ScreenID)TimeScaleGuard.PauseScreen));
        }

        [Test]
        public void TheBackgroundCheckLeavesAPausedGameAndAnEndedRaceAlone()
        {
            RaceLoaded(1);
            FlowScreens.Show(navigator, 27);
            TimeScaleGuard.Pause(false);
            TimeScaleGuard.OnApplicationSuspend();
            Assert.IsFalse(TimeScaleGuard.PauseScreenShown, "already paused: no pause screen");
            Assert.IsFalse(navigator.IsInStack((ScreenID)TimeScaleGuard.PauseScreen));
        }

        [Test]
        public void ARestoreGoesBackFromThePauseScreenOnlyWhileItIsCurrentAndStillClearsTheFlag()
        {
            FlowScreens.Show(navigator, 27);
            TimeScaleGuard.PauseWithScreen();
            Assert.AreEqual((ScreenID)41, navigator.screenStack.Peek());
            TimeScaleGuard.RestoreNormalTime();
            Assert.IsFalse(TimeScaleGuard.PauseScreenShown);
            Assert.AreEqual((ScreenID)41, navigator.screenStack.Peek(), "screen 27 is current: no going back");

            navigator.screenStack.Clear();
            navigator.transitionPending = 0;
            TimeScaleGuard.PauseWithScreen();
            FlowScreens.Show(navigator, 41);
            navigator.transitionPending = 0;
            TimeScaleGuard.RestoreNormalTime();
            Assert.IsFalse(navigator.IsInStack((ScreenID)41), "screen 41 current: the navigator goes back");
            Assert.AreEqual(1, navigator.transitionPending);
        }

        [Test]
        public void ThePauseEventIsPostedToTheMusicPlayersObject()
        {
            var audio = new GameObject("Audio");
            audio.transform.parent = host.transform;
            audio.AddComponent<AudioComponentManager>();
            AudioEventManager events = AudioEventManager.Instance;
            Assert.IsNotNull(events);
            events.processImmediately = true;
            var pauses = new EventRecorder();
            var resumes = new EventRecorder();
            events.AddListener(pauses, TimeScaleGuard.PauseEvent);
            events.AddListener(resumes, MusicPlayer.ResumeEvent);
            var music = new GameObject("Music");
            music.transform.parent = host.transform;
            music.AddComponent<MusicPlayer>();
            try
            {
                TimeScaleGuard.Pause(false);
                CollectionAssert.AreEqual(new[] { music }, pauses.Targets);
                TimeScaleGuard.RestoreNormalTime();
                Assert.AreEqual(0, resumes.Targets.Count, "no race lining up or racing: the race sound stays paused");
            }
            finally
            {
                events.RemoveListener(pauses, TimeScaleGuard.PauseEvent);
                events.RemoveListener(resumes, MusicPlayer.ResumeEvent);
                VantleEngine.Object.DestroyImmediate(music);
                VantleEngine.Object.DestroyImmediate(audio);
            }
        }
    }
}
