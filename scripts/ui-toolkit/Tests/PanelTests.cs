using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    // A basic panel that records the transitions started on it.
    public class RecordingPanel : UIBasicPanel
    {
        public readonly List<int> begun = new List<int>();

        public override void StartTransition(int transitionIndex)
        {
            begun.Add(transitionIndex);
            base.StartTransition(transitionIndex);
        }
    }

    // A host that records what its children pass on.
    public class RecordingHost : RecordingObject, IUIHost
    {
        public void AttachChild(GameObject obj) { }
        public void DetachChild(GameObject obj) { }
        public void AttachSubject(GameObject obj) { }
        public void DetachSubject(GameObject obj) { }
    }

    // A relayed object that runs its input callback first, as the controls do.
    public class RelayedObject : RecordingObject
    {
        public InputCallback callback;

        public override void AddInputCallback(InputCallback added) { callback += added; }

        public override void HandleInput(POINTER_INFO pointer)
        {
            if (callback != null)
                callback(ref pointer);
            base.HandleInput(pointer);
        }
    }

    [TestFixture, Property("Label", "uikit-core,reliability-2")]
    public class PanelTests : UIFixture
    {
        private Camera m_Camera;

        [SetUp]
        public void MakeCamera()
        {
            m_Camera = UICamera("UI Camera", 0f, 0f);
        }

        // A transition that cannot end by itself: it has no subject.
        private static void Stall(UIPanelBase panel, int index)
        {
            YQTransition t = panel.GetTransition(index);
            t.MainSubject = null;
            t.SubSubjects.Clear();
        }

        [Test]
        public void AnInterruptedOrDestroyedTransitionGivesItsLockBack()
        {
            UIManager manager = Manager(m_Camera);
            UIBasicPanel panel = UIBasicPanel.Create("Panel", Vector3.zero);
            Frame("");
            Stall(panel, 2);
            var done = new List<YQTransition>();
            panel.StartTransition(2);
            panel.AddTransitionDoneCallback((p, t) => done.Add(t));
            Assert.IsTrue(panel.IsTransitioning);
            Assert.AreEqual(1, manager.lockCount);
            panel.StartTransition(0);
            Assert.AreEqual(0, manager.lockCount, "the interrupted and the new transition both gave back");
            CollectionAssert.AreEqual(new[] { panel.GetTransition(2) }, done, "the done callback fired once");
            Assert.IsFalse(panel.IsTransitioning);
            panel.StartTransition(2);
            Assert.AreEqual(1, manager.lockCount);
            Object.DestroyImmediate(panel.gameObject);
            Assert.AreEqual(0, manager.lockCount, "a panel destroyed mid-transition leaves the count balanced");
            Assert.IsFalse(manager.inputLocked);
        }

        [Test]
        public void PanelsLockOnlyWithAManagerAndHideWhenDismissed()
        {
            UIBasicPanel panel = Keep(UIBasicPanel.Create("Panel", Vector3.zero)).GetComponent(typeof(UIBasicPanel))
                                 as UIBasicPanel;
            panel.hideWhenDismissed = true;
            Frame("");
            Stall(panel, 2);
            panel.StartTransition(2);
            Assert.IsTrue(panel.gameObject.active, "visible until the dismissal ends");
            UIManager manager = Manager(m_Camera);
            panel.StartTransition(0);
            Assert.AreEqual(0, manager.lockCount, "no lock was taken without a manager, none given back");
            panel.GetTransition(2).MainSubject = panel.gameObject;
            panel.StartTransition("DISMISS FORWARD");
            Assert.IsFalse(panel.gameObject.active, "a finished dismissal deactivates");
            panel.StartTransition(1);
            Assert.IsTrue(panel.gameObject.active, "a bring-in activates first");
            panel.StartTransition("no such transition");
            Assert.IsNull(panel.GetTransition(-1));
            Assert.IsNull(panel.GetTransition(4));
            Assert.AreSame(panel.GetTransition(3), panel.GetTransition("dismiss back"));
        }

        [Test]
        public void NestedObjectsTakeTheInnerPanelAndSubjectsReachTheOuter()
        {
            UIBasicPanel outer = Keep(UIBasicPanel.Create("Outer", Vector3.zero));
            UIBasicPanel inner = UIBasicPanel.Create("Inner", Vector3.zero);
            inner.transform.parent = outer.transform;
            RecordingObject control = Box("Control", 0f, 0f, 10f);
            control.transform.parent = inner.transform;
            Frame("");
            Assert.AreSame(inner, control.container);
            int id = control.gameObject.GetHashCode();
            Assert.IsTrue(inner.subjects.ContainsKey(id));
            Assert.IsTrue(outer.subjects.ContainsKey(id), "the outer panel lists the control's subject");
            GameObject extra = Made("Extra");
            inner.AttachSubject(extra);
            inner.AttachSubject(extra);
            Assert.AreEqual(1, CountOf(inner.GetTransition(0).SubSubjects, extra), "registered once");
            Assert.AreEqual(1, CountOf(outer.GetTransition(0).SubSubjects, extra), "forwarded once");
        }

        private static int CountOf(YQLinkedList<YQLinkedListCell<GameObject>> list, GameObject g)
        {
            int n = 0;
            for (YQLinkedListCell<GameObject> cell = list.Head; cell != null; cell = cell.next)
                if (cell.value == g)
                    ++n;
            return n;
        }

        private static POINTER_INFO Record(PointerEvent e, int pressId, int source)
        {
            var r = new POINTER_INFO();
            r.@event = e;
            r.pressId = pressId;
            r.source = source;
            return r;
        }

        [Test]
        public void ToggledPanelsShowOnClicksOncePerPressAndListenByTheirSource()
        {
            UIManager manager = Manager(m_Camera);
            UIToggledPanel panel = Keep(UIToggledPanel.Create("Toggled", Vector3.zero));
            Frame("");
            Assert.AreEqual(1, panel.State, "hidden at wake-up");
            panel.HandleInput(Record(PointerEvent.Tap, 1, PointerKind.Touch));
            Assert.AreEqual(0, panel.State);
            panel.HandleInput(Record(PointerEvent.Tap, 2, PointerKind.Touch));
            Assert.AreEqual(0, panel.State, "a click keeps it shown");
            panel.clickShows = false;
            panel.HandleInput(Record(PointerEvent.Tap, 3, PointerKind.Touch));
            Assert.AreEqual(1, panel.State, "without clickShows it toggles");
            panel.actOnTapOnly = false;
            panel.HandleInput(Record(PointerEvent.Press, 4, PointerKind.Touch));
            panel.HandleInput(Record(PointerEvent.Tap, 4, PointerKind.Touch));
            Assert.AreEqual(0, panel.State, "press and tap of one press click once");
            var empty = Record(PointerEvent.Press, 5, PointerKind.Touch);
            manager.AddPointerListener(p => { });
            panel.OnOutsidePointer(empty);
            Assert.AreEqual(1, panel.State, "a press on nothing hides");

            panel.clickShows = true;
            panel.HandleInput(Record(PointerEvent.Tap, 6, PointerKind.Ray));
            Assert.AreEqual(0, panel.State);
            Assert.AreEqual(PointerKind.Ray, panel.listenerSource, "shown by the ray: it joined the ray listeners");
            panel.SetState(1);
            Assert.AreEqual(1, panel.State);
        }

        [Test]
        public void HoverPanelsRewriteALeaveStillOverThemAndDragWithinBounds()
        {
            Manager(m_Camera);
            UIHoverPanel panel = Keep(UIHoverPanel.Create("Hover", Vector3.zero));
            BoxCollider box = (BoxCollider)panel.gameObject.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(40f, 40f, 1f);
            RecordingHost host = (RecordingHost)Made("Host").AddComponent(typeof(RecordingHost));
            panel.Container = host;
            Frame("");
            var over = new POINTER_INFO();
            over.@event = PointerEvent.Move;
            over.ray = new Ray(new Vector3(0f, 0f, -10f), Vector3.forward);
            over.rayLength = 100f;
            panel.HandleInput(over);
            Assert.AreEqual(1, panel.State, "over");
            over.@event = PointerEvent.Leave;
            panel.HandleInput(over);
            Assert.AreEqual("Move Move", host.Events(), "a leave still over the collider reaches the host as a move");
            Assert.AreEqual(1, panel.State);
            var away = over;
            away.ray = new Ray(new Vector3(100f, 0f, -10f), Vector3.forward);
            panel.HandleInput(away);
            Assert.AreEqual(0, panel.State);
            Assert.AreEqual("Move Move Leave", host.Events());
            panel.draggable = true;
            panel.constrainDrag = true;
            var drag = new POINTER_INFO();
            drag.@event = PointerEvent.Drag;
            drag.delta = new Vector3(5f, 0f, 0f);
            drag.previousRay = new Ray(new Vector3(0f, 0f, -10f), Vector3.forward);
            drag.ray = new Ray(new Vector3(5f, 0f, -10f), Vector3.forward);
            panel.HandleInput(drag);
            Assert.AreEqual(Vector3.zero, panel.transform.position, "equal bounds hold it");
            Assert.AreEqual(2, panel.State, "but it is active");
            panel.dragMax = new Vector3(100f, 0f, 0f);
            panel.HandleInput(drag);
            Assert.AreEqual(5f, panel.transform.position.x, 1e-4f);
        }

        [Test]
        public void PanelTransitionsAreSettingsAndAnInterruptedOneEndsAtItsEnd()
        {
            UIHoverPanel panel = Keep(UIHoverPanel.Create("Hover", Vector3.zero));
            YQTransition toOver = panel.GetTransition(6);
            toOver.animTypes = new[] { YQAnimation.ANIM_TYPE.Position };
            toOver.elements = new[] { new TransitionElement(toOver) { mode = ANIM_MODE.To, duration = 1f, vector1 = new Vector3(4f, 0f, 0f) } };
            UIHoverPanel copy = Keep((UIHoverPanel)Object.Instantiate(panel));
            Frame("");
            YQTransition copied = copy.GetTransition(6);
            Assert.AreNotSame(toOver, copied);
            Assert.AreEqual("Normal To Over", copied.name);
            Assert.AreEqual(1, copied.elements.Length, "the copy has the panel's transition settings");
            Assert.AreEqual(new Vector3(4f, 0f, 0f), copied.elements[0].vector1);

            copy.SetState(1);
            Frame("");
            Assert.Less(copy.transform.localPosition.x, 4f, "moving towards the over pose");
            copy.SetState(0);
            Assert.AreEqual(4f, copy.transform.localPosition.x, 1e-4f, "the interrupted transition ends at its end");

            UIBasicPanel basic = Keep(UIBasicPanel.Create("Basic", Vector3.zero));
            YQTransition bringIn = basic.GetTransition(0);
            bringIn.animTypes = new[] { YQAnimation.ANIM_TYPE.Position };
            bringIn.elements = new[] { new TransitionElement(bringIn) { mode = ANIM_MODE.To, duration = 1f, vector1 = new Vector3(0f, 3f, 0f) } };
            Frame("");
            basic.StartTransition(0);
            Frame("");
            basic.StartTransition(2);
            Assert.AreEqual(3f, basic.transform.localPosition.y, 1e-4f, "a panel's new transition ends the running one");
        }

        private UIPanelSwitcher Switcher(out RecordingPanel[] panels, bool initial)
        {
            UIPanelSwitcher switcher = Keep(UIPanelSwitcher.Create("Switcher", Vector3.zero));
            panels = new RecordingPanel[3];
            int[] order = { 2, 0, 1 };
            foreach (int i in order)
            {
                GameObject go = new GameObject("Panel " + i);
                go.transform.parent = switcher.transform;
                panels[i] = (RecordingPanel)go.AddComponent(typeof(RecordingPanel));
                panels[i].index = i;
            }
            if (initial)
                switcher.initialPanel = panels[0];
            return switcher;
        }

        [Test]
        public void TheSwitcherMovesForwardAndBackAsItsTableSays()
        {
            RecordingPanel[] p;
            UIPanelSwitcher s = Switcher(out p, true);
            Assert.IsFalse(s.MoveBack(), "set up first, then nothing before the initial panel");
            Assert.AreEqual(3, s.panels.Count);
            CollectionAssert.AreEqual(new[] { p[0], p[1], p[2] }, s.panels, "sorted by index");
            Assert.IsTrue(s.MoveForward());
            Assert.IsFalse(s.MoveForward());
            Assert.AreSame(p[2], s.currentPanel);
            Assert.IsFalse(s.MoveForward(), "no further move at the end");
            Assert.AreSame(p[2], s.currentPanel);
            CollectionAssert.AreEqual(new[] { 2 }, p[0].begun);
            CollectionAssert.AreEqual(new[] { 0, 2 }, p[1].begun);
            CollectionAssert.AreEqual(new[] { 0 }, p[2].begun);
            s.circular = true;
            Assert.IsTrue(s.MoveForward());
            Assert.AreSame(p[0], s.currentPanel, "circular: the last leads to the first");
            s.BringIn(p[0]);
            CollectionAssert.AreEqual(new[] { 2, 0 }, p[0].begun, "bringing in the current panel starts nothing");
            s.Dismiss();
            s.Dismiss();
            Assert.IsNull(s.history[s.history.Count - 1]);
            Assert.IsNotNull(s.history[s.history.Count - 2], "two dismissals append one null");
            Probe.ClearLog();
            s.BringIn(9);
            Assert.AreEqual(1, Probe.LogCount(), "a missing index is warned about");
            Assert.IsNull(s.currentPanel);
        }

        [Test]
        public void MovingBackThroughTheHistory()
        {
            RecordingPanel[] p;
            UIPanelSwitcher s = Switcher(out p, false);
            s.BringIn(2);
            s.BringIn(0);
            Assert.IsFalse(s.MoveBack());
            Assert.AreSame(p[2], s.currentPanel);
            CollectionAssert.AreEqual(new[] { 1, 3 }, p[0].begun, "the second dismissed back");
            CollectionAssert.AreEqual(new[] { 0, 3, 1 }, p[2].begun, "the first shown again from the back");
            UIPanelSwitcher empty = Keep(UIPanelSwitcher.Create("Empty", Vector3.zero));
            Assert.IsFalse(empty.MoveForward());
            Assert.IsFalse(empty.MoveBack());
        }

        // A quad of 100 x 100 at the origin, texture coordinates 0-1 across it.
        private GameObject Surface(bool hideWhenIdle, Camera renderCamera, GameObject root)
        {
            var mesh = Keep(new Mesh());
            mesh.vertices = new[] { new Vector3(-50f, -50f, 0f), new Vector3(50f, -50f, 0f),
                                    new Vector3(50f, 50f, 0f), new Vector3(-50f, 50f, 0f) };
            mesh.uv = new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
            mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
            GameObject go = Made("Surface");
            go.active = false;
            MeshCollider collider = (MeshCollider)go.AddComponent(typeof(MeshCollider));
            collider.sharedMesh = mesh;
            UIRelaySurface relay = (UIRelaySurface)go.AddComponent(typeof(UIRelaySurface));
            relay.hideWhenIdle = hideWhenIdle;
            relay.renderCamera = renderCamera;
            relay.m_RelayRoot = root;
            go.active = true;
            return go;
        }

        private Camera RenderCamera()
        {
            Camera camera = UICamera("Render Camera", 1000f, 0f);
            camera.targetTexture = Keep(new RenderTexture(1024, 512, 16, RenderTextureFormat.ARGB32));
            return camera;
        }

        private RelayedObject Relayed(Camera render, GameObject root)
        {
            Vector3 at = render.ScreenToWorldPoint(new Vector3(512f, 128f, 10f));
            RelayedObject relayed = Box<RelayedObject>("Relayed", at.x, at.y, 40f);
            relayed.transform.parent = root.transform;
            return relayed;
        }

        [Test]
        public void ATapOnTheSurfacePressesTheRelayedObjectInTheRenderCamerasSpace()
        {
            Camera render = RenderCamera();
            GameObject root = Made("Relayed Root");
            RelayedObject relayed = Relayed(render, root);
            Manager(m_Camera);
            GameObject surface = Surface(false, render, root);
            Assert.IsTrue(surface.collider.isTrigger);
            Frame(Began(0, ScreenOf(m_Camera, 0f, -25f)));
            Frame(Ended(0));
            Assert.AreEqual("Press Tap", relayed.Events());
            POINTER_INFO press = relayed.seen[0];
            Assert.AreEqual(512f, press.position.x, 0.5f, "u 0.5 of 1024 pixels");
            Assert.AreEqual(128f, press.position.y, 0.5f, "v 0.25 of 512 pixels");
            Assert.AreSame(render, press.camera);
            Assert.AreSame(relayed.collider, press.hit.collider, "the record's hit is the relayed object's");
        }

        [Test]
        public void AnIdleRenderCameraGoesOffAtTheEndOfTheNextFrameUnlessPointedAt()
        {
            Camera render = RenderCamera();
            GameObject root = Made("Relayed Root");
            RelayedObject relayed = Relayed(render, root);
            GameObject pointer = Made("Ray");
            pointer.transform.position = new Vector3(0f, 300f, -10f);
            Manager(m =>
            {
                m.pointerMode = PointerMode.Ray;
                m.rayButton = "";
                m.rayTransform = pointer.transform;
            }, m_Camera);
            UIRelaySurface relay = (UIRelaySurface)Surface(true, render, root).GetComponent(typeof(UIRelaySurface));
            Assert.AreEqual(1, relay.controls.Count);
            Frame("");
            Assert.IsFalse(render.gameObject.active, "off after the first frame while idle");
            Vector3 onSurface = new Vector3(0f, -25f, -10f), away = new Vector3(0f, 300f, -10f);
            pointer.transform.position = onSurface;
            Frame("");
            Assert.AreEqual("Move", relayed.Events());
            Assert.IsTrue(render.gameObject.active, "pointing at an enabled object wakes it");
            pointer.transform.position = away;
            Frame("");
            Assert.AreEqual("Move Leave", relayed.Events());
            Assert.IsTrue(relay.hidePending);
            Assert.IsTrue(render.gameObject.active, "on for the rest of the leaving frame");
            Frame("");
            Assert.IsFalse(render.gameObject.active, "off at the end of the next frame");
            pointer.transform.position = onSurface;
            Frame("");
            pointer.transform.position = away;
            Frame("");
            pointer.transform.position = onSurface;
            Frame("");
            Frame("");
            Frame("");
            Assert.IsTrue(render.gameObject.active, "pointing again before then keeps it on");
            Assert.IsFalse(relay.hidePending);

            UIRelaySurface manual = (UIRelaySurface)Surface(false, render, null).GetComponent(typeof(UIRelaySurface));
            manual.autoCollect = false;
            manual.relayRoot = root;
            Assert.AreEqual(0, manual.controls.Count, "without autoCollect a new root registers nothing");
        }
    }
}
