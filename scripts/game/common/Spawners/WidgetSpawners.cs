using System.Collections.Generic;
using VantleEngine;

// The widget spawners: placeholders of a layout that build a game-UI widget from a prefab in their place,
// configure it and wire its controls to play a UI sound.
public abstract class WidgetSpawner : PrefabWidgetHolder
{
    public int soundId = 1;
    public GameObject instance;
    private ChangeCallback m_Sound;

    protected GameObject Spawn(Object prefab)
    {
        if (prefab == null)
        {
            Debug.LogError(GetType().Name + " '" + name + "': no widget prefab");
            return null;
        }
        return Place(Object.Instantiate(prefab) as GameObject);
    }

    protected GameObject Place(GameObject spawned)
    {
        if (spawned == null)
            return null;
        spawned.transform.parent = transform;
        spawned.transform.position = transform.position;
        spawned.transform.rotation = transform.rotation;
        return spawned;
    }

    protected void FinishPlacing()
    {
        UIUtils.RoundObjectLocalPosition(gameObject);
        if (placeholder != null)
            placeholder.active = false;
    }

    public ChangeCallback SoundCallback()
    {
        if (m_Sound == null)
            m_Sound = PlaySound;
        return m_Sound;
    }

    // Sound 0 is silence.
    public void PlaySound(IUIObject control)
    {
        if (soundId != 0 && MusicPlayer.Instance != null)
            MusicPlayer.Instance.PlayTrack(soundId);
    }

    protected void Wire(UIControlBase control)
    {
        if (control != null)
            control.AddChangeCallback(SoundCallback());
    }
}

// Builds the stepper widget: a text object, a text, a width and the range and decimals it steps.
public class ButtonSpawner : WidgetSpawner
{
    public const string PrefabPath = "ui/widgets/stepper";

    public MonoBehaviour textObject;
    public string text = "";
    public float size = 1.28f;
    public float valueA = 0.5f;
    public float valueB = 1.5f;
    public int count = 3;
    public StepperWidget widget;

    public override UIWidget GetWidget()
    {
        return widget;
    }

    public override void Build()
    {
        base.Build();
        if (instance != null)
            return;
        instance = Spawn(Resources.Load(PrefabPath));
        if (instance == null)
            return;
        widget = (StepperWidget)instance.GetComponent(typeof(StepperWidget));
        FinishPlacing();
        if (widget == null)
        {
            Debug.LogError("ButtonSpawner '" + name + "': the prefab has no StepperWidget");
            return;
        }
        Wire(widget.minusButton);
        Wire(widget.plusButton);
        widget.Setup(textObject, text, size, valueA, valueB, count);
    }
}

// Builds a labelled or plain button of a style, from the UI object pool when useCache is set.
public class StyledButtonSpawner : WidgetSpawner
{
    public List<GameObject> entries = new List<GameObject>();
    public string text = "";
    public MonoBehaviour target;
    public int kind;
    public string method = "";
    public ButtonStyle style;
    public float size = 0.96f;
    public bool useCache = true;
    public LabelButton textPart;
    public ButtonWidget buttonPart;

    public override UIWidget GetWidget()
    {
        return buttonPart;
    }

    public string GetStyleName()
    {
        return ButtonPrefabNames.Instance != null ? ButtonPrefabNames.Instance.GetName(style) : "";
    }

    public float GetWidth()
    {
        return size;
    }

    public LabelButton GetLabelButton()
    {
        return textPart;
    }

    public UIPushButton GetControl()
    {
        return buttonPart != null ? buttonPart.control : null;
    }

