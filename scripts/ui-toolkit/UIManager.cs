using System;
using System.Text;
using VantleEngine;

// A camera through which the UI manager casts its pointer rays.
[Serializable]
public class UICameraEntry
{
    public Camera camera;
    public int mask = -1;
    public float rayLength = float.PositiveInfinity;

    public UICameraEntry() { }

    public UICameraEntry(Camera camera, int mask, float rayLength)
    {
        this.camera = camera;
        this.mask = mask;
        this.rayLength = rayLength;
    }
}

// Which devices the UI manager polls.
public enum PointerMode
{
    Mouse = 0,
    Touch = 1,
    AutoTouch = 2,
    Ray = 3,
    MouseAndRay = 4,
    TouchAndRay = 5,
}

// Turns mouse, touch and ray input into pointer events for the UI objects the pointers hit, once per frame.
public class UIManager : MonoBehaviour
{
    // A pointer record whose ray hit a collider without a UI object.
    public struct NonUIHitInfo
    {
        public int slot;
        public int cameraIndex;

        public NonUIHitInfo(int slot, int cameraIndex)
        {
            this.slot = slot;
            this.cameraIndex = cameraIndex;
        }
    }

    private const string kSecondManagerError = "A second UIManager woke in the scene; only the first is the instance.";
    private const string kNoManagerError = "No UIManager exists in the scene.";
    private const string kNoRayCameraWarning = "The UIManager has no ray camera; its ray pointer keeps its transform.";
    private const string kBadModeError = "The UIManager's pointer mode is not one it knows; nothing is polled.";
    private const string kWheelAxis = "Mouse ScrollWheel";
    private const string kTabletModel = "iPad";
    private const int kTabletSlots = 11;
    private const int kPhoneSlots = 5;
    private const int kEditorSlots = 12;

    private static UIManager s_Instance;
    private static readonly Type s_UIObjectType = typeof(IUIObject);

    public PointerMode pointerMode = PointerMode.AutoTouch;
    public float dragThreshold = 8f;
    public float rayDragThreshold = 2f;
    public float rayDepth = float.PositiveInfinity;
    public int rayMask = -1;
    public string rayButton = "Fire1";
    public Camera rayCamera;
    public Transform rayTransform;
    public UICameraEntry[] uiCameras = new UICameraEntry[] { new UICameraEntry() };
    // The font definition and material a text without its own takes.
    public TextAsset defaultFont;
    public Material defaultFontMaterial;
    public bool focusWithRay;
    public float defaultDragLift = 1f;
    public int defaultReturnEasing = 22;
    public float defaultReturnDuration = 1f;
    public bool autorotatePortrait = true;
    public bool autorotateUpsideDown = true;
    public bool autorotateLeft = true;
    public bool autorotateRight = true;

    [NonSerialized] public int pointerCount;
    [NonSerialized] public int mouseSlot;
    [NonSerialized] public POINTER_INFO[,] pointers = new POINTER_INFO[0, 0];
    [NonSerialized] public POINTER_INFO rayPointer;
    [NonSerialized] public int activePointerCount;
    [NonSerialized] public int[] touchSlots = new int[0];
    [NonSerialized] public bool[] hitUI = new bool[0];
    [NonSerialized] public bool[] nonUIQueued = new bool[0];
    [NonSerialized] public NonUIHitInfo[] nonUIHits = new NonUIHitInfo[0];
    [NonSerialized] public int nonUIHitCount;
    [NonSerialized] public bool rayNonUIHit;
    [NonSerialized] public PointerPoller poller;
    [NonSerialized] public int nextPressId;
    [NonSerialized] public bool mouseDown;
    [NonSerialized] public bool inputLocked;
    [NonSerialized] public int lockCount;
    [NonSerialized] public int lastFrame = -1;
    [NonSerialized] public float lastRealTime;
    [NonSerialized] public float realDelta;
    [NonSerialized] public bool started;

    // Keyboard focus and listeners.
    private IUIObject m_Focus;
    private TouchScreenKeyboard m_Keyboard;
    private string m_KeyboardText;
    private KEYBOARD_INFO m_KeyboardInfo;
    private int m_Caret;
    private readonly StringBuilder m_EditBuffer = new StringBuilder();
    private PointerListener m_NonUIHitCallback;
    private PointerListener m_PointerListeners;
    private PointerListener m_RayListeners;
    private int m_RayState;

    // The UI cameras of this frame and whether each one's game object is active.
    private Camera[] m_FrameCameras = new Camera[0];
    private bool[] m_FrameCameraLive = new bool[0];

    // The last ray made for each record and the screen point it was made through, with each UI camera's view as
    // read in the update that made them: a ray through the same point of an unchanged view is the same ray.
    private Ray[] m_Rays = new Ray[0];
    private Vector3[] m_RayPoints = new Vector3[0];
    private bool[] m_RayKept = new bool[0];
    private CameraView[] m_Views = new CameraView[0];
    private int m_Updates;

