using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace UIToolkit.EngineTests
{
    // A UI object that records every pointer record it is handed.
    public class RecordingObject : MonoBehaviour, IUIObject
    {
        public readonly List<POINTER_INFO> seen = new List<POINTER_INFO>();
        public bool canDrag;
        public bool dragging;
        public float lift;
        public int easing = -1;
        public float duration;
        public IUIHost container;
        public readonly List<YQDragDropEvent> dragEvents = new List<YQDragDropEvent>();

        // The events handed over, without the held-still Nones.
        public string Events()
        {
            var words = new List<string>();
            foreach (POINTER_INFO p in seen)
                if (p.@event != PointerEvent.None)
                    words.Add(p.@event.ToString());
            return string.Join(" ", words.ToArray());
        }

        public object Payload { get { return null; } set { } }
        public bool CanDrag { get { return canDrag; } set { canDrag = value; } }
        public int DropLayers { get { return -1; } set { } }
        public bool Dragging { get { return dragging; } set { dragging = value; } }
        public GameObject HoverTarget { get; set; }
        // An agent the drop flag goes to, as a control's does.
        public DragDropAgent agent;
        private bool m_DropAccepted;

        public bool DropAccepted
        {
            get { return agent != null ? agent.DropAccepted : m_DropAccepted; }
            set
            {
                if (agent != null)
                    agent.DropAccepted = value;
                else
                    m_DropAccepted = value;
            }
        }
        public float DragLift { get { return lift; } set { lift = value; } }
        public int ReturnEasing { get { return easing; } set { easing = value; } }
        public float ReturnDuration { get { return duration; } set { duration = value; } }
        public void FollowPointer(POINTER_INFO pointer) { }
        public void AbortDrag() { }

        public virtual void DeliverDragDrop(YQDragDropParams parms)
        {
            dragEvents.Add(parms.kind);
            if (parms.kind == YQDragDropEvent.DragBegin)
                dragging = true;
            if (parms.kind == YQDragDropEvent.Dropped)
                dragging = false;
        }

        public void AddDragDropCallback(DragDropCallback callback) { }
        public void RemoveDragDropCallback(DragDropCallback callback) { }
        public void SetDragDropCallback(DragDropCallback callback) { }
        public bool InputEnabled { get { return true; } set { } }
        public bool ReleaseTargetOnDisable { get { return false; } set { } }
        public IUIObject AsControl(ref POINTER_INFO pointer) { return this; }
        public IUIHost Container { get { return container; } set { container = value; } }
        public GameObject GetGameObject() { return gameObject; }
        public Transform GetTransform() { return transform; }
        public string GetName() { return name; }
        public bool OfferContainer(IUIHost host) { return UIHosting.Offer(transform, host, h => container = h); }
        public virtual bool ClaimFocus() { return false; }
        public virtual void HandleInput(POINTER_INFO pointer) { seen.Add(pointer); }
        public void SetInputCallback(InputCallback callback) { }
        public virtual void AddInputCallback(InputCallback callback) { }
        public void RemoveInputCallback(InputCallback callback) { }
        public void SetChangeCallback(ChangeCallback callback) { }
        public void AddChangeCallback(ChangeCallback callback) { }
        public void RemoveChangeCallback(ChangeCallback callback) { }
    }

    // A UI scene made in the running engine: orthographic cameras of one world unit per pixel looking along
    // +z, UI objects on trigger boxes, touches fed through the device layer; what a test makes goes after it.
    public class UIFixture
    {
        public const int kUILayer = 8;
        private readonly List<VantleEngine.Object> m_Made = new List<VantleEngine.Object>();

        protected T Keep<T>(T made) where T : VantleEngine.Object
        {
            m_Made.Add(made);
            return made;
        }

        [SetUp]
        public void StartClock()
        {
            Probe.SetUpFrames();
            SpriteProbe.UseClock();
            Probe.ResetInput(false);
            SpriteProbe.Frames(1, 0.02);
            Probe.ClearLog();
        }

        [TearDown]
        public void DestroyMade()
        {
            UIProbe.SetEditor(false);
            SpriteProbe.SetEditing(false);
            foreach (VantleEngine.Object made in m_Made)
                if (made)
                    VantleEngine.Object.DestroyImmediate(made);
            m_Made.Clear();
            Probe.ResetInput(false);
            SpriteProbe.Frames(1, 0.02);
        }

        protected GameObject Made(string name)
        {
            return Keep(new GameObject(name));
        }

        // An orthographic camera whose view centre is at (x, y) in the world, one unit per pixel.
        protected Camera UICamera(string name, float x, float y)
        {
            GameObject go = Made(name);
            go.transform.position = new Vector3(x, y, -10f);
            Camera camera = (Camera)go.AddComponent(typeof(Camera));
            camera.orthographic = true;
            camera.orthographicSize = Screen.height * 0.5f;
            camera.nearClipPlane = 0.3f;
            camera.farClipPlane = 100f;
            return camera;
        }

        protected UIManager Manager(params Camera[] cameras)
        {
            return Manager(null, cameras);
        }

        // A manager set up before it wakes.
        protected UIManager Manager(Action<UIManager> setUp, params Camera[] cameras)
        {
            GameObject go = Made("UI Manager");
            go.active = false;
            UIManager manager = (UIManager)go.AddComponent(typeof(UIManager));
            if (setUp != null)
                setUp(manager);
            manager.uiCameras = new UICameraEntry[cameras.Length];
            for (int i = 0; i < cameras.Length; ++i)
                manager.uiCameras[i] = new UICameraEntry(cameras[i], -1, float.PositiveInfinity);
            go.active = true;
            return manager;
        }

        // A recording object on a trigger box of the size, centred at the world point.
        protected RecordingObject Box(string name, float x, float y, float size)
        {
            return Box<RecordingObject>(name, x, y, size);
        }

        protected T Box<T>(string name, float x, float y, float size) where T : RecordingObject
        {
            GameObject go = Made(name);
            go.transform.position = new Vector3(x, y, 0f);
            BoxCollider box = (BoxCollider)go.AddComponent(typeof(BoxCollider));
            box.size = new Vector3(size, size, 1f);
            box.isTrigger = true;
            return (T)go.AddComponent(typeof(T));
        }

        // The world point under a screen pixel of a camera made by UICamera.
        protected static Vector3 ScreenOf(Camera camera, float x, float y)
        {
            return camera.WorldToScreenPoint(new Vector3(x, y, 0f));
        }

        private static float Scale()
        {
            return Screen.height / 480f;
        }

        // An input-script position in device points for a screen pixel.
        protected static string Points(Vector3 screen)
        {
            float s = Scale();
            return (screen.x / s).ToString("R") + " " + ((Screen.height - screen.y) / s).ToString("R");
        }

        // One frame: the input-script lines, the frame tick's input step, then the player loop.
        protected static void Frame(string lines)
        {
            Frame(lines, null);
        }

        // The same with desktop typing (and key presses) in the frame.
        protected static void Frame(string lines, string typed, params int[] keysDown)
        {
            Assert.IsTrue(Probe.FeedInput(lines), lines);
            Probe.AdvanceInputFrame();
            if (typed != null)
                UIProbe.TypeText(typed);
            foreach (int key in keysDown)
                Probe.SetKeyState(key, true);
            SpriteProbe.Frames(1, 0.02);
            foreach (int key in keysDown)
                Probe.SetKeyState(key, false);
        }

        protected static string Began(int finger, Vector3 screen)
        {
            return "touch-began " + finger + " " + Points(screen);
        }

        protected static string Moved(int finger, Vector3 screen)
        {
            return "touch-moved " + finger + " " + Points(screen);
        }

        protected static string Ended(int finger)
        {
            return "touch-ended " + finger;
        }
    }
}
