using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    [TestFixture, Property("Label", "game-ui-screens,reliability-2")]
    public class MenuScreenTests : ScreenFixture
    {
        private RecordingScreen Screen()
        {
            var go = Keep(new GameObject("Screen"));
            var screen = (RecordingScreen)go.AddComponent(typeof(RecordingScreen));
            screen.id = ScreenID.Screen05;
            var slide = new GameObject("Slide");
            slide.transform.parent = go.transform;
            slide.transform.localPosition = new Vector3(0f, 0.5f, 0f);
            screen.slideObjectA = slide;
            screen.OnShown(false);
            return screen;
        }

        [Test]
        public void AComponentReleasesOnceWhenItsObjectGoesAway()
        {
            var go = new GameObject("Released");
            var panel = (RecordingPanel)go.AddComponent(typeof(RecordingPanel));
            Assert.AreEqual(0, panel.released);
            VantleEngine.Object.DestroyImmediate(go);
            Assert.AreEqual(1, panel.released, "the managed side keeps the count after the object is gone");
        }

        [Test]
        public void ACloseHalfwayThroughAnOpeningReversesWithoutAJump()
        {
            RecordingScreen screen = Screen();
            screen.SetState(1);
            screen.BeginOpen();
            Assert.AreEqual(3, screen.transitionState);
            Assert.AreEqual(0.3f, InputLock.lockTimer, 1e-6f);
            VantleHost.Probe.RunFrames(6, 0.02f);
            Assert.AreEqual(0.12f, screen.transitionClock, 1e-4f);
            float y = screen.slideObjectA.transform.localPosition.y;
            screen.BeginClose();
            Assert.AreEqual(2, screen.transitionState);
            Assert.AreEqual(0.18f, screen.transitionClock, 1e-4f);
            Assert.IsFalse(screen.IsSettled());
            VantleHost.Probe.RunFrames(1, 0f);
            Assert.AreEqual(y, screen.slideObjectA.transform.localPosition.y, 1e-4f, "no jump");
            VantleHost.Probe.RunFrames(10, 0.02f);
            Assert.AreEqual(1, screen.transitionState);
            Assert.AreEqual(1f, MenuScreen.sharedProgress, "exactly hidden");
            Assert.AreEqual(0.5f - 0.7f, screen.slideObjectA.transform.localPosition.y, 1e-5f);
            Assert.IsTrue(screen.IsSettled());
            Assert.AreEqual(0f, screen.GetListHeight());
        }

        [Test]
        public void ASettledScreenWritesNoPosition()
        {
            RecordingScreen screen = Screen();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Vector3 moved = new Vector3(1f, 2f, 3f);
            screen.slideObjectA.transform.localPosition = moved;
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.IsFalse(MenuScreen.progressChanged);
            Assert.AreEqual(moved, screen.slideObjectA.transform.localPosition);
        }

        [Test]
        public void TransitionsByStateAndFlags()
        {
            var cases = new[] {
                new { startHidden = true, back = false, state = 1 },
                new { startHidden = true, back = true, state = 0 },
                new { startHidden = false, back = false, state = 0 },
            };
            foreach (var c in cases)
            {
                RecordingScreen screen = Screen();
                screen.startHidden = c.startHidden;
                screen.SetState(2);
                screen.OnShown(c.back);
                Assert.AreEqual(c.state, screen.transitionState, c.startHidden + " " + c.back);
            }
            // Opening a shown screen changes nothing but still locks input.
            RecordingScreen shown = Screen();
            InputLock.lockTimer = 0f;
            shown.BeginOpen();
            Assert.AreEqual(0, shown.transitionState);
            Assert.AreEqual(0.3f, InputLock.lockTimer, 1e-6f);
            // A panel never transitions.
            var panel = (RecordingPanel)Keep(new GameObject("Panel")).AddComponent(typeof(RecordingPanel));
            panel.BeginClose();
            Assert.IsTrue(panel.IsSettled());
            Assert.AreEqual(0, panel.transitionState);
        }

        [Test]
        public void BackDuringATransitionGoesToTheMenuFlow()
        {
            TestNavigator navigator = Navigator(ScreenID.Home, ScreenID.Screen05);
            GameScreenNavigator.SetInstance(null);
            var flow = (ShowroomOverlay)Keep(new GameObject("Flow")).AddComponent(typeof(ShowroomOverlay));
            flow.CurrentState = flow.TargetState = ShowroomState.Car;
            RecordingScreen screen = Screen();
            screen.SetState(2);
            screen.OnBack();
            Assert.AreEqual(ShowroomState.Orbit, flow.TargetState);
            Assert.AreEqual(0, navigator.GetStackDepth());
        }

        private static ListItem TapRow(string name)
        {
            var item = (ListItem)new GameObject(name).AddComponent(typeof(UITestRow));
            item.fireWithoutPress = true;
            return item;
        }

        private static void Tap(ListItem item)
        {
            InputLock.lockTimer = 0f;
            item.FireSelected();
        }

        [Test]
        public void HookingTwiceDeliversEachEventOnce()
        {
            RecordingScreen screen = Screen();
            var paged = (PagedList)new GameObject("Paged").AddComponent(typeof(PagedList));
            var row = (HorizontalList)new GameObject("Row").AddComponent(typeof(HorizontalList));
            paged.transform.parent = screen.transform;
            row.transform.parent = screen.transform;
            screen.containers.Add(paged);
            screen.containers.Add(row);
            var item = (ListItem)new GameObject("r1").AddComponent(typeof(UITestRow));
            screen.HookContainers();
            paged.AddItem(item);
            screen.HookContainers();
            Assert.AreEqual(0, paged.items.Count, "hooking empties the containers");
            screen.heard.Clear();
            ListItem a = TapRow("r2"), b = TapRow("r3");
            paged.AddItem(a);
            row.AddItem(b);
            paged.SetCurrentIndex(0);
            Tap(a);
            Tap(b);
            Assert.AreEqual("current r2|item r2|current r2|item r3", string.Join("|", screen.heard.ToArray()));
            screen.DestroySpawned();
            screen.heard.Clear();
            ListItem c = TapRow("r4"), d = TapRow("r5");
            paged.AddItem(c);
            row.AddItem(d);
            Tap(c);
            Tap(d);
            Assert.AreEqual(0, screen.heard.Count, "unhooked");
        }
    }

    [TestFixture, Property("Label", "game-ui-screens")]
    public class InputLockTests
    {
        [Test]
        public void TheLockCountsDownAndTheClaimIsOneAtATime()
        {
            var cases = new[] {
                new { name = "second lock in a frame", setup = 0f, lockFor = -1f, tick = 0f, first = true, second = false, left = 0.33f },
                new { name = "LockFor does not shorten", setup = 0.33f, lockFor = 0.3f, tick = 0f, first = false, second = false, left = 0.33f },
                new { name = "LockFor raises", setup = 0.1f, lockFor = 0.3f, tick = 0f, first = false, second = false, left = 0.3f },
                new { name = "a long frame ends it at exactly 0", setup = 0.1f, lockFor = -1f, tick = 0.5f, first = true, second = false, left = 0.33f },
                new { name = "a short frame keeps it", setup = 0.33f, lockFor = -1f, tick = 0.32f, first = false, second = false, left = 0.01f },
            };
            foreach (var c in cases)
            {
                InputLock.lockTimer = c.setup;
                if (c.lockFor >= 0f)
                    InputLock.LockFor(c.lockFor);
                InputLock.Tick(c.tick);
                if (c.tick > 0.1f && c.setup == 0.1f)
                    Assert.AreEqual(0f, InputLock.lockTimer, c.name);
                Assert.AreEqual(c.first, InputLock.TryLock("a"), c.name);
                Assert.AreEqual(c.second, InputLock.TryLock("b"), c.name);
                Assert.AreEqual(c.left, InputLock.lockTimer, 1e-5f, c.name);
            }
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            Assert.IsTrue(InputLock.TryClaim());
            Assert.IsFalse(InputLock.TryClaim());
            InputLock.ReleaseClaim();
            Assert.IsTrue(InputLock.TryClaim());
            InputLock.ReleaseClaim();
        }
    }
}
