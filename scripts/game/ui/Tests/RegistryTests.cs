using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    public class HeardOverlay : UIOverlay
    {
        public static readonly List<string> heard = new List<string>();
        public override void OnScreenChanged(ScreenID id) { heard.Add("overlay " + (int)id); }
        public override void SetVisible(bool visible) { heard.Add("overlay " + (visible ? "shown" : "hidden")); }
    }

    public class HeardSpawner : TipBubbleSpawner
    {
        public override void OnScreenChanged(ScreenID id) { HeardOverlay.heard.Add("spawner " + (int)id); }
        public override void SetVisible(bool visible) { HeardOverlay.heard.Add("spawner " + (visible ? "shown" : "hidden")); }
    }

    [TestFixture, Property("Label", "game-ui-screens")]
    public class RegistryTests : ScreenFixture
    {
        private static readonly List<string> s_Heard = HeardOverlay.heard;

        [Test]
        public void ServicesFollowTheNavigatorInListOrderAndMissingOnesAreSkipped()
        {
            var navigatorObject = Keep(new GameObject("Game Navigator"));
            var navigator = (GameScreenNavigator)navigatorObject.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(navigator);
            var registryObject = Keep(new GameObject("Registry"));
            var registry = (UIServiceRegistry)registryObject.AddComponent(typeof(UIServiceRegistry));
            registry.overlayObject = Keep(new GameObject("Overlay"));
            registry.overlayObject.AddComponent(typeof(HeardOverlay));
            registry.bubbleSpawnerObject = Keep(new GameObject("Spawner"));
            registry.bubbleSpawnerObject.AddComponent(typeof(HeardSpawner));
            registry.currencyBarObject = Keep(new GameObject("No Bar"));
            s_Heard.Clear();
            VantleHost.Probe.ClearLog();
            registry.Start();
            Assert.AreSame(registry, UIServiceRegistry.Instance);
            Assert.AreEqual(2, registry.services.Count);
            Assert.AreEqual(6, Log().FindAll(l => l.StartsWith("UIServiceRegistry: no ")).Count, "one warning each");
            Assert.AreEqual("overlay hidden|spawner hidden", string.Join("|", s_Heard.ToArray()));

            s_Heard.Clear();
            navigator.RaiseScreenChanged(ScreenID.Screen05);
            registry.ShowAllAndAnnounce();
            Assert.AreEqual("overlay 5|spawner 5|overlay shown|spawner shown|overlay 28|spawner 28",
                            string.Join("|", s_Heard.ToArray()));

            VantleEngine.Object.DestroyImmediate(registryObject);
            s_Heard.Clear();
            navigator.RaiseScreenChanged(ScreenID.Screen13);
            Assert.AreEqual(0, s_Heard.Count, "a destroyed registry hears nothing");
            GameScreenNavigator.SetInstance(null);
        }

        // The shipped start-up makes the registry about twenty steps before the navigator: it has started
        // with no navigator when the navigator wakes.
        [Test]
        public void ARegistryStartedBeforeTheNavigatorFollowsItOnce()
        {
            GameScreenNavigator.SetInstance(null);
            var registryObject = Keep(new GameObject("Registry"));
            var registry = (UIServiceRegistry)registryObject.AddComponent(typeof(UIServiceRegistry));
            registry.overlayObject = Keep(new GameObject("Overlay"));
            registry.overlayObject.AddComponent(typeof(HeardOverlay));
            registry.bubbleSpawnerObject = Keep(new GameObject("Spawner"));
            registry.bubbleSpawnerObject.AddComponent(typeof(HeardSpawner));
            registry.Start();

            var navigatorObject = Keep(new GameObject("Game Navigator"));
            var navigator = (GameScreenNavigator)navigatorObject.AddComponent(typeof(GameScreenNavigator));
            Assert.AreSame(navigator, GameScreenNavigator.GetInstance(), "the navigator set itself up on waking");
            s_Heard.Clear();
            navigator.RaiseScreenChanged(ScreenID.Screen02);
            Assert.AreEqual("overlay 2|spawner 2", string.Join("|", s_Heard.ToArray()));

            // A second start, and the navigator waking again, neither add a service nor a second handler.
            registry.Start();
            navigator.OnNavigatorAwake();
            s_Heard.Clear();
            navigator.RaiseScreenChanged(ScreenID.Screen05);
            Assert.AreEqual("overlay 5|spawner 5", string.Join("|", s_Heard.ToArray()));
            Assert.AreEqual(2, registry.services.Count);

            // A navigator that replaces the first is followed instead of it.
            VantleEngine.Object.DestroyImmediate(navigatorObject);
            var nextObject = Keep(new GameObject("Next Navigator"));
            var next = (GameScreenNavigator)nextObject.AddComponent(typeof(GameScreenNavigator));
            s_Heard.Clear();
            navigator.RaiseScreenChanged(ScreenID.Screen12);
            next.RaiseScreenChanged(ScreenID.Screen13);
            Assert.AreEqual("overlay 13|spawner 13", string.Join("|", s_Heard.ToArray()));

            VantleEngine.Object.DestroyImmediate(registryObject);
            s_Heard.Clear();
            next.RaiseScreenChanged(ScreenID.Screen05);
            Assert.AreEqual(0, s_Heard.Count, "a destroyed registry hears nothing");
            var lastObject = Keep(new GameObject("Last Navigator"));
            var last = (GameScreenNavigator)lastObject.AddComponent(typeof(GameScreenNavigator));
            last.RaiseScreenChanged(ScreenID.Screen05);
            Assert.AreEqual(0, s_Heard.Count, "nor does a navigator waking after it take it up again");
            GameScreenNavigator.SetInstance(null);
        }
    }
}
