using System;
using System.Collections.Generic;
using VantleEngine;

public enum ScreenHAlign
{
    HAlignNone,
    ScreenLeft,
    ScreenRight,
    ScreenCenter,
    ObjectX
}

public enum ScreenVAlign
{
    VAlignNone,
    ScreenTop,
    ScreenBottom,
    ScreenMiddle,
    ObjectY
}

// Which screen edge, centre or object a placement's pixel position counts from.
[Serializable]
public class ScreenAnchorSettings
{
    public ScreenPlacement owner;
    public ScreenHAlign horizontal = ScreenHAlign.ScreenLeft;
    public ScreenVAlign vertical = ScreenVAlign.ScreenTop;

    public ScreenAnchorSettings(ScreenPlacement owner)
    {
        this.owner = owner;
    }

    public ScreenAnchorSettings(ScreenPlacement owner, ScreenAnchorSettings other)
    {
        this.owner = owner;
        CopyFrom(other);
    }

    public ScreenPlacement Owner
    {
        get { return owner; }
        set { owner = value; }
    }

    public bool Equals(ScreenAnchorSettings other)
    {
        return other != null && horizontal == other.horizontal && vertical == other.vertical;
    }

    public void CopyFrom(ScreenAnchorSettings other)
    {
        if (other == null)
            return;
        horizontal = other.horizontal;
        vertical = other.vertical;
    }
}

// The placement's settings at the last edit-time check.
public class ScreenPlacementSnapshot
{
    public ScreenAnchorSettings anchorCopy = new ScreenAnchorSettings(null);
    public Transform relativeTo;
    public Camera camera;
    public Vector3 position;
    public Vector3 screenPos;
    public Vector2 screenSize;

    public virtual bool DidChange(ScreenPlacement placement)
    {
        if (placement.transform.position != position)
        {
            if (placement.followTransformEdits)
                placement.SetScreenPosFromWorld(placement.transform.position);
            placement.PositionOnScreen();
            return true;
        }
        if (placement.screenPos != screenPos)
            return true;
        if (camera != null && (camera.pixelWidth != screenSize.x || camera.pixelHeight != screenSize.y))
            return true;
        if (!anchorCopy.Equals(placement.anchor))
            return true;
        if (placement.GetCamera() != camera)
            return true;
        return placement.relativeTo != relativeTo;
    }

    public virtual bool Validate(ScreenPlacement placement)
    {
        ScreenAnchorSettings a = placement.anchor;
        bool objectAligned = a != null && (a.horizontal == ScreenHAlign.ObjectX || a.vertical == ScreenVAlign.ObjectY);
        if (!objectAligned)
            placement.relativeTo = null;
        if (placement.relativeTo != null && !placement.RelativeChainIsAcyclic())
        {
            Debug.LogError("The screen placement of \"" + placement.name + "\" is placed relative to \""
                           + placement.relativeTo.name + "\", which leads back to it; the reference is cleared.");
            placement.relativeTo = null;
        }
        return true;
    }

    public virtual void Capture(ScreenPlacement placement)
    {
        position = placement.transform.position;
        screenPos = placement.screenPos;
        anchorCopy.CopyFrom(placement.anchor);
        relativeTo = placement.relativeTo;
        camera = placement.GetCamera();
        screenSize = camera != null ? new Vector2(camera.pixelWidth, camera.pixelHeight) : Vector2.zero;
    }
}

// Keeps an object at a pixel position of the screen, from an edge, the centre or another placed object.
public class ScreenPlacement : MonoBehaviour, IRenderCameraUser
{
    // The object carrying this tag holds the camera placements measure with; else the main camera.
    public const string kCameraTag = "SpriteCamera";
    // Sent to the object's scripts after each placing.
    public const string kPlacedMessage = "OnScreenPlacementMoved";
    private static bool s_TagUndefined;

    public ScreenAnchorSettings anchor;
    public Transform relativeTo;
    [NonSerialized] public ScreenPlacementSnapshot snapshot = new ScreenPlacementSnapshot();
    // A reference nothing reads or writes, kept for the stored layout.
    public Transform reserved;
    public Vector3 screenPos = new Vector3(0f, 0f, 1f);
    public bool keepDepth;
    public bool placeRelativeFirst = true;
    public bool followTransformEdits;
    [NonSerialized] public Vector2 screenSize;
    [NonSerialized] public bool started;
    [NonSerialized] public bool cameraReady;

