using System;
using VantleEngine;

// The scripts of the UI toolkit's test level (Content/tests/uikit): a two-state cell control, a drop
// target that accepts what is dropped on it, the switcher's timed move and the relay surface's display.

// A control of two cells, normal and pressed; it logs its presses.
public class UIKitCell : UIControlBase
{
    public StateAnimSource[] animSources = new StateAnimSource[0];
    [NonSerialized] public TransitionList[] transitions = new TransitionList[0];

    public override StateAnimSource[] AnimSources
    {
        get { return animSources; }
        set { animSources = value; }
    }

    public override TransitionList[] StateTransitions
    {
        get { return transitions; }
        set { transitions = value; }
    }

    public override void Start()
    {
        base.Start();
        if (animations != null && animations.Length > 0)
            PlayAnimByIndex(0, 0);
        if (!string.IsNullOrEmpty(text))
            Text = text;
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (inputCallback != null)
            inputCallback(ref pointer);
        if (inputEnabled && animations != null && animations.Length > 1)
        {
            switch (pointer.@event)
            {
                case PointerEvent.Press:
                    Debug.Log("uikit press " + name);
                    PlayAnimByIndex(1, 0);
                    break;
                case PointerEvent.Tap:
                case PointerEvent.Release:
                case PointerEvent.ReleaseOutside:
                    PlayAnimByIndex(0, 0);
                    break;
            }
        }
        base.OnPointer(ref pointer);
    }
}

// Accepts every drop on it.
public class UIKitDropTarget : MonoBehaviour
{
    public void OnDragDrop(YQDragDropParams parms)
    {
        if (parms.kind != YQDragDropEvent.Dropped || parms.dragged == null)
            return;
        parms.dragged.DropAccepted = true;
        Debug.Log("uikit drop accepted " + parms.dragged.GetName() + " on " + name);
    }
}

// Moves the switcher forward a while after the level starts.
public class UIKitSwitcherMover : MonoBehaviour
{
    public UIPanelSwitcher switcher;
    public float delay = 1f;

    public void Start()
    {
        Invoke("MoveSwitcher", delay);
    }

    public void MoveSwitcher()
    {
        if (switcher == null)
            return;
        switcher.MoveForward();
        Debug.Log("uikit switcher shows " + (switcher.currentPanel != null ? switcher.currentPanel.name : "nothing"));
    }
}

// Gives the relay surface its quad (texture coordinates 0-1 across it) and the relay camera a render
// texture that the surface shows.
public class UIKitRelayDisplay : MonoBehaviour
{
    public Camera relayCamera;
    public int textureWidth = 256;
    public int textureHeight = 192;

    public void Awake()
    {
        var mesh = new Mesh();
        mesh.vertices = new[] { new Vector3(-0.5f, -0.5f, 0f), new Vector3(0.5f, -0.5f, 0f),
                                new Vector3(0.5f, 0.5f, 0f), new Vector3(-0.5f, 0.5f, 0f) };
        mesh.uv = new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
        mesh.colors = new[] { Color.white, Color.white, Color.white, Color.white };
        mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
        mesh.RecalculateBounds();
        MeshFilter filter = GetComponent(typeof(MeshFilter)) as MeshFilter;
        if (filter != null)
            filter.sharedMesh = mesh;
        MeshCollider meshCollider = GetComponent(typeof(MeshCollider)) as MeshCollider;
        if (meshCollider != null)
            meshCollider.sharedMesh = mesh;
        if (relayCamera == null)
            return;
        var texture = new RenderTexture(textureWidth, textureHeight, 16, RenderTextureFormat.ARGB32);
        relayCamera.targetTexture = texture;
        if (renderer != null)
            renderer.material.mainTexture = texture;
    }
}
