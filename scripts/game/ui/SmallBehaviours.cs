using System.Text;
using VantleEngine;

// A text that shows a short piece 0 to 3 times in turn, one step every 0.6 s.
public class RepeatCycleText : MonoBehaviour
{
    public const float StepSeconds = 0.6f;
    public const string Piece = ".";

    public SpriteText text;
    public StringBuilder builder;
    public int count;
    public float timer;

    public void Awake()
    {
        text = (SpriteText)GetComponent(typeof(SpriteText));
        builder = new StringBuilder(4);
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float dt)
    {
        timer -= dt;
        if (timer > 0f)
            return;
        timer = StepSeconds + timer;
        count = count + 1 > 3 ? 0 : count + 1;
        builder.Length = 0;
        for (int i = 0; i < count; ++i)
            builder.Append(Piece);
        if (text != null)
            text.SetText(builder.ToString());
    }
}

public enum ButtonStyle
{
    Style0,
    Style1,
    Style2,
    Style3,
    Style4,
    Style5,
    Style6,
    Style7,
    Style8,
    Style9,
}

// The scene's table of the button prefabs' resource names, one per style.
public class ButtonPrefabNames : MonoBehaviour
{
    public const string FolderPrefix = "ui/buttons/";
    private const string UnknownStyle = "ButtonPrefabNames: no button prefab for style ";

    public static ButtonPrefabNames Instance;

    public string[] names = new string[10];

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public string GetName(ButtonStyle style)
    {
        int i = (int)style;
        if (i < 0 || i > 9)
        {
            Debug.LogError(UnknownStyle + style);
            return "";
        }
        return names != null && i < names.Length && names[i] != null ? names[i] : "";
    }

    public Object Load(ButtonStyle style)
    {
        return Resources.Load(FolderPrefix + GetName(style));
    }
}

// Keeps its object at the centre of the main camera's view, raised by half the keyboard's offset when asked.
public class ScreenCentreAnchor : MonoBehaviour
{
    public bool followKeyboard;

    public void Start()
    {
        Place();
    }

    public void Update()
    {
        Place();
    }

    public void Place()
    {
        Camera main = Camera.main;
        if (main == null)
            return;
        Rect rect = main.pixelRect;
        KeyboardEntry keyboard = KeyboardEntry.GetInstance();
        float k = followKeyboard && keyboard != null ? keyboard.GetOffset() : 0f;
        float ppu = UIScale.GetPixelsPerUnit();
        Vector3 p = transform.localPosition;
        transform.localPosition = new Vector3((rect.x + rect.width / 2f) / ppu,
                                              (rect.y + (rect.height + k) / 2f - Screen.height) / ppu, p.z);
    }
}