    public override void Build()
    {
        base.Build();
        if (instance != null)
            return;
        string path = ButtonPrefabNames.FolderPrefix + GetStyleName();
        if (useCache && UIObjectPool.Instance != null)
        {
            instance = Place(UIObjectPool.Instance.Get(path, false));
            MenuScreen.RestoreScale(instance, Resources.Load(path) as GameObject);
            KeepLayers();
        }
        else
            instance = Spawn(Resources.Load(path));
        if (instance == null)
        {
            Debug.LogError("StyledButtonSpawner '" + name + "': no button prefab '" + path + "'");
            return;
        }
        textPart = (LabelButton)instance.GetComponent(typeof(LabelButton));
        buttonPart = textPart != null ? textPart : (ButtonWidget)instance.GetComponent(typeof(ButtonWidget));
        FinishPlacing();
        if (buttonPart == null)
            return;
        buttonPart.control = (UIPushButton)instance.GetComponentInChildren(typeof(UIPushButton));
        Wire(buttonPart.control);
        if (textPart != null)
            textPart.Setup(text, size, target, method, entries);
        else
            buttonPart.Setup(size, target, method, entries, false);
    }

    public void SetText(string value, bool literal, bool upper)
    {
        if (textPart != null)
            textPart.SetLabel(value, literal, upper);
    }

    // The layers of the pooled button's objects as it was taken: whoever shows it may move it to its own
    // layer, and it goes back as it came.
    private Transform[] m_LayeredParts;
    private int[] m_Layers;

    private void KeepLayers()
    {
        if (instance == null)
            return;
        m_LayeredParts = instance.GetComponentsInChildren<Transform>(true);
        m_Layers = new int[m_LayeredParts.Length];
        for (int i = 0; i < m_LayeredParts.Length; ++i)
            m_Layers[i] = m_LayeredParts[i].gameObject.layer;
    }

    private void RestoreLayers()
    {
        if (m_LayeredParts == null)
            return;
        for (int i = 0; i < m_LayeredParts.Length; ++i)
            if (m_LayeredParts[i] != null)
                m_LayeredParts[i].gameObject.layer = m_Layers[i];
        m_LayeredParts = null;
        m_Layers = null;
    }

    public void UnwireSound()
    {
        UIPushButton control = GetControl();
        if (control != null)
            control.RemoveChangeCallback(SoundCallback());
    }

    // A button taken from the UI object pool goes back to it as a fresh one is: in the normal state (a label
    // button keeps its state when enabled again), without this spawner's sound or lock choice.
    public void GiveBack()
    {
        if (instance == null || !useCache || UIObjectPool.Instance == null)
            return;
        UnwireSound();
        if (buttonPart != null)
        {
            buttonPart.ignoreInputLock = false;
            if (buttonPart.GetState() != UIWidget.Normal)
                buttonPart.SetState(UIWidget.Normal);
        }
        if (!UIObjectPool.Instance.GiveBack(instance))
            return;
        RestoreLayers();
        instance = null;
        textPart = null;
        buttonPart = null;
    }
}

// Builds its prefab on every call: the earlier instance stays in the scene.
public class PrefabSpawner : WidgetSpawner
{
    public GameObject prefab;
    public float value = 0.25f;
    public UIWidget widget;

    public override UIWidget GetWidget()
    {
        return widget;
    }

    public override void Build()
    {
        base.Build();
        instance = Spawn(prefab);
        if (instance == null)
            return;
        widget = (UIWidget)instance.GetComponent(typeof(UIWidget));
        FinishPlacing();
    }
}

// Builds the option selector widget at a width; both arrows play the sound.
public class IconSpawner : WidgetSpawner
{
    public const string PrefabPath = "ui/widgets/selector";

    public float size = 1.28f;
    public OptionSelector widget;

    public override UIWidget GetWidget()
    {
        return widget;
    }

    public override void Build()
    {
        base.Build();
        if (instance != null)
            return;
        instance = Spawn(Resources.Load(PrefabPath));
        if (instance == null)
            return;
        widget = (OptionSelector)instance.GetComponent(typeof(OptionSelector));
        FinishPlacing();
        if (widget == null)
        {
            Debug.LogError("IconSpawner '" + name + "': the prefab has no OptionSelector");
            return;
        }
        Wire(widget.leftArrow);
        Wire(widget.rightArrow);
        widget.Setup(null, "", size, null);
    }
}