    public virtual void RefreshCamera()
    {
        SetCamera(GetCamera());
    }

    public virtual void SetCamera(Camera camera)
    {
        if (camera == null)
            return;
        Camera measured = GetCamera();
        if (measured != null)
            screenSize = new Vector2(measured.pixelWidth, measured.pixelHeight);
        if (placeRelativeFirst || !Application.isPlaying)
            PlaceChain();
        else
            PositionOnScreen();
    }

    public virtual Camera RenderCamera
    {
        get { return GetCamera(); }
        set { SetCamera(value); }
    }

    public virtual void OnDrawGizmosSelectedHook()
    {
        CheckEditorChanges();
    }

    public virtual void OnDrawGizmos()
    {
        CheckEditorChanges();
    }

    public virtual void CheckEditorChanges()
    {
        if (Application.isPlaying)
            return;
        if (snapshot == null)
        {
            snapshot = new ScreenPlacementSnapshot();
            snapshot.Capture(this);
        }
        snapshot.Validate(this);
        if (!snapshot.DidChange(this))
            return;
        SetCamera(GetCamera());
        snapshot.Capture(this);
    }

    public void Start()
    {
        if (started)
            return;
        started = true;
        if (anchor == null)
            anchor = new ScreenAnchorSettings(this);
        else if (anchor.owner != this)
            anchor = new ScreenAnchorSettings(this, anchor);
        // A sprite setting its camera before this start has measured already, but nothing was placed yet.
        bool measured = cameraReady;
        InitCamera();
        if (measured)
            PlaceChain();
    }

    public Camera GetCamera()
    {
        GameObject tagged = null;
        if (!s_TagUndefined)
        {
            try
            {
                tagged = GameObject.FindWithTag(kCameraTag);
            }
            catch (VantleException)
            {
                // The project defines no such tag: the main camera serves.
                s_TagUndefined = true;
            }
        }
        if (tagged != null)
        {
            var camera = tagged.GetComponent(typeof(Camera)) as Camera;
            if (camera != null)
                return camera;
        }
        return Camera.main;
    }

    public void InitCamera()
    {
        if (cameraReady)
            return;
        cameraReady = true;
        Camera camera = GetCamera();
        if (camera != null)
            screenSize = new Vector2(camera.pixelWidth, camera.pixelHeight);
        PlaceChain();
    }

    // Places the chain of relative-to placements from its root; a chain that loops places nothing.
    public void PlaceChain()
    {
        if (!cameraReady)
            InitCamera();
        // Two walks at one and two steps meet only on a chain that leads back into itself.
        ScreenPlacement slow = this, fast = this;
        while (fast != null)
        {
            fast = fast.RelativePlacement();
            if (fast == null)
                break;
            fast = fast.RelativePlacement();
            slow = slow.RelativePlacement();
            if (fast != null && ReferenceEquals(fast, slow))
            {
                Debug.LogError("The screen placement of \"" + name
                               + "\" is placed relative to a chain that leads back to itself; it is not placed.");
                return;
            }
        }
        PlaceFromRoot(this);
    }

    // The placement it is relative to first, so that a chain is placed from its root.
    private static void PlaceFromRoot(ScreenPlacement p)
    {
        ScreenPlacement before = p.RelativePlacement();
        if (before != null)
            PlaceFromRoot(before);
        if (!p.cameraReady)
        {
            p.cameraReady = true;
            Camera camera = p.GetCamera();
            if (camera != null)
                p.screenSize = new Vector2(camera.pixelWidth, camera.pixelHeight);
        }
        p.PositionOnScreen();
    }

    private ScreenPlacement RelativePlacement()
    {
        return relativeTo != null ? relativeTo.GetComponent(typeof(ScreenPlacement)) as ScreenPlacement : null;
    }

    public void PositionOnScreen()
    {
        if (!started)
            return;
        if (keepDepth)
        {
            Camera camera = GetCamera();
            if (camera != null)
            {
                var plane = new Plane(camera.transform.forward, camera.transform.position);
                screenPos.z = plane.GetDistanceToPoint(transform.position);
            }
            Vector3 w = ScreenPosToWorldPos(screenPos);
            transform.position = new Vector3(w.x, w.y, transform.position.z);
        }
        else
            transform.position = ScreenPosToWorldPos(screenPos);
        SendMessage(kPlacedMessage, SendMessageOptions.DontRequireReceiver);
    }

