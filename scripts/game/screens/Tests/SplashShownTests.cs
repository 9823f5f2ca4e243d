using NUnit.Framework;
using VantleEngine;

namespace GameScreens.Tests
{
    // What the home screen's splash does when it is shown, step by step: the backdrop forced to its mode, the logo
    // and fade root placed for the screen, the menu bars out of view, its states, the start-up loading begun once.
    [TestFixture, Property("Label", "fidelity-1")]
    public class SplashShownTests
    {
        private GameObject m_Switcher, m_Splash, m_Bars;
        private EnvironmentSwitcher m_SavedSwitcher;
        private SlideGroup m_SavedBars;
        private bool m_Pending, m_Ready;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            m_SavedSwitcher = EnvironmentSwitcher.Instance;
            m_SavedBars = SlideGroup.Instance;
            m_Pending = GameReset.ReloadPending;
            m_Ready = GameReset.Ready;
        }

        [TearDown]
        public void Finish()
        {
            foreach (GameObject o in new[] { m_Splash, m_Switcher, m_Bars })
                if (o != null)
                    Object.DestroyImmediate(o);
            SlideGroup.Instance = m_SavedBars;
            if (m_SavedSwitcher != null)
                m_SavedSwitcher.Awake();
            GameReset.ReloadPending = m_Pending;
            GameReset.Ready = m_Ready;
            GameRoot.GetInstance().StopAllCoroutines();
        }

        private SplashPanel MakeSplash(int backdropMode)
        {
            m_Splash = new GameObject("Splash");
            var splash = (SplashPanel)m_Splash.AddComponent(typeof(SplashPanel));
            splash.enabled = false;
            splash.backdropMode = backdropMode;
            var logo = new GameObject("Logo");
            logo.transform.parent = m_Splash.transform;
            logo.transform.localPosition = new Vector3(5f, 5f, 5f);
            splash.logo = logo.transform;
            var fade = new GameObject("Fade Root");
            fade.transform.parent = m_Splash.transform;
            fade.transform.localPosition = new Vector3(7f, 7f, 7f);
            splash.fadeRoot = fade.transform;
            splash.state = 2;
            splash.transitionState = 0;
            return splash;
        }

        [Test]
        public void ShowingTheSplashRunsItsStepsInTurn()
        {
            // A backdrop already in the splash's mode whose environment went off meanwhile: only a forced set
            // shows it again.
            m_Switcher = new GameObject("Backdrop");
            var switcher = (EnvironmentSwitcher)m_Switcher.AddComponent(typeof(EnvironmentSwitcher));
            var night = new GameObject("Night");
            night.transform.parent = m_Switcher.transform;
            switcher.secondEnvironment = night;
            switcher.ready = true;
            switcher.mode = 2;
            night.active = false;
            m_Bars = new GameObject("Bars");
            SlideGroup.Instance = null;
            var bars = (SlideGroup)m_Bars.AddComponent(typeof(SlideGroup));
            bars.SnapToRest();
            SplashPanel splash = MakeSplash(2);
            GameReset.Ready = false;
            GameReset.ReloadPending = false;
            GameRoot.GetInstance().StepsReleased = false;

            splash.OnShown(false);
            Assert.IsTrue(night.active, "the backdrop's mode set again with force");
            Vector3 logo = splash.logo.transform.localPosition;
            if (Screen.height == 640)
                Assert.AreEqual(UIScale.deviceClass == 2 ? new Vector3(0f, -0.3f, 0f) : new Vector3(0f, -0.1f, 0f), logo);
            else
                Assert.AreEqual(new Vector3(5f, 5f, 5f), logo, "a screen " + Screen.height + " high keeps the logo");
            Assert.AreEqual((int)Application.platform == 8 ? new Vector3(0f, 1f, 0.25f) : new Vector3(7f, 7f, 7f),
                            splash.fadeRoot.transform.localPosition);
            Assert.AreEqual(2, bars.state, "the menu bars snapped out of view");
            Assert.AreEqual(1, splash.transitionState);
            Assert.AreEqual(0, splash.state);
            Assert.IsTrue(GameReset.ReloadPending, "the start-up loading begun");
            System.Collections.Generic.List<System.Action> begun = GameReset.ReloadOperations;
            Assert.IsNotNull(begun);

            // Shown again while the loading runs: nothing is begun anew.
            splash.OnShown(true);
            Assert.AreSame(begun, GameReset.ReloadOperations, "the loading is begun once");
        }
    }
}
