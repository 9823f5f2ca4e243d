using System;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    [TestFixture, Property("Label", "game-ui-screens")]
    public class NavigatorTests : ScreenFixture
    {
        private static readonly ScreenID[] kAll = { ScreenID.Home, ScreenID.Screen05, ScreenID.Screen13, ScreenID.Screen29 };

        // Each case: the stack built bottom first, the edit, then the stack (top first) and the shown screen
        // after one apply ("-" when nothing is pending).
        [Test]
        public void StackEditsCollapseIntoOneTransition()
        {
            var cases = new[] {
                new { name = "two pushes then one apply", start = new int[0],
                      edit = (Action<ScreenNavigator>)(n => { n.PushScreen(ScreenID.Screen05); n.PushScreen(ScreenID.Screen13); }),
                      stack = "13 5", shown = "13 shown" },
                new { name = "pop to the top", start = new[] { 27, 5, 13 },
                      edit = (Action<ScreenNavigator>)(n => n.PopToScreen(ScreenID.Screen13)), stack = "13 5 27", shown = "-" },
                new { name = "pop to the bottom", start = new[] { 27, 5, 13 },
                      edit = (Action<ScreenNavigator>)(n => n.PopToScreen(ScreenID.Home)), stack = "27", shown = "27 shown back" },
                new { name = "pop to an absent ID", start = new[] { 27, 5 },
                      edit = (Action<ScreenNavigator>)(n => n.PopToScreen(ScreenID.Screen29)), stack = "5 27", shown = "-" },
                new { name = "move a duplicate to the top", start = new[] { 5, 13, 5, 27 },
                      edit = (Action<ScreenNavigator>)(n => n.MoveToTop(ScreenID.Screen05)), stack = "5 27 13", shown = "5 shown" },
                new { name = "replace the top", start = new[] { 27, 5 },
                      edit = (Action<ScreenNavigator>)(n => n.ReplaceTop(ScreenID.Screen13)), stack = "13 27", shown = "13 shown" },
                new { name = "push several", start = new[] { 27 },
                      edit = (Action<ScreenNavigator>)(n => n.PushScreens(ScreenID.Screen29, new[] { ScreenID.Screen05 })),
                      stack = "29 5 27", shown = "29 shown" },
                new { name = "pop the last entry shows home", start = new[] { 5 },
                      edit = (Action<ScreenNavigator>)(n => n.PopScreen()), stack = "", shown = "27 shown back" },
                new { name = "pop an empty stack: a warning, nothing requested", start = new int[0],
                      edit = (Action<ScreenNavigator>)(n => n.PopScreen()), stack = "", shown = "-" },
                new { name = "replace on an empty stack pushes", start = new int[0],
                      edit = (Action<ScreenNavigator>)(n => n.ReplaceTop(ScreenID.Screen05)), stack = "5", shown = "5 shown" },
                new { name = "remove the current screen's ID: refused", start = new[] { 27 },
                      edit = (Action<ScreenNavigator>)(n => n.RemoveScreen(ScreenID.Home)), stack = "27", shown = "-" },
            };
            foreach (var c in cases)
            {
                TestNavigator navigator = Navigator(kAll);
                foreach (int id in c.start)
                    navigator.screenStack.Push((ScreenID)id);
                // Whatever is on top is current before the edit.
                navigator.RequestTransition(false, false, null);
                navigator.ApplyPendingTransition();
                VantleHost.Probe.ClearLog();
                var before = (RecordingScreen)navigator.GetCurrentScreen();
                c.edit(navigator);
                Assert.AreEqual(c.stack, Stack(navigator), c.name);
                navigator.ApplyPendingTransition();
                var now = (RecordingScreen)navigator.GetCurrentScreen();
                string shown = now == before ? "-" : (int)now.id + " " + now.heard[now.heard.Count - 1];
                Assert.AreEqual(c.shown, shown, c.name);
                Assert.IsFalse(navigator.IsTransitionPending(), c.name);
                Assert.AreEqual(1, navigator.GetComponentsInChildren<UIComponent>(true).Length, c.name + ": one screen");
                VantleEngine.Object.DestroyImmediate(navigator.gameObject);
            }
        }

        [Test]
        public void ReloadAndKeptScreensAnnounceTheirOwnID()
        {
            TestNavigator navigator = Navigator(kAll);
            var announced = new System.Collections.Generic.List<ScreenID>();
            navigator.ScreenChanged += id => announced.Add(id);
            navigator.PushScreen(ScreenID.Screen05);
            navigator.ApplyPendingTransition();
            var first = (RecordingScreen)navigator.GetCurrentScreen();
            Assert.AreEqual("Screen05" + ScreenNavigator.ScreenSuffix, first.gameObject.name);
            Assert.AreSame(navigator.transform, first.transform.parent);

            navigator.ReloadCurrentScreen();
            navigator.ApplyPendingTransition();
            var second = (RecordingScreen)navigator.GetCurrentScreen();
            Assert.IsFalse(first, "the old screen is destroyed");
            Assert.AreEqual(ScreenID.Screen05, second.id);
            Assert.AreEqual("shown", second.heard[0], "a forward transition");
            Assert.AreEqual("5", Stack(navigator));

            // A kept, inactive screen comes back without a prefab; its own ID is announced.
            var keptObject = Keep(new GameObject("Kept"));
            var kept = (RecordingScreen)keptObject.AddComponent(typeof(RecordingScreen));
            kept.id = ScreenID.Screen13;
            keptObject.SetActiveRecursively(false);
            navigator.PushKeptScreen(kept, ScreenID.Screen29);
            Assert.AreEqual(ScreenID.Screen13, navigator.GetTargetScreenID());
            navigator.ApplyPendingTransition();
            Assert.AreSame(kept, navigator.GetCurrentScreen());
            Assert.IsTrue(keptObject.active);
            Assert.AreEqual(new[] { ScreenID.Screen05, ScreenID.Screen05, ScreenID.Screen13 }, announced.ToArray());
        }

        [Test]
        public void AMissingPrefabStopsTheTransitionAfterTheOldScreenWent()
        {
            TestNavigator navigator = Navigator(ScreenID.Home);
            navigator.ApplyPendingTransition();
            navigator.PushScreen(ScreenID.Home);
            navigator.ApplyPendingTransition();
            Assert.AreEqual(ScreenID.Home, navigator.GetCurrentScreenID());
            VantleHost.Probe.ClearLog();
            navigator.PushScreen(ScreenID.Screen05);
            for (int frame = 0; frame < 3; ++frame)
                navigator.ApplyPendingTransition();
            Assert.IsNull(navigator.GetCurrentScreen(), "the old screen is destroyed, none is current");
            Assert.AreEqual(ScreenID.None, navigator.GetCurrentScreenID());
            Assert.AreEqual(1, navigator.transitionPending, "the transition stays pending");
            Assert.AreEqual("5 27", Stack(navigator), "the target stays on the stack");
            Assert.AreEqual(1, Log().FindAll(l => l.Contains("Screen05")).Count, "told once, not every frame:\n" +
                string.Join("\n", Log().ToArray()));
            navigator.PopScreen();
            navigator.ApplyPendingTransition();
            Assert.AreEqual(ScreenID.Home, navigator.GetCurrentScreenID(), "a later request goes on");
            Assert.AreEqual(0, navigator.transitionPending);
        }

        [Test]
        public void TheOpenRefreshesWidgetsThenRowsOfActiveComponents()
        {
            TestNavigator navigator = Navigator();
            GameObject template = Template(ScreenID.Screen05);
            template.SetActiveRecursively(true);
            foreach (string n in new[] { "a", "b" })
            {
                var child = new GameObject(n);
                child.transform.parent = template.transform;
                child.AddComponent(typeof(CountingItem));
                child.AddComponent(typeof(CountingWidget));
            }
            template.SetActiveRecursively(false);
            navigator.prefabs[ScreenID.Screen05] = template;
            CountingWidget.order.Clear();
            navigator.PushScreen(ScreenID.Screen05);
            navigator.ApplyPendingTransition();
            Assert.AreEqual("widget a, widget b, item a, item b",
                            string.Join(", ", CountingWidget.order.ToArray()));
        }
    }
}