    private struct CameraView
    {
        public Camera camera;
        public Matrix4x4 worldToCamera;
        public Matrix4x4 projection;
        public Rect pixels;
        // A ray through the screen's corner: it moves with the near plane, which the matrices do not show.
        public Ray corner;
        public int readIn;
        public bool unchanged;
    }

    private PointerPoller m_PollMouse, m_PollTouch, m_PollRay, m_PollAutoTouch, m_PollMouseAndRay, m_PollTouchAndRay;

    public UIManager()
    {
        m_PollMouse = PollMouse;
        m_PollTouch = PollTouch;
        m_PollRay = PollRay;
        m_PollAutoTouch = PollAutoTouch;
        m_PollMouseAndRay = PollMouseAndRay;
        m_PollTouchAndRay = PollTouchAndRay;
    }

    public static UIManager instance
    {
        get
        {
            if (s_Instance == null)
            {
                s_Instance = FindObjectOfType(typeof(UIManager)) as UIManager;
                if (s_Instance == null && Application.isEditor)
                    Debug.LogError(kNoManagerError);
            }
            return s_Instance;
        }
    }

    public static bool Exists()
    {
        if (s_Instance == null)
            s_Instance = FindObjectOfType(typeof(UIManager)) as UIManager;
        return s_Instance != null;
    }

    // Puts the object and everything below it on the layer.
    public static void SetLayerRecursively(GameObject obj, int layer)
    {
        if (obj == null)
            return;
        obj.layer = layer;
        Transform t = obj.transform;
        for (int i = 0; i < t.childCount; ++i)
            SetLayerRecursively(t.GetChild(i).gameObject, layer);
    }

    // The UI object among a game object's components.
    public static IUIObject UIObjectOf(GameObject obj)
    {
        return obj != null ? obj.GetComponent(s_UIObjectType) as IUIObject : null;
    }

    // The UI object on a hit collider's game object.
    private static IUIObject UIObjectOf(Collider hit)
    {
        return ReferenceEquals(hit, null) ? null : hit.GetComponent(s_UIObjectType) as IUIObject;
    }

    public virtual void Awake()
    {
        // Only another living manager is an error: the getter may have found this one already.
        if (s_Instance != null && s_Instance != this)
            Debug.LogError(kSecondManagerError);
        else
            s_Instance = this;
        if (pointerMode == PointerMode.AutoTouch && !Application.isEditor)
            pointerMode = PointerMode.Touch;
        switch (pointerMode)
        {
            case PointerMode.Touch:
            case PointerMode.TouchAndRay:
                TouchScreenKeyboard.autorotateToPortrait = autorotatePortrait;
                TouchScreenKeyboard.autorotateToPortraitUpsideDown = autorotateUpsideDown;
                TouchScreenKeyboard.autorotateToLandscapeLeft = autorotateLeft;
                TouchScreenKeyboard.autorotateToLandscapeRight = autorotateRight;
                pointerCount = SystemInfo.deviceModel == kTabletModel ? kTabletSlots : kPhoneSlots;
                break;
            case PointerMode.AutoTouch:
                pointerCount = kEditorSlots;
                break;
            default:
                pointerCount = 1;
                break;
        }
        if (pointerMode == PointerMode.AutoTouch || pointerMode == PointerMode.Mouse ||
            pointerMode == PointerMode.MouseAndRay)
            mouseSlot = pointerCount - 1;
        else
            mouseSlot = pointerCount;
        if (uiCameras == null || uiCameras.Length == 0)
            uiCameras = new UICameraEntry[] { new UICameraEntry(Camera.main, -1, float.PositiveInfinity) };
        else
            FillMissingCameras();
        if (rayCamera == null)
            rayCamera = uiCameras[0].camera;
    }

    public virtual void Start()
    {
        if (started)
            return;
        started = true;
        touchSlots = new int[pointerCount];
        hitUI = new bool[pointerCount];
        nonUIQueued = new bool[pointerCount];
        nonUIHits = new NonUIHitInfo[pointerCount];
        nonUIHitCount = 0;
        SetupPointers();
    }

    public virtual void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    // After a level load: cameras filled again, a leftover keyboard closed, the lock cleared.
    public virtual void OnLevelWasLoaded(int level)
    {
        ResetState();
    }

    private void FillMissingCameras()
    {
        foreach (UICameraEntry entry in uiCameras)
            if (entry != null && entry.camera == null)
                entry.camera = Camera.main;
    }

    private static bool CameraActive(UICameraEntry entry)
    {
        return entry != null && entry.camera != null && entry.camera.gameObject.active;
    }

