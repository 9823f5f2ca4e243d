using System;
using VantleEngine;

// A bar showing a fraction: its own sprite is the filled part, cropped from the right, and a child sprite
// made at start is the empty part, cropped from the left. It ignores the pointer.
public class UIProgressBar : UIControlBase
{
    [NonSerialized] public AtlasStateSprite emptyBar;
    public StateAnimSource[] barStates = {
        new StateAnimSource(ControlLiterals.BarStateNames[0]),
        new StateAnimSource(ControlLiterals.BarStateNames[1]),
    };
    public SpriteRoot[] filledLayers = new SpriteRoot[0];
    public SpriteRoot[] emptyLayers = new SpriteRoot[0];
    [NonSerialized] public int[] filledLayerStateIndex;
    [NonSerialized] public int[] emptyLayerStateIndex;
    public float value;

    public static UIProgressBar Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIProgressBar Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIProgressBar>(name, position, rotation);
    }

    public float Value
    {
        get { return value; }
        set
        {
            this.value = Mathf.Clamp01(value);
            UpdateBar();
        }
    }

    public void UpdateBar()
    {
        CropRight(value);
        if (emptyBar != null)
            emptyBar.CropLeft(1f - value);
        foreach (SpriteRoot layer in filledLayers)
            if (layer != null)
                layer.CropRight(value);
        foreach (SpriteRoot layer in emptyLayers)
            if (layer != null)
                layer.CropLeft(1f - value);
    }

    // The empty part follows the bar's clipping, hiding and colour.
    protected override void ForEachPartSprite(Action<SpriteRoot> act)
    {
        if (emptyBar != null)
            act(emptyBar);
    }

    public override void SetSize(float w, float h)
    {
        base.SetSize(w, h);
        if (emptyBar != null)
            emptyBar.SetSize(w, h);
    }

    public override void ResetUVRect()
    {
        if (barStates != null && barStates.Length > 0 && barStates[0] != null && barStates[0].frames.Length > 0)
            frame.uvArea = barStates[0].frames[0].uvArea;
        base.ResetUVRect();
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override StateAnimSource[] AnimSources
    {
        get { return barStates; }
        set { barStates = value; }
    }

    public override TransitionList GetStateTransitions(int index) { return null; }

    public override TransitionList[] StateTransitions
    {
        get { return null; }
        set { }
    }

    public override IUIHost Container
    {
        get { return base.Container; }
        set
        {
            if (value != container)
            {
                if (container != null && emptyBar != null)
                    container.DetachChild(emptyBar.gameObject);
                if (value != null && emptyBar != null)
                    value.AttachChild(emptyBar.gameObject);
            }
            base.Container = value;
        }
    }

    public override void OnPointer(ref POINTER_INFO pointer) { }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        layerSprites = new SpriteRoot[][] { filledLayers, emptyLayers };
        if (Application.isPlaying)
        {
            filledLayerStateIndex = LayerStateIndices(filledLayers, ControlLiterals.FilledLayerState);
            emptyLayerStateIndex = LayerStateIndices(emptyLayers, ControlLiterals.EmptyLayerState);
            MakeEmptyBar();
            Value = value;
            if (container != null)
                container.AttachChild(emptyBar.gameObject);
            SetState(0);
        }
        if (managed && hidden)
            Hide(true);
    }

    private void MakeEmptyBar()
    {
        GameObject go = new GameObject(name + ControlLiterals.EmptyBarSuffix);
        go.transform.parent = transform;
        go.transform.localPosition = Vector3.zero;
        go.transform.localScale = Vector3.one;
        go.transform.localRotation = Quaternion.identity;
        go.layer = gameObject.layer;
        emptyBar = (AtlasStateSprite)go.AddComponent(typeof(AtlasStateSprite));
        emptyBar.plane = plane;
        emptyBar.keepTexelDensity = keepTexelDensity;
        emptyBar.matchScreenPixels = matchScreenPixels;
        emptyBar.persistent = persistent;
        emptyBar.clipExempt = clipExempt;
        emptyBar.uvInset = uvInset;
        if (!managed)
        {
            if (renderer != null && emptyBar.renderer != null)
                emptyBar.renderer.sharedMaterial = renderer.sharedMaterial;
        }
        else if (batcher != null)
        {
            emptyBar.Managed = true;
            batcher.AddSprite(emptyBar);
            emptyBar.SetDrawLayer(drawLayer);
        }
        else
            Debug.LogError(ControlLiterals.NoBatcherStart + name + ControlLiterals.NoBatcherEnd);
        emptyBar.SetLayoutMode(anchor);
        emptyBar.SetupFull(width, height, spriteMesh != null ? spriteMesh.Material : null);
        if (barStates.Length > 1 && barStates[1] != null && barStates[1].frames.Length > 0)
        {
            var anim = new FrameAnimation();
            anim.SetAnim(barStates[1], 0);
            emptyBar.animations = new[] { anim };
            emptyBar.PlayAnimByIndex(0, 0);
        }
        emptyBar.renderCamera = renderCamera;
        emptyBar.Hide(hidden);
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIProgressBar b = s as UIProgressBar;
        if (b == null || !Application.isPlaying)
            return;
        if ((flags & CopyParts.CopySprite) != 0 && emptyBar != null && b.emptyBar != null)
            emptyBar.CopyFrom(b.emptyBar);
    }
}
