using System;
using VantleEngine;

// A horizontal slider: its own quad is the filled part, a child sprite the empty part, split at the
// value, with a knob dragged along the bar.
public class UISlider : UIControlBase
{
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    [NonSerialized] public AtlasStateSprite emptySprite;
    [NonSerialized] public UISliderThumb knob;
    public StateAnimSource[] stateAnims = Looks();
    public TransitionList[] stateTransitions = KnobTransitions();
    public SpriteRoot[] filledLayers = new SpriteRoot[0];
    public SpriteRoot[] emptyLayers = new SpriteRoot[0];
    public SpriteRoot[] knobLayers = new SpriteRoot[0];
    [NonSerialized] public int[] filledLayerStates;
    [NonSerialized] public int[] emptyLayerStates;
    public float value;
    public float defaultValue;
    public float knobInset;
    public Vector3 knobOffset = new Vector3(0f, 0f, -0.1f);
    public Vector2 knobSize = Vector2.zero;
    public Vector2 knobColliderScale = new Vector2(1f, 1f);
    [NonSerialized] public float startFraction;
    [NonSerialized] public float spanFraction;

    private static StateAnimSource[] Looks()
    {
        var looks = new StateAnimSource[ControlLiterals.SliderStateNames.Length];
        for (int i = 0; i < looks.Length; ++i)
            looks[i] = new StateAnimSource(ControlLiterals.SliderStateNames[i]);
        return looks;
    }

    private static TransitionList[] KnobTransitions()
    {
        TransitionList[] button = ButtonTransitions.Defaults();
        return new[] { null, null, button[0], button[1], button[2] };
    }