    // Rebuilds every pointer record for the mode and the camera list.
    public void SetupPointers()
    {
        if (!started)
        {
            Start();
            return;
        }
        int cameraCount = uiCameras != null ? uiCameras.Length : 0;
        pointers = new POINTER_INFO[cameraCount, pointerCount];
        m_Rays = new Ray[cameraCount * pointerCount];
        m_RayPoints = new Vector3[cameraCount * pointerCount];
        m_RayKept = new bool[cameraCount * pointerCount];
        m_Views = new CameraView[cameraCount];
        // A configured ray transform is kept; the ray camera fills it only while it is unset.
        if (rayTransform == null)
        {
            if (rayCamera != null)
                rayTransform = rayCamera.transform;
            else if (Camera.main != null)
                rayTransform = Camera.main.transform;
            if (rayCamera == null)
                Debug.LogWarning(kNoRayCameraWarning);
        }
        switch (pointerMode)
        {
            case PointerMode.Mouse:
                poller = m_PollMouse;
                SetupMouse(cameraCount);
                break;
            case PointerMode.Touch:
                poller = m_PollTouch;
                SetupTouch(cameraCount, PointerKind.Touch);
                break;
            case PointerMode.AutoTouch:
                poller = m_PollAutoTouch;
                SetupTouch(cameraCount, PointerKind.Touch);
                for (int c = 0; c < cameraCount; ++c)
                    pointers[c, pointerCount - 1].source = PointerKind.Mouse;
                break;
            case PointerMode.Ray:
                poller = m_PollRay;
                activePointerCount = 0;
                break;
            case PointerMode.MouseAndRay:
                poller = m_PollMouseAndRay;
                SetupMouse(cameraCount);
                break;
            case PointerMode.TouchAndRay:
                poller = m_PollTouchAndRay;
                SetupTouch(cameraCount, PointerKind.Touch);
                break;
            default:
                Debug.LogError(kBadModeError);
                return;
        }
        if (HasRay())
        {
            rayPointer = new POINTER_INFO();
            rayPointer.source = PointerKind.Ray;
            rayPointer.slot = -1;
            rayPointer.rayLength = rayDepth;
            rayPointer.layerMask = rayMask;
            rayPointer.camera = rayCamera;
        }
    }

    private bool HasRay()
    {
        return pointerMode == PointerMode.Ray || pointerMode == PointerMode.MouseAndRay ||
               pointerMode == PointerMode.TouchAndRay;
    }

    private void SetupRecord(int c, int s, int source)
    {
        UICameraEntry entry = uiCameras[c];
        pointers[c, s].slot = s;
        pointers[c, s].rayLength = entry != null ? entry.rayLength : float.PositiveInfinity;
        pointers[c, s].layerMask = entry != null ? entry.mask : -1;
        pointers[c, s].camera = entry != null ? entry.camera : null;
        pointers[c, s].source = source;
    }

    private void SetupMouse(int cameraCount)
    {
        touchSlots[0] = 0;
        activePointerCount = 1;
        for (int c = 0; c < cameraCount; ++c)
            SetupRecord(c, 0, PointerKind.Mouse);
    }

    private void SetupTouch(int cameraCount, int source)
    {
        for (int c = 0; c < cameraCount; ++c)
            for (int s = 0; s < pointerCount; ++s)
                SetupRecord(c, s, source);
    }

    public virtual void Update()
    {
        float now = Time.realtimeSinceStartup;
        realDelta = now - lastRealTime;
        lastRealTime = now;
        if (lastFrame == Time.frameCount)
            return;
        lastFrame = Time.frameCount;
        if (!started)
            Start();
        ++m_Updates;
        ReadCameras();
        if (poller != null)
            poller();
        if (m_Focus != null)
            PollKeyboard();
        DispatchAll();
    }

    private void ReadCameras()
    {
        int count = uiCameras != null ? uiCameras.Length : 0;
        if (m_FrameCameras.Length != count)
        {
            m_FrameCameras = new Camera[count];
            m_FrameCameraLive = new bool[count];
        }
        for (int c = 0; c < count; ++c)
        {
            Camera camera = uiCameras[c] != null ? uiCameras[c].camera : null;
            bool live = camera != null;
            m_FrameCameras[c] = live ? camera : null;
            m_FrameCameraLive[c] = live && camera.gameObject.active;
        }
    }

    // --- Polling -----------------------------------------------------------------------------------

    private bool PastThreshold(Vector3 a, Vector3 b)
    {
        Vector3 d = a - b;
        return Mathf.Abs(d.x) > dragThreshold || Mathf.Abs(d.y) > dragThreshold;
    }

    private Camera FirstCamera()
    {
        return m_FrameCameras.Length > 0 ? m_FrameCameras[0] : null;
    }

    // Camera c's ray through the screen point for slot s: the kept one while neither the point nor the view has
    // changed since it was made.
    private Ray RayFor(int c, int s, Camera camera, Vector3 position)
    {
        if (ReferenceEquals(camera, null))
            return default(Ray);
        if (c >= m_Views.Length || s >= pointerCount || !ViewUnchanged(c, camera))
            return camera.ScreenPointToRay(position);
        int k = c * pointerCount + s;
        if (m_RayKept[k])
        {
            Vector3 q = m_RayPoints[k];
            if (q.x == position.x && q.y == position.y && q.z == position.z)
                return m_Rays[k];
        }
        Ray ray = camera.ScreenPointToRay(position);
        m_Rays[k] = ray;
        m_RayPoints[k] = position;
        m_RayKept[k] = true;
        return ray;
    }

    // Whether camera c shows the view its kept rays were made in; read once an update. A changed view drops the
    // kept rays; an empty viewport keeps none.
    private bool ViewUnchanged(int c, Camera camera)
    {
        if (m_Views[c].readIn == m_Updates)
            return m_Views[c].unchanged;
        return ReadView(c, camera);
    }

