using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetInput(bool gyroscope);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void AdvanceInputFrame();
    }
}

namespace GameUI.EngineTests
{
    // The services' rig of Content/tests/ui in the player's start: the
    // services' prefab of Content/ui over the stand-in screens. The rig's own showing and cover frames are
    // switched off; the tests drive the services themselves.
    [TestFixture, Property("Label", "game-ui-services,reliability-2")]
    public class ServicesRigTests
    {
        private static string s_AtStart;
        private GameScreenNavigator m_Navigator;
        private UIServiceRegistry m_Registry;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            var rig = (UIServicesTestRig)Object.FindObjectOfType(typeof(UIServicesTestRig));
            Assert.IsNotNull(rig);
            rig.showFrame = -1;
            rig.coverFrame = -1;
            VantleHost.Probe.RunFrames(3, 0.02f);
            m_Navigator = GameScreenNavigator.GetInstance();
            m_Registry = UIServiceRegistry.Instance;
            Assert.IsNotNull(m_Navigator);
            Assert.IsNotNull(m_Registry);
            if (s_AtStart == null)
                s_AtStart = Visibility();
        }

        [TearDown]
        public void HideEverything()
        {
            m_Registry.HideAll();
            if (ModalCover.Instance != null)
            {
                ModalCover.Instance.ClearMessage();
                ModalCover.Instance.HideCoverNow();
            }
            Frames(2);
        }

