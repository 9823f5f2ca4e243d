using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace GameCommon.Tests
{
    [TestFixture, Property("Label", "car-dressing")]
    public class RenderCallbackDispatcherTests
    {
        private Camera main;
        private RenderTexture target;

        [SetUp]
        public void SetUp()
        {
            main = Camera.main;
            Assert.IsNotNull(main, "the level's main camera");
            target = new RenderTexture(16, 16, 16, RenderTextureFormat.ARGB32);
            main.targetTexture = target;
        }

        [TearDown]
        public void TearDown()
        {
            foreach (RenderCallbackDispatcher d in EngineObject.FindObjectsOfType(typeof(RenderCallbackDispatcher)))
                EngineObject.DestroyImmediate(d);
            main.targetTexture = null;
            EngineObject.DestroyImmediate(target);
        }

        [Test]
        public void TheFirstActionOfAKeyRunsOnceAtTheNextRender()
        {
            var runs = new List<string>();
            RenderCallbackDispatcher dispatcher = RenderCallbackDispatcher.GetInstance();
            Assert.AreSame(main.gameObject, dispatcher.gameObject, "on the main camera's object");
            Assert.IsFalse(dispatcher.enabled, "idle until something is registered");
            dispatcher.Register("paint", () => runs.Add("first"));
            dispatcher.Register("paint", () => runs.Add("second"));
            Assert.IsTrue(dispatcher.enabled);
            Assert.AreEqual(0, runs.Count, "nothing runs before the render");
            main.Render();
            CollectionAssert.AreEqual(new[] { "first" }, runs);
            Assert.IsFalse(dispatcher.enabled, "idle again once nothing is pending");
            main.Render();
            CollectionAssert.AreEqual(new[] { "first" }, runs, "a run forgets its actions");
        }

        [Test]
        public void AnActionRegisteredDuringARunRunsAtTheRenderAfter()
        {
            var runs = new List<string>();
            RenderCallbackDispatcher dispatcher = RenderCallbackDispatcher.GetInstance();
            dispatcher.Register("outer", () => {
                runs.Add("outer");
                dispatcher.Register("outer", () => runs.Add("inner"));
            });
            main.Render();
            CollectionAssert.AreEqual(new[] { "outer" }, runs);
            Assert.IsTrue(dispatcher.enabled, "work is pending for the next render");
            Assert.IsTrue(dispatcher.IsPending("outer"));
            main.Render();
            CollectionAssert.AreEqual(new[] { "outer", "inner" }, runs);
            Assert.IsFalse(dispatcher.enabled);
        }

        [Test]
        public void AnIdleDispatcherMovesToANewMainCamera()
        {
            RenderCallbackDispatcher old = RenderCallbackDispatcher.GetInstance();
            var other = new GameObject("Other Camera", typeof(Camera));
            Camera camera = other.GetComponent<Camera>();
            camera.targetTexture = target;
            try
            {
                main.gameObject.tag = "Untagged";
                other.tag = "MainCamera";
                Assert.AreSame(camera, Camera.main);
                RenderCallbackDispatcher moved = RenderCallbackDispatcher.GetInstance();
                Assert.AreSame(other, moved.gameObject);
                Assert.IsTrue(old == null, "the old dispatcher is removed at once");
                Assert.IsNull(main.GetComponent<RenderCallbackDispatcher>());
                int runs = 0;
                moved.Register("moved", () => ++runs);
                main.Render();
                Assert.AreEqual(0, runs, "the old camera no longer runs actions");
                camera.Render();
                Assert.AreEqual(1, runs);
            }
            finally
            {
                other.tag = "Untagged";
                main.gameObject.tag = "MainCamera";
                EngineObject.DestroyImmediate(other);
            }
        }

        [Test]
        public void PendingActionsMoveWithTheDispatcherWhenItsCameraIsOff()
        {
            RenderCallbackDispatcher old = RenderCallbackDispatcher.GetInstance();
            int runs = 0;
            old.Register("kept", () => ++runs);
            main.enabled = false;
            var other = new GameObject("Other Camera", typeof(Camera));
            Camera camera = other.GetComponent<Camera>();
            camera.targetTexture = target;
            try
            {
                main.gameObject.tag = "Untagged";
                other.tag = "MainCamera";
                RenderCallbackDispatcher moved = RenderCallbackDispatcher.GetInstance();
                Assert.AreSame(other, moved.gameObject);
                Assert.IsTrue(moved.enabled && moved.IsPending("kept"), "the pending action came along");
                camera.Render();
                Assert.AreEqual(1, runs);
            }
            finally
            {
                main.enabled = true;
                other.tag = "Untagged";
                main.gameObject.tag = "MainCamera";
                EngineObject.DestroyImmediate(other);
            }
        }

        [Test]
        public void AnActionThatRaisesIsLoggedAndTheOthersStillRun()
        {
            var runs = new List<string>();
            RenderCallbackDispatcher dispatcher = RenderCallbackDispatcher.GetInstance();
            dispatcher.Register("before", () => runs.Add("before"));
            dispatcher.Register("broken", () => { throw new System.InvalidOperationException("no paint"); });
            dispatcher.Register("after", () => runs.Add("after"));
            VantleHost.Probe.ClearLog();
            main.Render();
            CollectionAssert.AreEqual(new[] { "before", "after" }, runs);
            Assert.IsTrue(Dressing.LogHas("the action 'broken' failed"), "the failure is logged with its key");
            Assert.IsTrue(Dressing.LogHas("no paint"));
            Assert.IsFalse(dispatcher.enabled);
        }
    }
}
