using System;
using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// Lets a UI that a second camera renders into a texture be used through the 3D object showing that texture.
public class UIRelaySurface : MonoBehaviour, IUIObject
{
    private const string kNoColliderStart = "The relay surface \"";
    private const string kNoColliderEnd = "\" has no collider; no pointer reaches it.";

    public Camera m_RenderCamera;
    public GameObject m_RelayRoot;
    [NonSerialized] public List<IUIObject> controls = new List<IUIObject>();
    [NonSerialized] public IUIHost container;
    public int mask = -1;
    public float rayLength = float.PositiveInfinity;
    public bool autoCollect = true;
    public bool hideWhenIdle;
    public float hideDelay;
    [NonSerialized] public bool hidePending;
    private InputCallback m_Relay;

    public UIRelaySurface()
    {
        m_Relay = RelayPointer;
    }

    public GameObject relayRoot
    {
        get { return m_RelayRoot; }
        set
        {
            m_RelayRoot = value;
            if (autoCollect)
                CollectControls();
        }
    }

    public Camera renderCamera
    {
        get { return m_RenderCamera; }
        set { m_RenderCamera = value; }
    }

    public virtual IEnumerator Start()
    {
        yield return new WaitForEndOfFrame();
        if (hideWhenIdle && m_RenderCamera != null)
            m_RenderCamera.gameObject.active = false;
    }

    public virtual void Awake()
    {
        if (collider != null)
            collider.isTrigger = true;
        else
            Debug.LogError(kNoColliderStart + name + kNoColliderEnd);
        if (m_RenderCamera == null)
            m_RenderCamera = Camera.main;
        if (autoCollect)
            CollectControls();
    }

    public void CollectControls()
    {
        foreach (IUIObject c in controls)
            c.RemoveInputCallback(m_Relay);
        controls.Clear();
        if (m_RelayRoot == null)
            return;
        foreach (Component c in m_RelayRoot.GetComponentsInChildren(typeof(IUIObject), true))
        {
            IUIObject obj = (IUIObject)c;
            controls.Add(obj);
            obj.AddInputCallback(m_Relay);
        }
    }

    public void AddControl(IUIObject obj)
    {
        if (obj == null)
            return;
        controls.Add(obj);
        obj.AddInputCallback(m_Relay);
    }

    public void RemoveControl(IUIObject obj)
    {
        if (obj == null)
            return;
        controls.Remove(obj);
        obj.RemoveInputCallback(m_Relay);
    }

    public void ShowCamera()
    {
        if (m_RenderCamera != null && !m_RenderCamera.gameObject.active)
            m_RenderCamera.gameObject.active = true;
    }

    public void KeepShown()
    {
        if (m_RenderCamera == null)
            return;
        gameObject.active = true;
        m_RenderCamera.gameObject.active = true;
        hidePending = false;
        StopAllCoroutines();
        hideWhenIdle = false;
    }

    // The render camera's screen point under the hit's texture coordinate.
    private Vector3 TexturePoint(RaycastHit hit)
    {
        Vector2 uv = hit.textureCoord;
        return new Vector3(uv.x * m_RenderCamera.pixelWidth, uv.y * m_RenderCamera.pixelHeight, 0f);
    }

    public IUIObject AsControl(ref POINTER_INFO pointer)
    {
        if (m_RenderCamera == null)
            return null;
        Vector3 p = TexturePoint(pointer.hit);
        GameObject cameraObject = m_RenderCamera.gameObject;
        bool wasInactive = !cameraObject.active;
        if (wasInactive)
            cameraObject.active = true;
        IUIObject result = null;
        RaycastHit hit;
        if (Physics.Raycast(m_RenderCamera.ScreenPointToRay(p), out hit, rayLength, mask))
            result = UIManager.UIObjectOf(hit.collider != null ? hit.collider.gameObject : null);
        bool keep = false;
        if (hideWhenIdle && result != null && result.InputEnabled)
        {
            hidePending = false;
            StopAllCoroutines();
            keep = true;
        }
        if (wasInactive && !keep)
            cameraObject.active = false;
        return result;
    }

