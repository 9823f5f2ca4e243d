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
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }

    internal static class GraphicsProbe
    {
        // RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
    }
}

namespace GameUI.EngineTests
{
    // The menu rig of Content/tests/ui in the player's start at 480 x 320 (the colours after a switch are
    // compared on the real player's captures): its pool prefab with two entries for one row
    // resource and one for a missing resource, the navigator, the gesture objects and the stand-in screens.
    [TestFixture, Property("Label", "game-ui-screens")]
    public class PoolTests
    {
        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
        }

        private static int Warnings(string part)
        {
            int n = 0;
            for (int i = 0; i < VantleHost.Probe.LogCount(); ++i)
                if (VantleHost.Probe.LogMessageAt(i).Contains(part))
                    ++n;
            return n;
        }

        [Test]
        public void SixGetsTakeFiveFromThePoolAndReleaseAllSkipsUntracked()
        {
            UIObjectPool pool = UIObjectPool.Instance;
            Assert.IsNotNull(pool, "the rig made the pool from its prefab");
            Assert.AreEqual(1, Warnings("a second entry for 'ui/pool/row'"), "the first entry wins");
            UIObjectPoolEntry entry = pool.entries["ui/pool/row"];
            Assert.AreEqual("Rows", entry.name);
            Assert.AreEqual(5, entry.free.Count);

            var got = new List<GameObject>();
            for (int i = 0; i < 6; ++i)
                got.Add(pool.Get("ui/pool/row", i % 2 == 0));
            for (int i = 0; i < 5; ++i)
            {
                Assert.AreSame(entry.transform, got[i].transform.parent, "pooled " + i);
                Assert.IsTrue(got[i].active, "handed out active " + i);
            }
            Assert.AreNotSame(entry.transform, got[5].transform.parent, "the sixth is fresh");
            Assert.AreEqual(0, entry.free.Count, "the pool never grows");

            pool.ReleaseAll();
            Assert.AreEqual(3, entry.free.Count, "the three taken with the screen are back");
            foreach (int i in new[] { 0, 2, 4 })
                Assert.IsFalse(got[i].active, "released " + i);
            foreach (int i in new[] { 1, 3 })
                Assert.IsTrue(got[i].active, "untracked stays out " + i);

            pool.Return(got[1]);
            Assert.AreEqual(4, entry.free.Count);
            Assert.IsFalse(got[1].active);
            pool.Return(got[5]);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsFalse(got[5], "a fresh instance given back is destroyed");

            Assert.IsNull(pool.Get("ui/pool/none", true), "a kind with no resource");
            Assert.IsNull(pool.Get("ui/pool/nothing", false), "a name no entry pools");
            pool.DestroyAll();
            Assert.IsNull(pool.entries);
            GameObject fresh = pool.Get("ui/pool/row", true);
            Assert.IsNotNull(fresh, "after DestroyAll a fresh instance");
            Object.DestroyImmediate(fresh);
        }
    }

    [TestFixture, Property("Label", "game-ui-screens")]
    public class RigTests
    {
        private GameScreenNavigator m_Navigator;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            VantleHost.Probe.RunFrames(3, 0.02f);
            m_Navigator = GameScreenNavigator.GetInstance();
            Assert.IsNotNull(m_Navigator);
        }

        // Frames of the player: the frame tick's input step, then the player loop.
        private static void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
            {
                VantleHost.Probe.AdvanceInputFrame();
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
        }

        private static string Stack(ScreenNavigator navigator)
        {
            var words = new List<string>();
            foreach (ScreenID id in navigator.GetStack())
                words.Add(((int)id).ToString());
            return string.Join(" ", words.ToArray());
        }

        // The colour at a pixel (from the top left) of the last drawn frame.
        private static string At(int x, int y)
        {
            byte[] p = VantleHost.GraphicsProbe.TargetPixels(x, Screen.height - 1 - y, 1, 1);
            return (p[0] > 200 ? "r" : "") + (p[1] > 200 ? "g" : "") + (p[2] > 200 ? "b" : "") + "";
        }

        [Test]
        public void ASwipeOverHomeShowsScreenFiveWhichSlidesItsMarkerOnClose()
        {
            int w = Screen.width, h = Screen.height;
            Assert.AreEqual(ScreenID.Home, m_Navigator.GetCurrentScreenID());
            Assert.AreEqual("Home" + ScreenNavigator.ScreenSuffix, m_Navigator.GetCurrentScreen().name);
            Assert.AreEqual("r", At(w / 2, h / 2), "home's colour at start");
            Assert.AreEqual("r", At(2, 2), "home's colour in a corner");
            UIServiceRegistry registry = UIServiceRegistry.Instance;
            Assert.AreEqual(8, registry.services.Count);
            // The overlay hides its bar, the backdrop bar its sprites and the spawner its bubbles (none of them
            // on this rig); the others their own objects.
            foreach (IUIService service in registry.services)
                if (service is TipBubbleSpawner)
                    Assert.IsFalse(((TipBubbleSpawner)service).visible, "hidden at start");
                else if (!(service is BackdropBar) && !(service is UIOverlay))
                    Assert.IsFalse(((MonoBehaviour)service).gameObject.active, service.GetType().Name + " hidden at start");

            Assert.IsTrue(VantleHost.Probe.FeedInput("touch-began 0 " + (w / 4) + " " + (h / 2)));
            Frames(1);
            for (int i = 1; i <= 4; ++i)
            {
                Assert.IsTrue(VantleHost.Probe.FeedInput("touch-moved 0 " + (w / 4 + i * w / 8) + " " + (h / 2)));
                Frames(1);
            }
            Assert.IsTrue(VantleHost.Probe.FeedInput("touch-ended 0"));
            Frames(3);
            Assert.AreEqual(ScreenID.Screen05, m_Navigator.GetCurrentScreenID());
            Assert.AreEqual("Screen05" + ScreenNavigator.ScreenSuffix, m_Navigator.GetCurrentScreen().name);
            Assert.AreEqual("5", Stack(m_Navigator));

            var screen = (MenuScreen)m_Navigator.GetCurrentScreen();
            float ppu = UIScale.GetPixelsPerUnit();
            Vector2 before = UICamera.Instance.WorldToScreen(screen.slideObjectA.transform.position);
            Assert.AreEqual(h / 2 + 0.5f * ppu, before.y, 0.5f, "the marker 0.5 units above the centre");
            screen.BeginClose();
            Frames(20);
            Assert.AreEqual(1, screen.transitionState);
            Vector2 after = UICamera.Instance.WorldToScreen(screen.slideObjectA.transform.position);
            Assert.AreEqual(0.7f * ppu, before.y - after.y, 0.5f, "the marker's drop in pixels");
            Assert.AreEqual(0.7f, MenuScreen.sharedProgress * 0.7f, 1e-6f, "fully hidden");
        }

        [Test]
        public void ADragRaisesItsEventsInOrderThenLocksInput()
        {
            var heard = new List<string>();
            TouchDispatcher dispatcher = TouchDispatcher.GetInstance();
            GestureHandler began = t => heard.Add("began"), moved = t => { if (heard[heard.Count - 1] != "moved") heard.Add("moved"); },
                           ended = t => heard.Add("ended");
            dispatcher.DragBegan += began;
            dispatcher.DragMoved += moved;
            dispatcher.DragEnded += ended;
            int h = Screen.height;
            Assert.IsTrue(VantleHost.Probe.FeedInput("touch-began 0 100 " + (h / 2)));
            Frames(1);
            Assert.AreEqual(1, GestureInput.GetInstance().GetTracker().GetCount());
            for (int i = 1; i <= 40; ++i)
            {
                Assert.IsTrue(VantleHost.Probe.FeedInput("touch-moved 0 " + (100 + i) + " " + (h / 2)));
                Frames(1);
            }
            InputLock.lockTimer = 0f;
            Assert.IsTrue(VantleHost.Probe.FeedInput("touch-ended 0"));
            Frames(1);
            dispatcher.DragBegan -= began;
            dispatcher.DragMoved -= moved;
            dispatcher.DragEnded -= ended;
            Assert.AreEqual("began moved ended", string.Join(" ", heard.ToArray()));
            Assert.AreEqual(ScreenID.Home, m_Navigator.GetCurrentScreenID(), "a slow drag is no swipe");
            // The lock taken at the drag's end refuses for 0.33 s of frames.
            Frames(15);
            Assert.IsFalse(InputLock.TryLock("test"), "0.3 s after");
            Frames(2);
            Assert.IsTrue(InputLock.TryLock("test"), "0.34 s after");
        }
    }
}