        private static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
        }

        private string Visibility()
        {
            UIOverlay overlay = m_Registry.GetOverlay();
            return "bar " + overlay.barSprite.gameObject.active + ", currency " + m_Registry.GetCurrencyBar().gameObject.active + ", meter " +
                   m_Registry.GetProgressMeter().gameObject.active + ", gauge " + m_Registry.GetGauge().gameObject.active +
                   ", banner " + m_Registry.GetDownloadBanner().gameObject.active + ", bubbles " +
                   m_Registry.GetBubbleSpawner().visible;
        }

        private void ShowOnScreenFive()
        {
            if (m_Navigator.GetCurrentScreenID() != ScreenID.Screen05)
                m_Navigator.PushScreen(ScreenID.Screen05);
            Frames(2);
            Assert.AreEqual(ScreenID.Screen05, m_Navigator.GetCurrentScreenID());
            m_Registry.ShowAll();
            SlideGroup.Instance.SnapToRest();
            Frames(1);
        }

        [Test]
        public void TheServicesAreHiddenAtStart()
        {
            Assert.AreEqual("bar False, currency False, meter False, gauge False, banner False, bubbles False",
                            s_AtStart);
        }

        [Test]
        public void ShowingOnScreenFiveBuildsTheBackButtonOnceAndATapOnItShowsHome()
        {
            ShowOnScreenFive();
            UIOverlay overlay = m_Registry.GetOverlay();
            m_Registry.ShowAll();
            m_Registry.OnScreenChanged(ScreenID.Screen05);
            Assert.AreEqual(1, overlay.backButton.transform.childCount, "built once");
            Assert.IsTrue(overlay.IsBackButtonShown());
            Assert.AreEqual(0, overlay.BackControl().state);
            Assert.AreSame(overlay, overlay.BackControl().clickTarget);

            // The bar and the button built from its shared prefab are drawn by the UI camera alone.
            int uiLayer = LayerMask.NameToLayer(UIMaterialNames.UILayer);
            foreach (Transform t in overlay.barSprite.GetComponentsInChildren<Transform>(true))
                Assert.AreEqual(uiLayer, t.gameObject.layer, t.name);

            // The back button's centre: (-1.85, 1.4) units from the centre, the screen 3.2 units high.
            float perUnit = Screen.height / 3.2f;
            int x = (int)(Screen.width / 2f - 1.85f * perUnit), y = (int)(Screen.height / 2f - 1.4f * perUnit);
            InputLock.lockTimer = 0f;
            Assert.IsTrue(VantleHost.Probe.FeedInput("tap 0 " + x + " " + y));
            Frames(6);
            Assert.AreEqual(ScreenID.Home, m_Navigator.GetCurrentScreenID());
            Assert.IsFalse(overlay.IsBackButtonShown(), "home has no back button");
            Assert.AreEqual(2, overlay.BackControl().state);
        }

        [Test]
        public void ATimedTipIsOneMergedRendererAndGoneAfterItsTime()
        {
            ShowOnScreenFive();
            TipBubbleSpawner spawner = m_Registry.GetBubbleSpawner();
            GameUI.TipBubble bubble = spawner.ShowTimed("A TIP", true, 0f, 3f, null);
            Assert.IsNotNull(bubble);
            Frames(1);
            var renderers = new List<string>();
            foreach (Transform child in bubble.transform)
                if (child.gameObject.renderer != null && child.gameObject.GetComponent(typeof(SpriteText)) == null &&
                    child.gameObject.GetComponent(typeof(UIPushButton)) == null)
                    renderers.Add(child.name);
            // Besides the text and the clear tap area over the bubble.
            Assert.AreEqual(new[] { "Merged Mesh" }, renderers.ToArray(), "the frame and the tail are one mesh");
            Assert.IsTrue(bubble.IsMerged);
            Assert.Greater(bubble.width, 0.25f, "sized to its text");
            Frames(11);
            Assert.AreEqual(2, bubble.state, "fully shown after 0.2 s");
            Frames(138);
            Assert.AreEqual(2, bubble.state, "still shown at 3.0 s");
            Frames(26);
            Assert.IsTrue(bubble.IsHidden(), "hidden after 3.4 s");
            m_Registry.OnScreenChanged(ScreenID.Screen05);
            Assert.AreEqual(0, spawner.bubbles.Count, "a screen change drops the hidden bubble");
        }

        [Test]
        public void BubblesKeepApartAndAScreenChangeDestroysOnlyHiddenOnes()
        {
            TipBubbleSpawner spawner = m_Registry.GetBubbleSpawner();
            Assert.IsNull(spawner.ShowTimed("HIDDEN", true, 0f, 3f, null), "a hidden spawner makes nothing");
            ShowOnScreenFive();
            SlideGroup.Instance.SlideAway();
            Assert.IsNull(spawner.ShowOnScreen("MOVING", true, 0f, ScreenID.Screen05, null), "nor while the band moves");
            SlideGroup.Instance.SnapToRest();
            Assert.AreEqual(0, spawner.bubbles.Count);

            GameUI.TipBubble left = spawner.ShowOnScreen("LEFT", true, -1.5f, ScreenID.Screen05, null);
            GameUI.TipBubble right = spawner.ShowOnScreen("RIGHT", true, 1.5f, ScreenID.Screen05, null);
            Assert.AreEqual(2, spawner.bubbles.Count, "apart: both stay");
            Assert.AreEqual(1, right.state, "its screen is current: showing");
            GameUI.TipBubble timed = spawner.ShowTimed("RIGHT", true, 1.4f, 3f, null);
            Assert.IsTrue(timed.IsHidden(), "a timed request over a bubble is dropped");
            Assert.AreEqual(2, spawner.bubbles.Count);
            Frames(1);
            Assert.IsFalse(timed, "the dropped bubble is destroyed, not left hidden in the scene");
            GameUI.TipBubble bound = spawner.ShowOnScreen("RIGHT", true, 1.4f, ScreenID.Screen12, null);
            Assert.AreEqual(3, right.state, "a bound request over a bubble hides the old one");
            Assert.AreEqual(0, bound.state, "bound to a screen that is not current: waits");
            Frames(12);
            Assert.IsTrue(right.IsHidden());
            m_Registry.OnScreenChanged(ScreenID.Screen05);
            Frames(1);
            Assert.IsFalse(right, "the hidden bubble is destroyed");
            Assert.IsTrue(left);
            Assert.AreEqual(2, spawner.bubbles.Count);
            spawner.ClearAll();
            Frames(1);
            Assert.IsFalse(left);
        }

        [Test]
        public void TheCoverReplacesItsPanelAndIsOffOnceTheVeilHasFaded()
        {
            ModalCover cover = ModalCover.Instance;
            Assert.IsNotNull(cover);
            cover.Show();
            cover.Show();
            Frames(1);
            Assert.IsTrue(cover.IsActive());
            Assert.AreEqual(1, Panels(cover), "a second Show leaves one panel");
            cover.ShowMessage("MESSAGE");
            Frames(1);
            Assert.AreEqual(1, Panels(cover));
            Assert.IsTrue(cover.IsShowing);
            cover.Hide();
            Frames(1);
            Assert.AreEqual(0, Panels(cover));
            Assert.IsTrue(cover.IsShowing, "Hide leaves the message flag");
            Assert.IsTrue(cover.IsFading());
            Frames(70);
            Assert.IsTrue(cover.IsActive(), "1.42 s: the veil still fades");
            Frames(6);
            Assert.IsFalse(cover.coverObject.active);
            Assert.IsFalse(cover.IsActive(), "off once the veil is off");
        }

        [Test]
        public void TheNavigatorsFaderSwapsToItsFadingShaderOnlyWhileItFades()
        {
            GameUI.ScreenFader fader = m_Navigator.screenFader;
            Renderer r = fader.renderer;
            Assert.IsFalse(r.enabled, "hidden for a screen without the cover");
            Assert.AreSame(fader.opaqueShader, r.material.shader);
            fader.FadeToOpaque(0.2f, 0f);
            Assert.AreSame(fader.fadingShader, r.material.shader);
            Assert.IsTrue(r.enabled);
            Frames(12);
            Assert.IsFalse(fader.enabled, "done");
            Assert.AreEqual(1f, r.material.GetColor(GameUI.ScreenFader.ColourProperty).a, 1e-6f);
            Assert.AreSame(fader.opaqueShader, r.material.shader, "opaque again at rest");
            fader.FadeToClear(0.2f, 0f);
            Frames(12);
            Assert.IsFalse(r.enabled, "clear: the renderer is off");
            Assert.AreSame(fader.opaqueShader, r.material.shader);
        }

        private static int Panels(ModalCover cover)
        {
            int n = 0;
            foreach (Transform child in cover.transform)
                if (child.gameObject != cover.coverObject)
                    ++n;
            return n;
        }

        // The shipped overlay's idle hint: its twinkle plays once the dimmer has been hidden a little more than
        // ten seconds, shows (its scale grows from nothing) and starts again ten seconds later; with the dimmer
        // shown the clock stands.
        [Test]
        public void TheIdleHintTwinklesEachTenSecondsTheDimmerIsHidden()
        {
            ShowOnScreenFive();
            UIOverlay overlay = m_Registry.GetOverlay();
            var hint = overlay.idleHint as Animation;
            Assert.IsNotNull(hint, "the hint is an animation of the overlay's bar");
            Assert.IsTrue(hint.gameObject.active);
            overlay.SetDimmer(false);
            overlay.idleClock = 0f;
            hint.Stop();
            VantleHost.Probe.RunFrames(98, 0.1f);
            Assert.IsFalse(hint.isPlaying, "not before ten seconds");
            Assert.AreEqual(0f, hint.transform.localScale.x, "nothing drawn at rest");
            VantleHost.Probe.RunFrames(3, 0.1f);
            Assert.IsTrue(hint.isPlaying, "played after ten seconds");
            VantleHost.Probe.RunFrames(1, 0.1f);
            Assert.Greater(hint.transform.localScale.x, 0.1f, "the twinkle shows");
            VantleHost.Probe.RunFrames(10, 0.1f);
            Assert.IsFalse(hint.isPlaying, "once");
            overlay.SetDimmer(true);
            VantleHost.Probe.RunFrames(120, 0.1f);
            Assert.IsFalse(hint.isPlaying, "the clock stands while the dimmer is shown");
            overlay.SetDimmer(false);
        }
    }
}