    // Every relayed object's input callback: the record in the render camera's space.
    public void RelayPointer(ref POINTER_INFO r)
    {
        hidePending = false;
        StopAllCoroutines();
        if (m_RenderCamera == null)
            return;
        float wheel = r.delta.z;
        r.position = TexturePoint(r.hit);
        Vector3 q = Vector3.zero;
        RaycastHit previous;
        if (r.previousRay.direction != Vector3.zero && collider != null &&
            collider.Raycast(r.previousRay, out previous, r.rayLength))
        {
            q = TexturePoint(previous);
            r.delta = r.position - q;
        }
        else
            r.delta = Vector3.zero;
        r.delta.z = wheel;
        r.ray = m_RenderCamera.ScreenPointToRay(r.position);
        r.previousRay = m_RenderCamera.ScreenPointToRay(q);
        r.camera = m_RenderCamera;
        r.rayLength = rayLength;
        r.layerMask = mask;
        RaycastHit inside;
        Physics.Raycast(r.ray, out inside, rayLength, mask);
        r.hit = inside;
        if (!hideWhenIdle)
            return;
        if (r.@event == PointerEvent.Leave || r.@event == PointerEvent.ReleaseOutside)
            StartCoroutine(DeactivateLater());
        else if (r.@event == PointerEvent.Tap)
        {
            Component target = r.target as Component;
            RaycastHit onTarget;
            if (target != null && target.collider != null && !target.collider.Raycast(r.ray, out onTarget, rayLength))
                StartCoroutine(DeactivateLater());
        }
    }

    private IEnumerator DeactivateLater()
    {
        hidePending = true;
        if (hideDelay == 0f)
            yield return null;
        else
            yield return new WaitForSeconds(hideDelay);
        yield return new WaitForEndOfFrame();
        if (hidePending && m_RenderCamera != null)
            m_RenderCamera.gameObject.active = false;
    }

    // --- IUIObject ---------------------------------------------------------------------------------

    public bool InputEnabled { get { return false; } set { } }
    public bool ReleaseTargetOnDisable { get { return false; } set { } }

    public IUIHost Container
    {
        get { return container; }
        set { container = value; }
    }

    public GameObject GetGameObject() { return gameObject; }
    public Transform GetTransform() { return transform; }
    public string GetName() { return name; }

    public bool OfferContainer(IUIHost host)
    {
        return UIHosting.Offer(transform, host, accepted => container = accepted);
    }

    public bool ClaimFocus() { return false; }
    public void HandleInput(POINTER_INFO pointer) { }
    public void SetInputCallback(InputCallback callback) { }
    public void AddInputCallback(InputCallback callback) { }
    public void RemoveInputCallback(InputCallback callback) { }
    public void SetChangeCallback(ChangeCallback callback) { }
    public void AddChangeCallback(ChangeCallback callback) { }
    public void RemoveChangeCallback(ChangeCallback callback) { }

    // --- IUIDraggable: neutral -------------------------------------------------------------------

    public object Payload { get { return null; } set { } }
    public bool CanDrag { get { return false; } set { } }
    public int DropLayers { get { return -1; } set { } }
    public bool Dragging { get { return false; } set { } }
    public GameObject HoverTarget { get { return null; } set { } }
    public bool DropAccepted { get { return false; } set { } }
    public float DragLift { get { return 0f; } set { } }
    public int ReturnEasing { get { return -1; } set { } }
    public float ReturnDuration { get { return 0f; } set { } }
    public void FollowPointer(POINTER_INFO pointer) { }
    public void AbortDrag() { }
    public void DeliverDragDrop(YQDragDropParams parms) { }
    public void AddDragDropCallback(DragDropCallback callback) { }
    public void RemoveDragDropCallback(DragDropCallback callback) { }
    public void SetDragDropCallback(DragDropCallback callback) { }
}
