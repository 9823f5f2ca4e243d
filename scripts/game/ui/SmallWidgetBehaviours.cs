using VantleEngine;

// Follows the player's profile and keeps the key of the first car of its garage.
public class GarageCarTracker : MonoBehaviour
{
    private static GarageCarTracker instance;

    public string carKey;
    private PlayerProfile lastProfile;

    public static GarageCarTracker Instance
    {
        get { return instance; }
    }

    public static void SetInstance(GarageCarTracker tracker)
    {
        instance = tracker;
    }

    public void Awake()
    {
        SetInstance(this);
    }

    public void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public void Update()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (ReferenceEquals(manager, null) || manager == null)
            return;
        PlayerProfile profile = manager.Current;
        if (profile == null || ReferenceEquals(profile, lastProfile))
            return;
        lastProfile = profile;
        Refresh();
    }

    // An empty garage keeps the key seen before.
    public void Refresh()
    {
        PlayerProfile profile = lastProfile;
        if (profile == null || profile.Data == null || profile.GetGarage() == null || profile.GetGarage().Count == 0)
            return;
        carKey = profile.GetGarage()[0].CarKey;
    }
}

// A button's look made of two child objects: the first shows while the button is not held, the second while it is.
public class StateSwapButton : MonoBehaviour
{
    public const string LabelKey = "TEXT_BUTTON_SHOWROOM";
    public const float ButtonWidth = 1.1f;

    public GameObject firstObject;
    public GameObject secondObject;
    public UIPushButton button;
    public SpriteText label;
    public SpriteRoot[] firstSprites;
    public SpriteRoot[] secondSprites;
    public int mode;

    public void Start()
    {
        button = GetComponent(typeof(UIPushButton)) as UIPushButton;
        if (button != null)
            button.width = ButtonWidth;
        firstSprites = SpritesUnder(firstObject);
        secondSprites = SpritesUnder(secondObject);
    }

    private static SpriteRoot[] SpritesUnder(GameObject o)
    {
        if (o == null)
            return new SpriteRoot[0];
        Component[] found = o.GetComponentsInChildren(typeof(SpriteRoot), true);
        var sprites = new SpriteRoot[found.Length];
        for (int i = 0; i < found.Length; ++i)
            sprites[i] = (SpriteRoot)found[i];
        return sprites;
    }

    public void ResetLabel()
    {
        SetMode(0);
        if (label != null)
            label.SetText(LocalisationManager.GetString(LabelKey));
    }

    public void Update()
    {
        bool held = button != null && button.buttonState == ButtonState.Pressed;
        if (!held && mode != 0)
            SetMode(0);
        else if (held && mode != 1)
            SetMode(1);
    }

    public void SetMode(int m)
    {
        if (m == 0 || m == 1)
        {
            if (firstObject != null)
                firstObject.SetActiveRecursively(m == 0);
            if (secondObject != null)
                secondObject.SetActiveRecursively(m == 1);
        }
        mode = m;
    }

    public void SetAlpha(float a)
    {
        if (label != null)
            label.SetColor(WithAlpha(label.color, a));
        SpriteRoot[] sprites = mode == 0 ? firstSprites : mode == 1 ? secondSprites : null;
        if (sprites == null)
            return;
        foreach (SpriteRoot s in sprites)
            if (s != null)
                s.SetColor(WithAlpha(s.Color, a));
    }

    private static Color WithAlpha(Color c, float a)
    {
        return new Color(c.r, c.g, c.b, a);
    }
}

// Calls a method by name on a target when the control that targets it is pressed, once per input lock.
public class InvokeOnPress : MonoBehaviour
{
    public const string LockCaller = "InvokeOnPress";

    public MonoBehaviour target;
    public string methodName = "";

    public void OnPress()
    {
        if (!InputLock.TryLock(LockCaller))
            return;
        if (target == null || string.IsNullOrEmpty(methodName))
            return;
        target.Invoke(methodName, 0f);
    }
}

// An icon with two labels, driven by messages.
public class TwoLabelPanel : MonoBehaviour
{
    public SpriteRoot icon;
    public SpriteText firstLabel;
    public SpriteText secondLabel;
    public Vector3 value;
    public bool flag;

    public void Set(string first, bool flagValue, string second, Vector3 v)
    {
        if (firstLabel != null)
            firstLabel.SetText(first);
        if (secondLabel != null)
            secondLabel.SetText(second);
        value = v;
        flag = flagValue;
    }

    public void SetHidden(bool hidden)
    {
        if (firstLabel != null)
            firstLabel.Hide(hidden);
        if (secondLabel != null)
            secondLabel.Hide(hidden);
        if (icon != null)
            icon.Hide(hidden);
    }

    // 0 shows the first label only, 2 hides both, anything else shows both.
    public void ShowLabels(int mode)
    {
        if (firstLabel != null)
            firstLabel.Hide(mode == 2);
        if (secondLabel != null)
            secondLabel.Hide(mode == 0 || mode == 2);
    }

    public void ReleaseReferences()
    {
        icon = null;
        firstLabel = null;
        secondLabel = null;
    }
}

// Turns its transform clockwise in equal steps, one step every period / steps seconds.
public class StepSpinner : MonoBehaviour
{
    public int steps = 4;
    public float period = 0.1f;
    public float clock;
    public int index;

    public void Update()
    {
        Step(Time.deltaTime);
    }

    // No steps: the spinner stands at 0.
    public void Step(float dt)
    {
        if (steps <= 0)
        {
            index = 0;
            transform.localEulerAngles = Vector3.zero;
            return;
        }
        clock += dt;
        if (clock >= period / steps)
        {
            clock = 0f;
            index = (index - 1) % steps;
        }
        transform.localEulerAngles = new Vector3(0f, 0f, index * (360f / steps));
    }
}