    public Vector3 ScreenPosToWorldPos(Vector3 s)
    {
        if (!cameraReady)
            InitCamera();
        Camera camera = GetCamera();
        if (camera == null)
        {
            Debug.LogError("The screen placement of \"" + name + "\" finds no camera; it stays where it is.");
            return transform.position;
        }
        Vector3 c = camera.WorldToScreenPoint(transform.position);
        Vector3 p = s;
        float width = screenSize.x, height = screenSize.y;
        switch (anchor != null ? anchor.horizontal : ScreenHAlign.ScreenLeft)
        {
            case ScreenHAlign.HAlignNone: p.x = c.x; break;
            case ScreenHAlign.ScreenRight: p.x += width; break;
            case ScreenHAlign.ScreenCenter: p.x += width * 0.5f; break;
            case ScreenHAlign.ObjectX:
                if (relativeTo != null)
                    p.x += camera.WorldToScreenPoint(relativeTo.position).x;
                else
                    p.x = c.x;
                break;
        }
        switch (anchor != null ? anchor.vertical : ScreenVAlign.ScreenTop)
        {
            case ScreenVAlign.VAlignNone: p.y = c.y; break;
            case ScreenVAlign.ScreenTop: p.y += height; break;
            case ScreenVAlign.ScreenMiddle: p.y += height * 0.5f; break;
            case ScreenVAlign.ObjectY:
                if (relativeTo != null)
                    p.y += camera.WorldToScreenPoint(relativeTo.position).y;
                else
                    p.y = c.y;
                break;
        }
        return camera.ScreenToWorldPoint(p);
    }

    public Vector3 ScreenPosToLocalPos(Vector3 s)
    {
        return transform.InverseTransformPoint(ScreenPosToWorldPos(s));
    }

    public Vector3 ScreenPosToParentPos(Vector3 s)
    {
        return ScreenPosToLocalPos(s) + transform.localPosition;
    }

    public void SetScreenPosition(float x, float y, float z)
    {
        SetScreenPosition(new Vector3(x, y, z));
    }

    public void SetScreenPosition(Vector3 position)
    {
        screenPos = position;
        PositionOnScreen();
    }

    public void SetScreenPosFromWorld(Vector3 w)
    {
        Camera camera = GetCamera();
        if (camera == null)
            return;
        Vector3 c = camera.WorldToScreenPoint(w);
        float width = camera.pixelWidth, height = camera.pixelHeight;
        switch (anchor != null ? anchor.horizontal : ScreenHAlign.ScreenLeft)
        {
            case ScreenHAlign.ScreenLeft: screenPos.x = c.x; break;
            case ScreenHAlign.ScreenRight: screenPos.x = c.x - width; break;
            case ScreenHAlign.ScreenCenter: screenPos.x = c.x - width / 2f; break;
            case ScreenHAlign.ObjectX:
                if (relativeTo != null)
                    screenPos.x = c.x - camera.WorldToScreenPoint(relativeTo.position).x;
                break;
        }
        switch (anchor != null ? anchor.vertical : ScreenVAlign.ScreenTop)
        {
            case ScreenVAlign.ScreenTop: screenPos.y = c.y - height; break;
            case ScreenVAlign.ScreenBottom: screenPos.y = c.y; break;
            case ScreenVAlign.ScreenMiddle: screenPos.y = c.y - height / 2f; break;
            case ScreenVAlign.ObjectY:
                if (relativeTo != null)
                    screenPos.y = c.y - camera.WorldToScreenPoint(relativeTo.position).y;
                break;
        }
        screenPos.z = c.z;
        if (placeRelativeFirst)
            PlaceChain();
        else
            PositionOnScreen();
    }

    public Vector3 GetObjectScreenPos(ScreenPlacement placement)
    {
        Camera camera = GetCamera();
        return camera != null ? camera.WorldToScreenPoint(placement.transform.position) : Vector3.zero;
    }

    public bool RelativeChainIsAcyclic()
    {
        if (relativeTo == null)
            return true;
        var seen = new List<ScreenPlacement>();
        for (ScreenPlacement p = this; p != null; p = p.RelativePlacement())
        {
            if (seen.Contains(p))
                return false;
            seen.Add(p);
        }
        return true;
    }
}
