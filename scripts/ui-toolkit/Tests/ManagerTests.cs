using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    // A recording object that takes keyboard focus.
    public class FocusableObject : RecordingObject, IKeyFocusable
    {
        public string content = "hello";
        public int caretAtFocus;
        public int lostFocus;
        public int commits;
        public readonly List<string> offered = new List<string>();
        public readonly List<int> carets = new List<int>();

        public override bool ClaimFocus() { return true; }
        public void LostFocus() { ++lostFocus; }

        public string SetInputText(string text, ref int caret)
        {
            offered.Add(text);
            carets.Add(caret);
            content = text;
            return text;
        }

        public string GetInputText(ref KEYBOARD_INFO info)
        {
            info.caret = caretAtFocus;
            return content;
        }

        public void Commit() { ++commits; }
        public void Spare(Delegate handler) { }
        public string Content { get { return content; } }
    }

    // The UI manager in the running engine: touches through the device layer onto real trigger colliders.
    [TestFixture, Property("Label", "uikit-core")]
    public class ManagerTests : UIFixture
    {
        private Camera m_Camera;

        [SetUp]
        public void MakeCamera()
        {
            m_Camera = UICamera("UI Camera", 0f, 0f);
        }

        private Vector3 At(float x, float y)
        {
            return ScreenOf(m_Camera, x, y);
        }

        [Test]
        public void TapsReleasesAndTheEightPixelThreshold()
        {
            Manager(m_Camera);
            RecordingObject a = Box("A", 0f, 0f, 60f);
            var cases = new[] {
                new { move = 0f, events = "Press Tap" },
                new { move = 8f, events = "Press Drag Tap" },
                new { move = 9f, events = "Press Drag Release" },
                new { move = -9f, events = "Press Drag Release" },
            };
            foreach (var c in cases)
            {
                a.seen.Clear();
                Frame(Began(0, At(0f, 0f)));
                if (c.move != 0f)
                    Frame(Moved(0, At(0f, c.move)));
                Frame(Ended(0));
                Frame("");
                Assert.AreEqual(c.events, a.Events(), "moved " + c.move);
            }
            int first = a.seen[0].pressId;
            Frame(Began(0, At(0f, 0f)));
            Assert.AreEqual(first + 1, a.seen[a.seen.Count - 1].pressId, "each press takes the next id");
            Assert.AreEqual(PointerKind.Touch, a.seen[0].source);
        }

        [Test]
        public void FingerFiveOnFiveSlotsUsesTheLastSlotAndSlotQueriesClamp()
        {
            UIManager manager = Manager(m_Camera);
            RecordingObject a = Box("A", 0f, 0f, 40f);
            // Six fingers down, the sixth on A; the first five lift, so finger 5 is the one touch polled.
            var began = new List<string>();
            for (int f = 0; f < 5; ++f)
                began.Add(Began(f, At(-120f + 10f * f, 200f)));
            began.Add(Began(5, At(0f, 0f)));
            Frame(string.Join("\n", began.ToArray()));
            Assert.AreEqual(5, manager.pointerCount);
            Assert.AreEqual(5, manager.mouseSlot);
            Frame("touch-ended 0\ntouch-ended 1\ntouch-ended 2\ntouch-ended 3\ntouch-ended 4");
            Frame("");
            Assert.AreEqual(1, Input.touchCount);
            Assert.AreEqual(5, Input.GetTouch(0).fingerId);
            Assert.IsNotEmpty(a.seen);
            Assert.AreEqual(4, a.seen[a.seen.Count - 1].slot);
            Assert.IsTrue(manager.IsPointerOverUI(99), "99 answers for slot 4");
            Assert.IsFalse(manager.IsPointerOverUI(0));
            Assert.IsTrue(manager.IsAnyPointerOverUI());
            Frame(Ended(5));
            Frame("");
            Assert.IsFalse(manager.IsAnyPointerOverUI());
        }

        // A touch held still keeps its ray while its camera's view stays; each change of the view (its place, its
        // size, its near plane, its viewport) gives every camera's record the ray through the touch's point again.
        [Test]
        public void AHeldTouchsRaysFollowEveryChangeOfTheirCamerasView()
        {
            Camera second = UICamera("Second Camera", 1000f, 0f);
            UIManager manager = Manager(m_Camera, second);
            Frame(Began(0, At(30f, -20f)));
            var changes = new[] {
                new { what = "nothing", change = (Action)(() => { }) },
                new { what = "the first camera moved", change = (Action)(() => m_Camera.transform.position += new Vector3(5f, 0f, 0f)) },
                new { what = "the second camera's size", change = (Action)(() => second.orthographicSize = 80f) },
                new { what = "the first camera's near plane", change = (Action)(() => m_Camera.nearClipPlane = 2.5f) },
                new { what = "the second camera's viewport", change = (Action)(() => second.rect = new Rect(0.25f, 0f, 0.5f, 1f)) },
                new { what = "the first camera turned", change = (Action)(() => m_Camera.transform.rotation = Quaternion.Euler(0f, 0f, 30f)) },
            };
            foreach (var c in changes)
            {
                Ray[] before = { manager.pointers[0, 0].ray, manager.pointers[1, 0].ray };
                c.change();
                Frame("");
                Camera[] cameras = { m_Camera, second };
                for (int k = 0; k < 2; ++k)
                {
                    POINTER_INFO r = manager.pointers[k, 0];
                    Ray expected = cameras[k].ScreenPointToRay(r.position);
                    string what = c.what + ", camera " + k;
                    Assert.AreEqual(PointerEvent.None, r.@event, what);
                    Assert.AreEqual(expected.origin, r.ray.origin, what);
                    Assert.AreEqual(expected.direction, r.ray.direction, what);
                    Assert.AreEqual(before[k].origin, r.previousRay.origin, what + ": the ray before");
                }
            }
        }

        [Test]
        public void TheFirstCameraReachingAUIObjectWins()
        {
            Camera second = UICamera("Second Camera", 1000f, 0f);
            Manager(m_Camera, second);
            RecordingObject near = Box("Near", 0f, 0f, 40f);
            RecordingObject far = Box("Far", 1000f, 0f, 40f);
            Frame(Began(0, At(0f, 0f)));
            Frame(Ended(0));
            Assert.AreEqual("Press Tap", near.Events());
            Assert.AreEqual("", far.Events(), "the second camera is not cast once the first hit");
            near.transform.position = new Vector3(0f, 200f, 0f);
            Frame("");
            Frame(Began(0, At(0f, 0f)));
            Frame(Ended(0));
            Assert.AreEqual("Press Tap", far.Events(), "the second camera is tried when the first hits nothing");
            Assert.AreSame(second, far.seen[0].camera);
        }

        [Test]
        public void ReleasingOverAnotherObjectSendsReleaseOutsideAndATapStaysWithThePressedOne()
        {
            Manager(m_Camera);
            RecordingObject a = Box("A", 0f, 0f, 40f);
            RecordingObject b = Box("B", 50f, 0f, 40f);
            Frame(Began(0, At(0f, 0f)));
            Frame(Moved(0, At(50f, 0f)));
            Frame(Ended(0));
            Assert.AreEqual("Press Drag ReleaseOutside", a.Events());
            Assert.AreEqual("Release", b.Events());
            a.seen.Clear();
            b.seen.Clear();
            b.transform.position = new Vector3(40f, 0f, 0f);
            Frame("");
            Frame(Began(0, At(16f, 0f)));
            Frame(Moved(0, At(23f, 0f)));
            Frame(Ended(0));
            Assert.AreEqual("Press Drag Tap", a.Events());
            Assert.AreEqual("", b.Events());
        }

        [Test]
        public void ADraggableTargetBeginsItsDragPastTheThresholdAndDropsAtRelease()
        {
            Manager(m_Camera);
            RecordingObject a = Box("A", 0f, 0f, 60f);
            a.canDrag = true;
            Frame(Began(0, At(0f, 0f)));
            Frame(Moved(0, At(5f, 0f)));
            CollectionAssert.IsEmpty(a.dragEvents, "still a tap");
            Frame(Moved(0, At(15f, 0f)));
            Frame("");
            Frame(Moved(0, At(20f, 0f)));
            Frame(Ended(0));
            Assert.AreEqual("Press Drag Drag", a.Events(), "the dragged object sees no more pointer records");
            CollectionAssert.AreEqual(new[] { YQDragDropEvent.DragBegin, YQDragDropEvent.DragMove,
                                              YQDragDropEvent.DragMove, YQDragDropEvent.Dropped },
                                      a.dragEvents);
        }

        private UIManager RayManager(GameObject pointer)
        {
            return Manager(m =>
            {
                m.pointerMode = PointerMode.Ray;
                m.rayButton = "";
                m.rayTransform = pointer.transform;
            }, m_Camera);
        }

        [Test]
        public void TheRayPointerHoversPressesOnceAndIsRefusedWhileLocked()
        {
            GameObject pointer = Made("Ray");
            pointer.transform.position = new Vector3(0f, 0f, -10f);
            UIManager manager = RayManager(pointer);
            Assert.AreSame(pointer.transform, manager.rayTransform, "a configured ray transform is kept");
            RecordingObject a = Box("A", 0f, 0f, 40f);
            RecordingObject b = Box("B", 100f, 0f, 40f);
            Frame("");
            Frame("");
            Assert.AreEqual("Move", a.Events(), "one move, not one each frame");
            pointer.transform.position = new Vector3(100f, 0f, -10f);
            Frame("");
            Assert.AreEqual("Move Leave", a.Events());
            Assert.AreEqual("Move", b.Events());
            manager.RayState = 1;
            Frame("");
            Frame("");
            Assert.AreEqual("Move Press Tap", b.Events());
            Assert.AreEqual(PointerKind.Ray, b.seen[1].source);
            Assert.AreEqual(-1, b.seen[1].slot);
            manager.LockInput();
            manager.RayState = 1;
            Frame("");
            Assert.AreEqual("Move Press Tap ReleaseOutside", b.Events(), "a locked press lets go of the target");
            Assert.IsFalse(manager.IsPointerOverUI(-1));
            manager.UnlockInput();
        }

        [Test]
        public void PressesMoveTheFocusAndTheKeyboardFollowsIt()
        {
            UIManager manager = Manager(m_Camera);
            FocusableObject f1 = Box<FocusableObject>("F1", 0f, 0f, 40f);
            FocusableObject f2 = Box<FocusableObject>("F2", 100f, 0f, 40f);
            f2.content = "other";
            Frame(Began(0, At(0f, 0f)));
            Frame(Ended(0));
            Assert.AreSame(f1, manager.FocusObject);
            Assert.IsTrue(Probe.KeyboardVisible());
            Assert.AreEqual("hello", Probe.KeyboardFieldText());
            Frame(Began(0, At(100f, 0f)));
            Frame(Ended(0));
            Assert.AreSame(f2, manager.FocusObject);
            Assert.AreEqual(1, f1.lostFocus);
            Assert.AreEqual("other", Probe.KeyboardFieldText());
            Frame(Began(0, At(0f, 150f)));
            Frame(Ended(0));
            Assert.IsNull(manager.FocusObject, "a press on nothing takes focus away");
            Assert.AreEqual(1, f2.lostFocus);
            Assert.IsFalse(Probe.KeyboardVisible());

            manager.SetFocus(f1);
            manager.SetFocus(f1);
            Assert.AreEqual(2, f1.lostFocus, "focusing the same object again calls LostFocus once between");
            Frame("keyboard-type XY");
            CollectionAssert.AreEqual(new[] { "helloXY" }, f1.offered);
            CollectionAssert.AreEqual(new[] { 7 }, f1.carets);
            Frame("keyboard-done");
            Assert.AreEqual(1, f1.commits);
            Assert.IsNull(manager.FocusObject);
            Assert.IsFalse(Probe.KeyboardVisible());
            for (int i = 0; i < Probe.LogCount(); ++i)
                StringAssert.DoesNotContain("XY", Probe.LogMessageAt(i), "typed text is never logged");
        }

        [Test]
        public void TheEditorPathEditsTheContentAtTheCaret()
        {
            UIProbe.SetEditor(true);
            UIManager manager = Manager(m_Camera);
            Assert.AreEqual(PointerMode.AutoTouch, manager.pointerMode, "the editor keeps the automatic mode");
            GameObject go = Made("Field");
            FocusableObject field = (FocusableObject)go.AddComponent(typeof(FocusableObject));
            field.content = "xy";
            field.caretAtFocus = 2;
            manager.SetFocus(field);
            Assert.IsFalse(Probe.KeyboardVisible(), "no on-screen keyboard in the editor");
            Frame("", "a\bb");
            CollectionAssert.AreEqual(new[] { "xyb" }, field.offered);
            CollectionAssert.AreEqual(new[] { 3 }, field.carets);
            manager.InsertionPoint = 1;
            Frame("", null, (int)KeyCode.Delete);
            Assert.AreEqual("xb", field.offered[1], "Delete removes the character at the caret");
            Frame("");
            Assert.AreEqual(2, field.offered.Count, "nothing typed, nothing offered");
        }

        [Test]
        public void TheLockIsCountedAndNeverGoesBelowZero()
        {
            UIManager manager = Manager(m_Camera);
            manager.LockInput();
            manager.LockInput();
            manager.UnlockInput();
            Assert.IsTrue(manager.inputLocked);
            manager.UnlockInput();
            Assert.IsFalse(manager.inputLocked);
            manager.UnlockInput();
            Assert.AreEqual(0, manager.lockCount);
            manager.LockInput();
            manager.ResetState();
            Assert.IsFalse(manager.inputLocked);
            Assert.AreEqual(0, manager.lockCount);
        }

        [Test]
        public void ASecondManagerOnlyLogsAndTheFirstStaysTheInstance()
        {
            UIManager first = Manager(m_Camera);
            Assert.AreSame(first, UIManager.instance);
            Assert.IsTrue(UIManager.Exists());
            Probe.ClearLog();
            UIManager second = (UIManager)Made("Second").AddComponent(typeof(UIManager));
            Assert.AreEqual(1, Probe.LogCount());
            Assert.AreSame(first, UIManager.instance);
            VantleEngine.Object.DestroyImmediate(second.gameObject);
            VantleEngine.Object.DestroyImmediate(first.gameObject);
            Assert.IsFalse(UIManager.Exists());
        }

        [Test]
        public void CameraListChangesClampTheirIndices()
        {
            Camera b = UICamera("B", 500f, 0f), c = UICamera("C", 900f, 0f), d = UICamera("D", 1300f, 0f);
            UIManager manager = Manager(m_Camera, b);
            manager.InsertCamera(c, 3, 50f, 10);
            Assert.AreEqual(3, manager.uiCameras.Length);
            Assert.AreSame(c, manager.uiCameras[2].camera, "index 10 on a list of 2 appends");
            Assert.AreEqual(3, manager.uiCameras[2].mask);
            Assert.AreEqual(50f, manager.uiCameras[2].rayLength);
            Assert.AreEqual(3, manager.pointers.GetLength(0), "the records are rebuilt");
            manager.ReplaceCamera(99, d);
            Assert.AreSame(d, manager.uiCameras[2].camera);
            manager.RemoveCamera(-4);
            Assert.AreSame(b, manager.uiCameras[0].camera);
            manager.RemoveCamera(7);
            manager.RemoveCamera(0);
            Assert.AreEqual(0, manager.uiCameras.Length);
            manager.RemoveCamera(0);
            Assert.AreEqual(0, manager.uiCameras.Length, "an empty list cannot shrink");
        }
    }
}