    // Apart from the check above: the runtime clears a method's locals on every call, and these two are large.
    [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.NoInlining)]
    private bool ReadView(int c, Camera camera)
    {
        CameraView was = m_Views[c];
        CameraView now = new CameraView();
        now.camera = camera;
        now.worldToCamera = camera.worldToCameraMatrix;
        now.projection = camera.projectionMatrix;
        now.pixels = camera.pixelRect;
        now.corner = camera.ScreenPointToRay(Vector3.zero);
        now.readIn = m_Updates;
        now.unchanged = ReferenceEquals(was.camera, camera) && now.pixels.width > 0f && now.pixels.height > 0f &&
                        SameMatrix(was.worldToCamera, now.worldToCamera) && SameMatrix(was.projection, now.projection) &&
                        SameRect(was.pixels, now.pixels) && SameRay(was.corner, now.corner);
        if (!now.unchanged)
            for (int s = 0; s < pointerCount; ++s)
                m_RayKept[c * pointerCount + s] = false;
        m_Views[c] = now;
        return now.unchanged;
    }

    private static bool SameMatrix(Matrix4x4 a, Matrix4x4 b)
    {
        for (int i = 0; i < 16; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    private static bool SameRay(Ray a, Ray b)
    {
        Vector3 o = a.origin, p = b.origin, d = a.direction, e = b.direction;
        return o.x == p.x && o.y == p.y && o.z == p.z && d.x == e.x && d.y == e.y && d.z == e.z;
    }

    private static bool SameRect(Rect a, Rect b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }

    private void PollMouse()
    {
        if (pointers.GetLength(0) == 0)
            return;
        mouseDown = Input.GetMouseButton(0);
        float wheel = Input.GetAxis(kWheelAxis) * realDelta;
        Vector3 m = Input.mousePosition;
        POINTER_INFO r = pointers[0, 0];
        if (mouseDown && !r.down)
        {
            r.Reuse(nextPressId++);
            r.@event = PointerEvent.Press;
            r.down = true;
            r.delta = m - r.position;
            r.pressPosition = m;
            r.stillTap = true;
            r.pressTime = Time.time;
        }
        else if (mouseDown)
        {
            if (!(m != r.position))
            {
                r.@event = PointerEvent.None;
                r.delta = Vector3.zero;
            }
            else
            {
                r.@event = PointerEvent.Drag;
                r.delta = m - r.position;
                r.position = m;
                if (r.stillTap && PastThreshold(r.pressPosition, r.position))
                    r.stillTap = false;
            }
        }
        else if (r.down)
        {
            r.delta = m - r.position;
            r.position = m;
            if (r.stillTap && PastThreshold(r.pressPosition, r.position))
                r.stillTap = false;
            r.@event = r.stillTap ? PointerEvent.Tap : PointerEvent.Release;
            r.down = false;
            r.pressTime = 0f;
        }
        else if (m != r.position)
        {
            r.@event = PointerEvent.Move;
            r.delta = m - r.position;
            r.position = m;
        }
        else
        {
            r.@event = PointerEvent.None;
            r.delta = Vector3.zero;
        }
        if (wheel != 0f)
            r.delta.z = wheel;
        r.position = m;
        r.previousRay = r.ray;
        r.ray = RayFor(0, 0, FirstCamera(), r.position);
        pointers[0, 0] = r;
        for (int c = 1; c < m_FrameCameras.Length && c < pointers.GetLength(0); ++c)
        {
            if (!m_FrameCameraLive[c])
                continue;
            FollowFirstCamera(ref pointers[c, 0], ref r, c, 0);
        }
    }

    private void PollTouch()
    {
        if (pointers.GetLength(0) == 0)
            return;
        activePointerCount = Mathf.Min(pointerCount, Input.touchCount);
        Camera first = FirstCamera();
        for (int i = 0; i < activePointerCount; ++i)
        {
            Touch touch = Input.GetTouch(i);
            int s = touch.fingerId >= mouseSlot ? mouseSlot - 1 : touch.fingerId;
            if (s < 0)
                s = 0;
            touchSlots[i] = s;
            PollTouchRecord(ref pointers[0, s], ref touch, first, s);
        }
        for (int c = 1; c < m_FrameCameras.Length && c < pointers.GetLength(0); ++c)
            for (int i = 0; i < activePointerCount; ++i)
            {
                int s = touchSlots[i];
                FollowFirstCamera(ref pointers[c, s], ref pointers[0, s], c, s);
            }
    }

    // The first camera's record of slot s from its touch, in place.
    private void PollTouchRecord(ref POINTER_INFO r, ref Touch touch, Camera first, int s)
    {
        Vector3 p = new Vector3(touch.position.x, touch.position.y, 0f);
        switch (touch.phase)
        {
            case TouchPhase.Began:
                r.Reuse(nextPressId++);
                r.@event = PointerEvent.Press;
                r.down = true;
                r.delta = Vector3.zero;
                r.pressPosition = p;
                r.stillTap = true;
                r.pressTime = Time.time;
                break;
            case TouchPhase.Moved:
                r.@event = PointerEvent.Drag;
                r.delta = new Vector3(touch.deltaPosition.x, touch.deltaPosition.y, 0f);
                r.position = p;
                if (r.stillTap && PastThreshold(r.pressPosition, r.position))
                    r.stillTap = false;
                break;
            case TouchPhase.Stationary:
                r.@event = PointerEvent.None;
                r.delta = Vector3.zero;
                break;
            default:
                r.@event = r.stillTap ? PointerEvent.Tap : PointerEvent.Release;
                r.delta = new Vector3(touch.deltaPosition.x, touch.deltaPosition.y, 0f);
                r.down = false;
                r.pressTime = 0f;
                break;
        }
        r.position = p;
        r.previousRay = r.ray;
        r.ray = RayFor(0, s, first, r.position);
    }

    // Camera c's record of slot s takes the first camera's device state and its own ray through the point.
    private void FollowFirstCamera(ref POINTER_INFO r, ref POINTER_INFO first, int c, int s)
    {
        r.CopyState(ref first);
        r.previousRay = r.ray;
        r.ray = RayFor(c, s, m_FrameCameras[c], r.position);
    }

    private void PollAutoTouch()
    {
        PollTouch();
    }

    private void PollMouseAndRay()
    {
        PollMouse();
        PollRay();
    }

    private void PollTouchAndRay()
    {
        PollTouch();
        PollRay();
    }

    private void PollRay()
    {
        if (rayTransform == null)
            return;
        Vector3 origin = rayTransform.position;
        Vector3 forward = rayTransform.forward;
        Vector3 p = origin + forward * rayDepth;
        bool pressed;
        if (string.IsNullOrEmpty(rayButton))
        {
            pressed = m_RayState != 0;
            if (m_RayState == 1)
                m_RayState = 0;
        }
        else
            pressed = Input.GetButton(rayButton);
        POINTER_INFO r = rayPointer;
        if (pressed && !r.down)
        {
            r.Reuse(nextPressId++);
            r.@event = PointerEvent.Press;
            r.down = true;
            r.pressPosition = p;
            r.delta = p - r.position;
            r.position = p;
            r.stillTap = true;
            r.pressTime = Time.time;
        }
        else if (pressed)
        {
            if (!(forward != r.ray.direction) && !(origin != r.ray.origin))
            {
                r.@event = PointerEvent.None;
                r.delta = Vector3.zero;
            }
            else
            {
                r.@event = PointerEvent.Drag;
                r.delta = p - r.position;
                r.position = p;
                if (r.stillTap && (r.pressPosition - r.position).sqrMagnitude > rayDragThreshold * rayDragThreshold)
                    r.stillTap = false;
            }
        }
        else if (r.down)
        {
            r.@event = r.stillTap ? PointerEvent.Tap : PointerEvent.Release;
            r.delta = p - r.position;
            r.position = p;
            r.down = false;
            r.pressTime = 0f;
        }
        else if (p != r.position || forward != r.ray.direction || origin != r.ray.origin)
        {
            // The released ray pointer moves when its own point or ray moves, not with the mouse.
            r.@event = PointerEvent.Move;
            r.delta = p - r.position;
            r.position = p;
        }
        else
        {
            r.@event = PointerEvent.None;
            r.delta = Vector3.zero;
        }
        r.previousRay = r.ray;
        r.ray = new Ray(origin, forward);
        rayPointer = r;
    }

    // --- Dispatch ----------------------------------------------------------------------------------

    private void DispatchAll()
    {
        nonUIHitCount = 0;
        rayNonUIHit = false;
        for (int i = 0; i < hitUI.Length; ++i)
            hitUI[i] = false;
        int cameraCount = Mathf.Min(pointers.GetLength(0), m_FrameCameraLive.Length);
        for (int i = 0; i < activePointerCount; ++i)
        {
            int s = touchSlots[i];
            for (int c = 0; c < cameraCount; ++c)
            {
                if (!m_FrameCameraLive[c])
                    continue;
                DispatchPointer(ref pointers[c, s], c);
                if (m_PointerListeners != null)
                    m_PointerListeners(pointers[c, s]);
                if (hitUI[s])
                    break;
            }
        }
        if (HasRay())
        {
            DispatchPointer(ref rayPointer, -1);
            if (m_RayListeners != null)
                m_RayListeners(rayPointer);
        }
        if (m_NonUIHitCallback != null)
        {
            for (int n = 0; n < nonUIHitCount; ++n)
            {
                int s = nonUIHits[n].slot;
                nonUIQueued[s] = false;
                if (!hitUI[s])
                    m_NonUIHitCallback(pointers[nonUIHits[n].cameraIndex, s]);
            }
            if (rayNonUIHit)
                m_NonUIHitCallback(rayPointer);
        }
    }

    private void RecordNonUIHit(int slot, int cameraIndex)
    {
        if (m_NonUIHitCallback == null)
            return;
        if (slot < 0)
        {
            rayNonUIHit = true;
            return;
        }
        if (hitUI[slot] || nonUIQueued[slot])
            return;
        nonUIQueued[slot] = true;
        nonUIHits[nonUIHitCount++] = new NonUIHitInfo(slot, cameraIndex);
    }

    // Casts r's ray; the UI object hit, or null. r.hit holds the hit or is cleared.
    private bool CastForObject(ref POINTER_INFO r, int c, out IUIObject hitObject)
    {
        hitObject = null;
        if (Physics.Raycast(r.ray, out r.hit, r.rayLength, r.layerMask))
        {
            hitObject = UIObjectOf(r.hit.collider);
            if (hitObject != null)
                hitObject = hitObject.AsControl(ref r);
            if (hitObject == null)
                RecordNonUIHit(r.slot, c);
            return true;
        }
        r.hit = default(RaycastHit);
        return false;
    }

    private static void Send(IUIObject target, POINTER_INFO r)
    {
        target.HandleInput(r);
    }

    private static void SendAs(IUIObject target, POINTER_INFO r, PointerEvent e)
    {
        r.@event = e;
        target.HandleInput(r);
    }

    private void FocusRule(ref POINTER_INFO r, IUIObject target)
    {
        if ((r.source == PointerKind.Ray) != focusWithRay)
            return;
        if (target == null)
            SetFocus(null);
        else if (!SameObject(target, m_Focus))
            SetFocus(target);
    }

    private static bool SameObject(IUIObject a, IUIObject b)
    {
        return ReferenceEquals(a, b);
    }

    private void DispatchPointer(ref POINTER_INFO r, int c)
    {
        if (r.target != null && r.target.Dragging)
            DragStep(r, r.target);
        else
        {
            IUIObject hitObject;
            bool hit;
            switch (r.@event)
            {
                case PointerEvent.None:
                case PointerEvent.Move:
                    hit = CastForObject(ref r, c, out hitObject);
                    if (hit)
                    {
                        if (!r.down)
                        {
                            if (r.target != null && !SameObject(r.target, hitObject) && !inputLocked)
                                SendAs(r.target, r, PointerEvent.Leave);
                            if (!inputLocked)
                            {
                                r.target = hitObject;
                                if (hitObject != null)
                                    Send(hitObject, r);
                            }
                        }
                        else if (r.target != null && !inputLocked)
                            Send(r.target, r);
                    }
                    else
                    {
                        if (r.target != null && !r.down)
                        {
                            r.@event = PointerEvent.Leave;
                            Send(r.target, r);
                        }
                        if (!r.down)
                            r.target = null;
                    }
                    break;
                case PointerEvent.Press:
                    hit = CastForObject(ref r, c, out hitObject);
                    if (hit)
                    {
                        if (r.target != null && !SameObject(r.target, hitObject) && !inputLocked)
                            SendAs(r.target, r, PointerEvent.Leave);
                        if (!inputLocked)
                            r.target = hitObject;
                        else
                        {
                            if (r.target != null)
                                SendAs(r.target, r, PointerEvent.ReleaseOutside);
                            r.target = null;
                        }
                        if (r.target != null)
                        {
                            if (!inputLocked)
                                Send(r.target, r);
                            FocusRule(ref r, r.target);
                        }
                        else
                            FocusRule(ref r, null);
                    }
                    else
                    {
                        if (inputLocked && r.target != null)
                            SendAs(r.target, r, PointerEvent.ReleaseOutside);
                        r.target = null;
                        FocusRule(ref r, null);
                    }
                    break;
                case PointerEvent.Release:
                case PointerEvent.Tap:
                    CastForObject(ref r, c, out hitObject);
                    if (SameObject(hitObject, r.target))
                    {
                        if (r.target != null)
                        {
                            Send(r.target, r);
                            if (r.slot >= 0)
                                hitUI[r.slot] = true;
                        }
                    }
                    else
                    {
                        if (r.target != null)
                            SendAs(r.target, r,
                                   r.@event == PointerEvent.Release ? PointerEvent.ReleaseOutside : PointerEvent.Tap);
                        if (r.slot >= 0)
                            hitUI[r.slot] = true;
                        if (!inputLocked)
                            r.target = hitObject;
                        if (hitObject != null && r.@event == PointerEvent.Release && !inputLocked)
                            Send(hitObject, r);
                    }
                    if (r.source == PointerKind.Touch)
                        r.target = null;
                    break;
                case PointerEvent.Drag:
                {
                    if (Physics.Raycast(r.ray, out r.hit, r.rayLength, r.layerMask))
                    {
                        if (r.target == null)
                            RecordNonUIHit(r.slot, c);
                    }
                    else
                        r.hit = default(RaycastHit);
                    if (r.target != null && !inputLocked)
                    {
                        Send(r.target, r);
                        if (r.target.CanDrag && !r.stillTap)
                            r.target.DeliverDragDrop(new YQDragDropParams(YQDragDropEvent.DragBegin, r.target, r));
                    }
                    break;
                }
                default:
                    break;
            }
        }
        if (r.target != null && r.slot >= 0)
            hitUI[r.slot] = true;
    }

    private static void DragStep(POINTER_INFO r, IUIObject d)
    {
        d.FollowPointer(r);
        RaycastHit[] hits = Physics.RaycastAll(r.ray, r.rayLength, r.layerMask & d.DropLayers);
        Transform own = d.GetTransform();
        int best = -1;
        for (int i = 0; i < hits.Length; ++i)
        {
            if (hits[i].transform == own)
                continue;
            if (best < 0 || hits[i].distance < hits[best].distance)
                best = i;
        }
        d.HoverTarget = best >= 0 && hits[best].transform != null ? hits[best].transform.gameObject : null;
        switch (r.@event)
        {
            case PointerEvent.None:
            case PointerEvent.Drag:
                d.DeliverDragDrop(new YQDragDropParams(YQDragDropEvent.DragMove, d, r));
                break;
            case PointerEvent.Release:
                d.DeliverDragDrop(new YQDragDropParams(YQDragDropEvent.Dropped, d, r));
                break;
        }
    }

    // --- Focus and keyboard ------------------------------------------------------------------------

    public IUIObject FocusObject { get { return m_Focus; } }

    public int InsertionPoint
    {
        get { return m_Caret; }
        set { m_Caret = value; }
    }

    public int RayState
    {
        get { return m_RayState; }
        set { m_RayState = value; }
    }

    public void SetFocus(IUIObject obj)
    {
        IUIObject next = obj != null && obj.ClaimFocus() ? obj : null;
        IKeyFocusable old = m_Focus as IKeyFocusable;
        if (m_Focus != null && old != null)
            old.LostFocus();
        m_Focus = next;
        if (next != null)
        {
            IKeyFocusable focusable = next as IKeyFocusable;
            string text = focusable != null ? focusable.GetInputText(ref m_KeyboardInfo) : null;
            m_KeyboardText = text ?? "";
            if (!Application.isEditor)
            {
                // No placeholder: a secure field's text is never shown in the clear.
                m_Keyboard = TouchScreenKeyboard.Open(m_KeyboardText, (TouchScreenKeyboardType)m_KeyboardInfo.keyboardType,
                                                      m_KeyboardInfo.autoCorrect, m_KeyboardInfo.multiLine,
                                                      m_KeyboardInfo.secure, m_KeyboardInfo.alertStyle, "");
                TouchScreenKeyboard.hideInput = m_KeyboardInfo.hideInputLine;
                m_Keyboard.text = m_KeyboardText;
            }
            m_Caret = m_KeyboardInfo.caret;
            m_EditBuffer.Length = 0;
            m_EditBuffer.Append(m_KeyboardText);
        }
        else
        {
            if (m_Keyboard != null)
            {
                m_Keyboard.active = false;
                m_Keyboard = null;
            }
            // Typed text does not outlive the focus.
            m_KeyboardText = null;
            m_EditBuffer.Length = 0;
        }
    }

    // Once per frame while an object has focus.
    public void PollKeyboard()
    {
        IKeyFocusable focus = m_Focus as IKeyFocusable;
        if (focus == null)
            return;
        if (!Application.isEditor)
        {
            if (m_Keyboard == null)
                return;
            if (m_Keyboard.done)
            {
                m_KeyboardText = m_Keyboard.text;
                m_KeyboardText = focus.SetInputText(m_KeyboardText, ref m_Caret);
                focus.Commit();
                SetFocus(null);
                return;
            }
            string now = m_Keyboard.text;
            if (now == m_KeyboardText)
                return;
            string before = m_KeyboardText;
            m_KeyboardText = now;
            m_Caret = CaretAfterEdit(before, m_KeyboardText);
            focus.SetInputText(m_KeyboardText, ref m_Caret);
            return;
        }
        string typed = Input.inputString;
        bool delete = Input.GetKeyDown(KeyCode.Delete);
        if (string.IsNullOrEmpty(typed) && !delete)
            return;
        m_KeyboardText = focus.Content ?? "";
        m_Caret = Mathf.Clamp(m_Caret, 0, m_KeyboardText.Length);
        m_EditBuffer.Length = 0;
        m_EditBuffer.Append(m_KeyboardText);
        m_Caret = EditBuffer(m_EditBuffer, m_Caret, typed, delete);
        m_KeyboardText = m_EditBuffer.ToString();
        m_KeyboardText = focus.SetInputText(m_KeyboardText, ref m_Caret);
    }

    // Applies typed characters and the Delete key to the buffer at the caret; the new caret.
    public static int EditBuffer(StringBuilder buffer, int caret, string typed, bool delete)
    {
        if (typed != null)
        {
            foreach (char c in typed)
            {
                if (c == '\b')
                {
                    caret = Mathf.Max(0, caret - 1);
                    if (caret < buffer.Length)
                        buffer.Remove(caret, 1);
                }
                else
                {
                    buffer.Insert(caret, c);
                    ++caret;
                }
            }
        }
        if (delete && caret < buffer.Length)
            buffer.Remove(caret, 1);
        return caret;
    }

    // One past the first differing character, or the new length.
    public static int CaretAfterEdit(string before, string after)
    {
        if (before == null || after == null)
            return 0;
        int n = Mathf.Min(before.Length, after.Length);
        for (int i = 0; i < n; ++i)
            if (before[i] != after[i])
                return i + 1;
        return after.Length;
    }

    // --- Lock, targets, queries --------------------------------------------------------------------

    public void LockInput()
    {
        inputLocked = true;
        ++lockCount;
    }

    public void UnlockInput()
    {
        --lockCount;
        if (lockCount <= 0)
        {
            lockCount = 0;
            inputLocked = false;
        }
    }

    public void Retarget(IUIObject oldTarget, IUIObject newTarget)
    {
        if (uiCameras == null)
            return;
        int cameraCount = Mathf.Min(uiCameras.Length, pointers.GetLength(0));
        for (int i = 0; i < activePointerCount; ++i)
        {
            int s = touchSlots[i];
            for (int c = 0; c < cameraCount; ++c)
            {
                if (!CameraActive(uiCameras[c]))
                    continue;
                IUIObject t = pointers[c, s].target;
                if (t == null)
                    continue;
                if (!SameObject(t, oldTarget))
                    break;
                pointers[c, s].target = newTarget;
            }
        }
        if (rayPointer.target != null && SameObject(rayPointer.target, oldTarget))
            rayPointer.target = newTarget;
    }

    public void ReleaseTarget(IUIObject obj)
    {
        Retarget(obj, null);
    }

    public bool GetPointerTargeting(IUIObject obj, out POINTER_INFO pointer)
    {
        pointer = new POINTER_INFO();
        if (uiCameras == null)
            return false;
        int cameraCount = Mathf.Min(uiCameras.Length, pointers.GetLength(0));
        for (int i = 0; i < activePointerCount; ++i)
        {
            int s = touchSlots[i];
            for (int c = 0; c < cameraCount; ++c)
            {
                if (!CameraActive(uiCameras[c]))
                    continue;
                IUIObject t = pointers[c, s].target;
                if (t == null)
                    continue;
                if (!SameObject(t, obj))
                    break;
                pointer = pointers[c, s];
                return true;
            }
        }
        if (rayPointer.target != null && SameObject(rayPointer.target, obj))
        {
            pointer = rayPointer;
            return true;
        }
        return false;
    }

    public bool IsPointerOverUI(int slot)
    {
        if (lastFrame != Time.frameCount)
            Update();
        if (slot == -1)
            return rayPointer.target != null;
        if (hitUI.Length == 0)
            return false;
        return hitUI[Mathf.Clamp(slot, 0, hitUI.Length - 1)];
    }

    public bool IsAnyPointerOverUI()
    {
        if (lastFrame != Time.frameCount)
            Update();
        if (rayPointer.target != null)
            return true;
        foreach (bool over in hitUI)
            if (over)
                return true;
        return false;
    }

    // --- Camera list -------------------------------------------------------------------------------

    public void InsertCamera(Camera camera, int mask, float depth, int index)
    {
        int count = uiCameras != null ? uiCameras.Length : 0;
        index = Mathf.Clamp(index, 0, count);
        var grown = new UICameraEntry[count + 1];
        for (int i = 0, j = 0; i < grown.Length; ++i)
            grown[i] = i == index ? new UICameraEntry(camera, mask, depth) : uiCameras[j++];
        uiCameras = grown;
        SetupPointers();
    }

    public void RemoveCamera(int index)
    {
        int count = uiCameras != null ? uiCameras.Length : 0;
        if (count == 0)
            return;
        index = Mathf.Clamp(index, 0, count - 1);
        var shrunk = new UICameraEntry[count - 1];
        for (int i = 0, j = 0; i < count; ++i)
            if (i != index)
                shrunk[j++] = uiCameras[i];
        uiCameras = shrunk;
        SetupPointers();
    }

    public void ReplaceCamera(int index, Camera camera)
    {
        int count = uiCameras != null ? uiCameras.Length : 0;
        if (count == 0)
            return;
        index = Mathf.Clamp(index, 0, count - 1);
        uiCameras[index].camera = camera;
        SetupPointers();
    }

    // --- Listeners ---------------------------------------------------------------------------------

    public void SetNonUIHitCallback(PointerListener callback) { m_NonUIHitCallback = callback; }
    public void AddNonUIHitCallback(PointerListener callback) { m_NonUIHitCallback += callback; }
    public void RemoveNonUIHitCallback(PointerListener callback) { m_NonUIHitCallback -= callback; }
    public void AddPointerListener(PointerListener listener) { m_PointerListeners += listener; }
    public void RemovePointerListener(PointerListener listener) { m_PointerListeners -= listener; }
    public void AddRayListener(PointerListener listener) { m_RayListeners += listener; }
    public void RemoveRayListener(PointerListener listener) { m_RayListeners -= listener; }

    public void ResetState()
    {
        if (uiCameras != null)
            FillMissingCameras();
        if (rayCamera == null)
            rayCamera = Camera.main;
        if (m_Focus == null)
            SetFocus(null);
        inputLocked = false;
        lockCount = 0;
    }
}
