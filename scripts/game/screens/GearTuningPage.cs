using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// A slider over a range: the toolkit slider runs 0..1, the widget maps it onto its minimum and maximum.
public class SliderWidget : UIWidget
{
    public UISlider slider;
    public float minimum;
    public float maximum = 1f;

    public override void ApplyState(int value)
    {
        if (slider != null)
            slider.gameObject.active = value == Normal || value == Disabled || value == Chosen;
    }

    public override void UpdateWidget()
    {
    }

    public override void OnEnable()
    {
        SetState(state);
    }

    public override Vector2 GetSize()
    {
        return slider != null ? new Vector2(slider.width, slider.height) : Vector2.zero;
    }

    public void SetValueAndRange(float value, float min, float max)
    {
        minimum = min;
        maximum = max;
        if (slider != null)
            slider.Value = max > min ? Mathf.Clamp01((value - min) / (max - min)) : 0f;
    }

    public float GetValue()
    {
        float f = slider != null ? slider.Value : 0f;
        return minimum + f * (maximum - minimum);
    }
}

// Tab 2 of the tuning screen: the final drive or one gear chosen in a selector and set with a slider between
// the gearbox's limits, over a graph with one line per gear from a common origin to the road speed that gear
// reaches at the rev limit (0 to 200 mph across). Below gearbox level 5 only the final drive can be chosen.
public class GearTuningPage : MonoBehaviour
{
    public const string LineObjectName = "Gear Line";
    public const string LineLayerName = "UI";
    public const string FinalDriveKey = "TUNING_FINAL_DRIVE";
    public const string GearKeyPrefix = "TUNING_GEAR_";
    public const string GearKeySuffix = "";
    public const string LockedTitleKey = "TUNING_GEARS_LOCKED_TITLE";
    public const string LockedBodyKey = "TUNING_GEARS_FINAL_ONLY";
    public const int ShownEvent = 7;
    public const float LineZ = -0.3f;

    public Material lineMaterial;
    public Texture2D lineTexture;
    public AnimatedSprite graphSprite;
    public Texture2D graphTexture;
    public Component sliderHolder;
    public Component selectorHolder;
    public Component lockedHolder;
    public Component partA;
    public Component partB;
    public Component partC;
    public Vector3[] lineStarts = new Vector3[0];
    public Vector3[] lineEnds = new Vector3[0];
    public PlayerProfile profile;
    public CarTuningSnapshot car;
    public List<AnimatedSprite> lines = new List<AnimatedSprite>();
    public CarTuningScreen owner;
    public float lineThickness = 0.02f;
    public float graphWidth = 2f;
    public float graphHeight = 1f;
    public float bottomY;
    public float leftX;
    public int gearCount;
    public Color normalColour = new Color(0.6f, 0.65f, 0.72f, 1f);
    public Color selectedColour = new Color(0.937f, 0.318f, 0.192f, 1f);
    public bool locked;
    public float revLimit;
    public float fullScaleSpeed = 200f;
    public float horizontalFill = 0.9f;
    public float verticalFill = 0.8f;
    public float originX;
    public float originY;
    public float rightX;
    public bool pending = true;
    public float selectorWidth = 1.5f;

    public CarTuningScreen GetOwner() { return owner; }
    public void SetOwner(CarTuningScreen screen) { owner = screen; }

    // ---- Parts ----

    private CarGarageInstance GarageCar()
    {
        return profile != null && profile.Data != null ? profile.GetOrCreateGarageCar() : null;
    }

    private static T Under<T>(Component holder) where T : Component
    {
        T[] found = holder != null ? holder.GetComponentsInChildren<T>(true) : null;
        return found != null && found.Length > 0 ? found[0] : null;
    }

    public SliderWidget GetSlider()
    {
        return Under<SliderWidget>(sliderHolder);
    }