    public static UISlider Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UISlider Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UISlider>(name, position, rotation);
    }

    public UISliderThumb Knob { get { return knob; } }

    public float Value
    {
        get { return value; }
        set
        {
            float old = this.value;
            this.value = Mathf.Clamp01(value);
            if (this.value != old)
                UpdateValue();
        }
    }

    public virtual void OnKnobMoved(UISliderThumb moved, float newValue)
    {
        value = newValue;
        UpdateAppearance(startFraction + newValue * spanFraction);
        Notify();
    }

    // The inset as fractions of the width; a bar of no width has none.
    public static void InsetFractions(float inset, float width, out float start, out float span)
    {
        start = width == 0f ? 0f : inset / width;
        span = 1f - 2f * start;
    }

    // The local position of the left end of the knob's travel, at the bar's vertical middle.
    public static Vector3 KnobStart(SpriteAnchor anchor, float w, float h, float d)
    {
        switch (anchor)
        {
        case SpriteAnchor.TopLeft:
            return new Vector3(d, -0.5f * h, 0f);
        case SpriteAnchor.TopCenter:
            return new Vector3(-0.5f * w + d, -0.5f * h, 0f);
        case SpriteAnchor.TopRight:
            return new Vector3(-w + d, -0.5f * h, 0f);
        case SpriteAnchor.MiddleLeft:
            return new Vector3(d, 0f, 0f);
        case SpriteAnchor.MiddleRight:
            return new Vector3(-w + d, 0f, 0f);
        case SpriteAnchor.BottomLeft:
            return new Vector3(d, 0.5f * h, 0f);
        case SpriteAnchor.BottomCenter:
            return new Vector3(-0.5f * w + d, 0.5f * h, 0f);
        case SpriteAnchor.BottomRight:
            return new Vector3(-w + d, 0.5f * h, 0f);
        default:
            return new Vector3(-0.5f * w + d, 0f, 0f);
        }
    }

    public Vector3 KnobStartPos() { return KnobStart(anchor, width, height, knobInset); }

    private void UpdateValue()
    {
        if (knob == null)
            return;
        UpdateAppearance(startFraction + value * spanFraction);
        knob.SetValue(value);
        Notify();
    }

    private void Notify()
    {
        if (targetScript != null)
            targetScript.Invoke(targetMethod, 0f);
        if (changeCallback != null)
            changeCallback(this);
    }

    public void UpdateAppearance(float f)
    {
        CropRight(f);
        if (emptySprite != null)
            emptySprite.CropLeft(1f - f);
        foreach (SpriteRoot layer in filledLayers)
            if (layer != null)
                layer.CropRight(f);
        foreach (SpriteRoot layer in emptyLayers)
            if (layer != null)
                layer.CropLeft(1f - f);
    }

    public override bool InputEnabled
    {
        get { return inputEnabled; }
        set
        {
            inputEnabled = value;
            if (knob != null)
                knob.InputEnabled = value;
        }
    }

    public override void SetInputCallback(InputCallback callback)
    {
        if (knob != null)
            knob.SetInputCallback(callback);
        base.SetInputCallback(callback);
    }

    public override void AddInputCallback(InputCallback callback)
    {
        if (knob != null)
            knob.AddInputCallback(callback);
        base.AddInputCallback(callback);
    }

    public override void RemoveInputCallback(InputCallback callback)
    {
        if (knob != null)
            knob.RemoveInputCallback(callback);
        base.RemoveInputCallback(callback);
    }

    public override IUIHost Container
    {
        get { return base.Container; }
        set
        {
            if (value != container)
            {
                if (container != null)
                {
                    if (emptySprite != null)
                        container.DetachChild(emptySprite.gameObject);
                    if (knob != null)
                        container.DetachChild(knob.gameObject);
                }
                if (value != null)
                {
                    if (emptySprite != null)
                        value.AttachChild(emptySprite.gameObject);
                    if (knob != null)
                        value.AttachChild(knob.gameObject);
                }
            }
            base.Container = value;
        }
    }

    // The empty part and the knob follow the slider's clipping, hiding and colour.
    protected override void ForEachPartSprite(Action<SpriteRoot> act)
    {
        if (emptySprite != null)
            act(emptySprite);
        if (knob != null)
            act(knob);
    }

    public override void SetSize(float w, float h)
    {
        base.SetSize(w, h);
        if (knob == null)
            return;
        knob.SetStartPosition(KnobStartPos());
        knob.SetTravel(w - 2f * knobInset);
        knob.SetValue(value);
        if (emptySprite != null)
            emptySprite.SetSize(w, h);
    }

    public override void ResetUVRect()
    {
        if (stateAnims != null && stateAnims.Length > 0 && stateAnims[0] != null && stateAnims[0].frames.Length > 0)
            frame = SPRITE_FRAME.FromData(stateAnims[0].frames[0]);
        base.ResetUVRect();
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void Awake()
    {
        base.Awake();
        value = defaultValue;
    }

    public override StateAnimSource[] AnimSources
    {
        get { return stateAnims; }
        set { stateAnims = value; }
    }

    public override TransitionList GetStateTransitions(int index)
    {
        return index >= 0 && index < stateTransitions.Length ? stateTransitions[index] : null;
    }

    public override TransitionList[] StateTransitions
    {
        get { return stateTransitions; }
        set { stateTransitions = value; }
    }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        layerSprites = new SpriteRoot[][] { filledLayers, emptyLayers };
        if (Application.isPlaying)
        {
            InsetFractions(knobInset, width, out startFraction, out spanFraction);
            filledLayerStates = LayerStateIndices(filledLayers, ControlLiterals.SliderStateNames[0]);
            emptyLayerStates = LayerStateIndices(emptyLayers, ControlLiterals.SliderStateNames[1]);
            MakeKnob();
            MakeEmptyBar();
            if (container != null)
            {
                container.AttachChild(knob.gameObject);
                container.AttachChild(emptySprite.gameObject);
            }
            SetState(0);
            value = -1f;
            Value = defaultValue;
        }
        if (managed && hidden)
            Hide(true);
    }

    private GameObject Child(string suffix, Vector3 position)
    {
        GameObject go = new GameObject(name + suffix);
        go.transform.parent = transform;
        go.transform.localPosition = position;
        go.transform.localRotation = Quaternion.identity;
        go.transform.localScale = Vector3.one;
        go.layer = gameObject.layer;
        return go;
    }

    private void MakeKnob()
    {
        GameObject go = Child(ControlLiterals.KnobSuffix, KnobStartPos());
        go.active = false;
        knob = (UISliderThumb)go.AddComponent(typeof(UISliderThumb));
        knob.plane = plane;
        knob.SetOffset(knobOffset);
        knob.persistent = persistent;
        if (managed)
        {
            if (batcher != null)
            {
                knob.managed = true;
                batcher.AddSprite(knob);
                knob.SetDrawLayer(drawLayer + 1);
            }
            else
                Debug.LogError("Slider \"" + name + ControlLiterals.NoBatcherPart + "knob.");
        }
        knob.keepTexelDensity = keepTexelDensity;
        if (matchScreenPixels)
            knob.matchScreenPixels = true;
        else
            knob.SetSize(knobSize.x, knobSize.y);
        knob.clipExempt = clipExempt;
        knob.SetColliderScale(knobColliderScale);
        knob.SetSlider(this);
        knob.SetStartPosition(KnobStartPos());
        knob.SetTravel(width - 2f * knobInset);
        knob.SetInputCallback(inputCallback);
        knob.stateTransitions = new[] { stateTransitions[2], stateTransitions[3], stateTransitions[4],
                                        new TransitionList() };
        knob.layerSprites = knobLayers;
        foreach (SpriteRoot layer in knobLayers)
            if (layer != null)
                layer.transform.parent = knob.transform;
        knob.stateAnims = new[] { stateAnims[2], stateAnims[3], stateAnims[4], new StateAnimSource() };
        go.active = true;
        if (!managed && renderer != null && knob.renderer != null)
            knob.renderer.sharedMaterial = renderer.sharedMaterial;
        knob.animations = new FrameAnimation[4];
        for (int i = 0; i < 4; ++i)
        {
            knob.animations[i] = new FrameAnimation();
            knob.animations[i].SetAnim(knob.stateAnims[i], i);
        }
        knob.Refresh();
        knob.SetCamera(renderCamera);
        knob.Hide(hidden);
    }

    private void MakeEmptyBar()
    {
        GameObject go = Child(ControlLiterals.SliderEmptySuffix, Vector3.zero);
        emptySprite = (AtlasStateSprite)go.AddComponent(typeof(AtlasStateSprite));
        emptySprite.plane = plane;
        emptySprite.keepTexelDensity = keepTexelDensity;
        emptySprite.matchScreenPixels = matchScreenPixels;
        emptySprite.persistent = persistent;
        emptySprite.clipExempt = clipExempt;
        emptySprite.uvInset = uvInset;
        if (managed)
        {
            if (batcher != null)
            {
                emptySprite.Managed = true;
                batcher.AddSprite(emptySprite);
                emptySprite.SetDrawLayer(drawLayer);
            }
            else
                Debug.LogError("Slider \"" + name + ControlLiterals.NoBatcherPart + "empty bar.");
        }
        else if (renderer != null && emptySprite.renderer != null)
            emptySprite.renderer.sharedMaterial = renderer.sharedMaterial;
        emptySprite.SetLayoutMode(anchor);
        emptySprite.SetupFull(width, height, spriteMesh != null ? spriteMesh.Material : null);
        if (stateAnims.Length > 1 && stateAnims[1] != null && stateAnims[1].frames.Length > 0)
        {
            var anim = new FrameAnimation();
            anim.SetAnim(stateAnims[1], 0);
            emptySprite.animations = new[] { anim };
            emptySprite.PlayAnimByIndex(0, 0);
        }
        emptySprite.renderCamera = renderCamera;
        emptySprite.Hide(hidden);
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UISlider b = s as UISlider;
        if (b == null)
            return;
        if ((flags & CopyParts.CopyResponders) != 0)
        {
            targetScript = b.targetScript;
            targetMethod = b.targetMethod;
        }
        if ((flags & CopyParts.CopyOptions) != 0)
        {
            defaultValue = b.defaultValue;
            knobInset = b.knobInset;
            knobOffset = b.knobOffset;
            knobSize = b.knobSize;
            knobColliderScale = b.knobColliderScale;
        }
        if ((flags & CopyParts.CopySprite) != 0 && Application.isPlaying)
        {
            if (emptySprite != null && b.emptySprite != null)
                emptySprite.CopyFrom(b.emptySprite);
            if (knob != null && b.knob != null)
                knob.CopyFrom(b.knob);
            startFraction = b.startFraction;
            spanFraction = b.spanFraction;
        }
        if ((flags & CopyParts.CopyStatus) != 0)
            Value = b.value;
    }
}
