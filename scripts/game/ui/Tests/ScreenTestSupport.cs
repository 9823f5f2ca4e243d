using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }
}

namespace GameUI.Tests
{
    // Screens whose ID is set on the object, recording what the navigator tells them.
    public class RecordingScreen : MenuScreen
    {
        public ScreenID id;
        public readonly List<string> heard = new List<string>();

        public override ScreenID GetID() { return id; }
        public override void OnShown(bool back)
        {
            heard.Add(back ? "shown back" : "shown");
            base.OnShown(back);
        }
        public override void OnItemEvent(ListItem item) { heard.Add("item " + item.name); }
        public override void OnCarouselEvent(ListItem item) { heard.Add("current " + (item != null ? item.name : "none")); }
    }

    public class RecordingPanel : MenuPanel
    {
        public ScreenID id;
        public int released;
        public override ScreenID GetID() { return id; }
        public override void Release() { ++released; }
    }

    public class CountingWidget : UIWidget
    {
        public static readonly List<string> order = new List<string>();
        public override void UpdateWidget() { order.Add("widget " + name); }
        public override void ApplyState(int value) { }
        public override void OnEnable() { }
        public override Vector2 GetSize() { return Vector2.one; }
    }

    public class CountingItem : ListItem
    {
        public override void Show()
        {
            CountingWidget.order.Add("item " + name);
            base.Show();
        }
        public override void Release() { }
        public override void SetEmphasis(float value) { }
    }

    // A navigator whose prefabs are inactive templates made by the test; an ID without one has no prefab.
    public class TestNavigator : ScreenNavigator
    {
        public readonly Dictionary<ScreenID, GameObject> prefabs = new Dictionary<ScreenID, GameObject>();
        public override GameObject GetScreenPrefab(ScreenID id)
        {
            GameObject prefab;
            if (!prefabs.TryGetValue(id, out prefab))
                return null;
            // Active while it is copied, as a prefab is; inactive again before the copy is shown.
            prefab.SetActiveRecursively(true);
            return prefab;
        }

        public override void OnScreenShown(bool back)
        {
            foreach (GameObject prefab in prefabs.Values)
                prefab.SetActiveRecursively(false);
            base.OnScreenShown(back);
        }
    }

    public class ScreenFixture
    {
        protected readonly List<VantleEngine.Object> made = new List<VantleEngine.Object>();

        protected T Keep<T>(T o) where T : VantleEngine.Object
        {
            made.Add(o);
            return o;
        }

        [SetUp]
        public void StartFrames()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ClearLog();
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            MenuScreen.sharedProgress = 0f;
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (VantleEngine.Object o in made)
                if (o)
                    VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
        }

        protected TestNavigator Navigator(params ScreenID[] ids)
        {
            var go = Keep(new GameObject("Navigator"));
            var navigator = (TestNavigator)go.AddComponent(typeof(TestNavigator));
            foreach (ScreenID id in ids)
                navigator.prefabs[id] = Template(id);
            return navigator;
        }

        // An inactive screen template with a slide object 0.5 units up.
        protected GameObject Template(ScreenID id)
        {
            var go = Keep(new GameObject("Template " + id));
            var screen = (RecordingScreen)go.AddComponent(typeof(RecordingScreen));
            screen.id = id;
            var slide = new GameObject("Slide");
            slide.transform.parent = go.transform;
            slide.transform.localPosition = new Vector3(0f, 0.5f, 0f);
            screen.slideObjectA = slide;
            go.SetActiveRecursively(false);
            return go;
        }

        protected static string Stack(ScreenNavigator navigator)
        {
            var words = new List<string>();
            foreach (ScreenID id in navigator.GetStack())
                words.Add(((int)id).ToString());
            return string.Join(" ", words.ToArray());
        }

        protected static List<string> Log()
        {
            var lines = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); ++i)
                lines.Add(VantleHost.Probe.LogMessageAt(i));
            return lines;
        }
    }
}