    // The selector under its holder, made from the shared selector prefab on first use.
    public OptionSelector GetSelector()
    {
        if (selectorHolder == null)
            return null;
        OptionSelector selector = Under<OptionSelector>(selectorHolder);
        if (selector != null)
            return selector;
        var prefab = Resources.Load(IconSpawner.PrefabPath) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("GearTuningPage: no selector prefab at " + IconSpawner.PrefabPath);
            return null;
        }
        var made = (GameObject)Instantiate(prefab);
        MenuLayers.ToUILayer(made);
        made.transform.parent = selectorHolder.transform;
        made.transform.localPosition = Vector3.zero;
        selector = made.GetComponent(typeof(OptionSelector)) as OptionSelector;
        if (selector != null)
            selector.Setup(this, "Refresh", selectorWidth, null);
        return selector;
    }

    private static UIWidget WidgetOf(Component holder)
    {
        return Under<UIWidget>(holder);
    }

    public int GetSelectedEntry()
    {
        OptionSelector selector = GetSelector();
        return selector != null && selector.GetIndex() > 0 ? selector.GetIndex() : 0;
    }

    // ---- Creation ----

    public void Awake()
    {
        profile = CompletedEvents.CurrentProfile();
        CarGarageInstance garageCar = GarageCar();
        gearCount = garageCar != null && garageCar.GearRatios != null ? garageCar.GearRatios.Length : 0;
        lineStarts = new Vector3[gearCount];
        lineEnds = new Vector3[gearCount];
        if (graphSprite != null && graphTexture != null && graphSprite.renderer != null)
            graphSprite.renderer.material.SetTexture(UIMaterialNames.MainTexture, graphTexture);
        CreateLines();
    }

    public void CreateLines()
    {
        lines.Clear();
        for (int i = 0; i < gearCount; i++)
            lines.Add(CreateLine());
    }

    public AnimatedSprite CreateLine()
    {
        var o = new GameObject(LineObjectName);
        if (graphSprite != null)
            o.transform.parent = graphSprite.transform;
        o.transform.localPosition = Vector3.zero;
        int layer = LayerMask.NameToLayer(LineLayerName);
        if (layer >= 0)
            o.layer = layer;
        o.AddComponent(typeof(MeshFilter));
        var renderer = (MeshRenderer)o.AddComponent(typeof(MeshRenderer));
        if (lineMaterial != null)
        {
            renderer.material = lineMaterial;
            if (lineTexture != null)
                renderer.material.SetTexture(UIMaterialNames.MainTexture, lineTexture);
        }
        var sprite = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
        // Anchored at its left end: the line grows and turns about its start.
        sprite.anchor = SpriteAnchor.MiddleLeft;
        o.active = false;
        Vector2 size = lineTexture != null ? new Vector2(lineTexture.width, lineTexture.height) : Vector2.one;
        sprite.Setup(1f, lineThickness, Vector2.zero, size);
        return sprite;
    }

    public void Start()
    {
        if (graphSprite != null)
            graphSprite.Setup(graphWidth, graphHeight, Vector2.zero, new Vector2(200f * graphWidth, 200f * graphHeight));
        Layout();
    }

    public void OnDestroy()
    {
        graphSprite = null;
        graphTexture = null;
        lineTexture = null;
        lines = null;
    }

    // ---- Owner ----

    public void Init(CarTuningScreen screen)
    {
        owner = screen;
        profile = screen != null ? screen.profile : CompletedEvents.CurrentProfile();
        car = screen != null ? screen.GetCar() : null;
        CarGarageInstance garageCar = GarageCar();
        int gears = garageCar != null && garageCar.GearRatios != null ? garageCar.GearRatios.Length : 0;
        if (gears != gearCount)
        {
            foreach (AnimatedSprite line in lines)
                if (line != null)
                    Destroy(line.gameObject);
            gearCount = gears;
            lineStarts = new Vector3[gearCount];
            lineEnds = new Vector3[gearCount];
            CreateLines();
        }
        Layout();
        OptionSelector selector = GetSelector();
        if (selector == null)
            return;
        var items = new List<string> { LocalisationManager.GetString(FinalDriveKey) };
        for (int n = 1; n <= gearCount; n++)
            items.Add(LocalisationManager.GetString(GearKeyPrefix + n.ToString(CultureInfo.InvariantCulture) + GearKeySuffix));
        selector.changeTarget = this;
        selector.changeMethod = "Refresh";
        selector.SetOptions(items);
        if (selector.leftArrow != null)
            selector.leftArrow.AddChangeCallback(c => RevertStepBack());
        if (selector.rightArrow != null)
            selector.rightArrow.AddChangeCallback(c => RevertStepForward());
    }

    // ---- Graph ----

    public void Layout()
    {
        if (graphSprite == null)
            return;
        Vector3 p = graphSprite.transform.position;
        float w = graphWidth, h = graphHeight;
        bottomY = p.y - h / 2f;
        leftX = p.x - w / 2f;
        rightX = p.x + w / 2f;
        originX = leftX + (1f - horizontalFill) / 2f * w;
        originY = bottomY + (1f - verticalFill) / 2f * h;
        revLimit = car != null && car.Car != null && car.Car.Engine != null ? car.Car.Engine.Redline : 0f;
        fullScaleSpeed = 200f;
    }

    public float GearEndX(int gear)
    {
        GearBox box = car != null && car.Car != null ? car.Car.GearBox : null;
        if (box == null || car.Car.TireData == null)
            return originX;
        float v = CarPhysics.RpmToSpeed(revLimit, box.GetGearRatio(gear) * box.FinalDrive, car.Car.TireData.radius);
        return leftX + (rightX - leftX) * (2.236f * v / fullScaleSpeed);
    }

    public void ComputeGearLine(int n)
    {
        if (n < 0 || n >= lineStarts.Length)
            return;
        lineStarts[n] = new Vector3(originX, originY, LineZ);
        lineEnds[n] = new Vector3(GearEndX(n + 1), originY + verticalFill * graphHeight, LineZ);
    }

    public void ComputeGearLines()
    {
        for (int n = 0; n < gearCount; n++)
            ComputeGearLine(n);
    }

    public void DrawLines()
    {
        int selected = GetSelectedEntry();
        for (int n = 0; n < gearCount && lines != null && n < lines.Count; n++)
            DrawLine(lines[n], lineStarts[n], lineEnds[n], selected == n + 1 ? selectedColour : normalColour);
    }

    // The line from start to end, stopped at the graph's right margin.
    public float DrawLine(AnimatedSprite line, Vector3 start, Vector3 end, Color colour)
    {
        if (line == null)
            return 0f;
        line.transform.position = start;
        line.SetColor(colour);
        Vector3 d = end - start;
        float length = d.magnitude;
        float angle = Mathf.Atan(d.y / d.x) * 57.29578f;
        float margin = (1f - horizontalFill) / 2f * graphWidth;
        float u = end.x - (rightX - margin);
        if (u > 0f)
        {
            float t = Mathf.Tan(angle * 0.01745329f) * u;
            length -= Mathf.Sqrt(u * u + t * t);
        }
        line.SetSize(length, lineThickness);
        if (float.IsNaN(angle))
            angle = 0f;
        line.transform.eulerAngles = new Vector3(0f, 0f, angle);
        return length;
    }

    // ---- Values ----

    public float GetEntryValue(int entry)
    {
        CarGarageInstance garageCar = GarageCar();
        if (garageCar == null)
            return 0f;
        if (entry == 0)
            return garageCar.FinalDrive;
        return garageCar.GearRatios != null && entry - 1 < garageCar.GearRatios.Length ? garageCar.GearRatios[entry - 1] : 0f;
    }

    public float GetEntryMinimum(int entry)
    {
        return entry == 0 ? GearBox.minFinalDrive : GearBox.minRatios[Mathf.Min(entry - 1, GearBox.minRatios.Length - 1)];
    }

    public float GetEntryMaximum(int entry)
    {
        return entry == 0 ? GearBox.maxFinalDrive : GearBox.maxRatios[Mathf.Min(entry - 1, GearBox.maxRatios.Length - 1)];
    }

    public void UpdateSlider()
    {
        int e = GetSelectedEntry();
        SliderWidget slider = GetSlider();
        if (slider != null)
            slider.SetValueAndRange(GetEntryValue(e), GetEntryMinimum(e), GetEntryMaximum(e));
    }

    // The slider's handler (and the page's first frame): its value into the selected entry.
    public void ApplySliderValue()
    {
        SliderWidget slider = GetSlider();
        if (slider == null)
            return;
        float v = slider.GetValue();
        int e = GetSelectedEntry();
        if (e == 0)
            SetFinalDrive(v);
        else
            SetGearRatio(e - 1, v);
        DrawLines();
    }

    public void SetGearRatio(int i, float v)
    {
        CarGarageInstance garageCar = GarageCar();
        if (garageCar == null || garageCar.GearRatios == null || i < 0 || i >= garageCar.GearRatios.Length)
            return;
        garageCar.GearRatios[i] = Mathf.Clamp(v, GetEntryMinimum(i + 1), GetEntryMaximum(i + 1));
        ApplyGearTuning(garageCar);
        ComputeGearLine(i);
        DrawLines();
    }

    public void SetFinalDrive(float v)
    {
        CarGarageInstance garageCar = GarageCar();
        if (garageCar == null)
            return;
        garageCar.FinalDrive = Mathf.Clamp(v, GearBox.minFinalDrive, GearBox.maxFinalDrive);
        ApplyGearTuning(garageCar);
        ComputeGearLines();
        DrawLines();
    }

    private void ApplyGearTuning(CarGarageInstance garageCar)
    {
        if (car != null && car.Car != null && car.Car.GearBox != null)
            car.ApplyGearTuning(garageCar);
    }

    // The reset button: the definition's gearbox back into the garage car and the live gearbox.
    public void ResetToDefaults()
    {
        CarGarageInstance garageCar = GarageCar();
        GearBoxData defaults = car != null && car.CarInfo != null ? car.CarInfo.GearBox : null;
        if (garageCar == null || defaults == null)
            return;
        GearBox box = car.Car != null ? car.Car.GearBox : null;
        for (int i = 0; i < defaults.ratios.Length; i++)
        {
            if (garageCar.GearRatios != null && i < garageCar.GearRatios.Length)
                garageCar.GearRatios[i] = defaults.ratios[i];
            if (box != null && i < box.GearCount)
                box.SetGearRatio(i + 1, defaults.ratios[i]);
        }
        garageCar.FinalDrive = defaults.finalDrive;
        if (box != null)
            box.FinalDrive = garageCar.FinalDrive;
        ComputeGearLines();
        DrawLines();
        UpdateSlider();
    }

    public void Update()
    {
        if (!pending)
            return;
        pending = false;
        ApplySliderValue();
    }

    // ---- The locked gearbox ----

    public void RevertStepBack()
    {
        Revert(1);
    }

    public void RevertStepForward()
    {
        Revert(-1);
    }

    private void Revert(int step)
    {
        if (!locked)
            return;
        OptionSelector selector = GetSelector();
        if (selector != null)
            selector.SetIndex(selector.GetIndex() + step);
        Refresh();
        PopupManager.Show(BuildLockedPopup(), 0);
    }

    public PopupData BuildLockedPopup()
    {
        return PopupManager.CreateOneButtonPopup(LockedTitleKey, LockedBodyKey, false, null, PopupShortcuts.ConfirmLabel,
                                                 PopupData.DefaultPopupId);
    }

    public void Refresh()
    {
        DrawLines();
        UpdateSlider();
    }

    // ---- Showing ----

    public void SetShown(bool show)
    {
        int mode = show ? UIWidget.Normal : UIWidget.Hidden;
        foreach (Component holder in new[] { lockedHolder, selectorHolder, sliderHolder })
        {
            UIWidget widget = WidgetOf(holder);
            if (widget != null)
                widget.SetState(mode);
        }
        foreach (Component part in new[] { partA, partB, partC })
            if (part != null)
                part.gameObject.active = show;
        if (show)
            gameObject.active = true;
        if (graphSprite != null)
            graphSprite.gameObject.SetActiveRecursively(show);
        car = owner != null ? owner.GetCar() : car;
        if (lines != null)
            foreach (AnimatedSprite line in lines)
                if (line != null)
                    line.gameObject.active = show;
        Layout();
        PlayerProfile career = owner != null ? owner.profile : null;
        // Every gear is open at the gearbox's last stage.
        locked = owner != null && !(career != null && career.Data != null && career.IsCurrentCarType6AtLevel5());
        CarGarageInstance garageCar = GarageCar();
        if (garageCar != null && garageCar.GearRatios != null)
        {
            for (int i = 0; i < garageCar.GearRatios.Length; i++)
                SetGearRatio(i, garageCar.GearRatios[i]);
            SetFinalDrive(garageCar.FinalDrive);
        }
        Refresh();
        ApplySliderValue();
        if (!show)
        {
            gameObject.SetActiveRecursively(false);
            return;
        }
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(ShownEvent, "", "", "", "");
    }
}
