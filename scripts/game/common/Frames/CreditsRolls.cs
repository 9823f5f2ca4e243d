using System.Collections.Generic;
using VantleEngine;

// A credits screen's roll: lines built from its source text (localised keys, fixed lines and empty lines),
// each an instance of the line prefab under the roll, scrolled up every frame until the last-but-one line
// reaches the top, when the screen is closed.
public abstract class CreditsRollBase : MonoBehaviour
{
    public const string LinePrefab = "ui/credits/line";
    public const string CameraTag = "MainCamera";
    public const float StartY = -2f;
    public const float DoneY = 2f;
    public const string FinishedMessage = "Credits: the roll is over";

    public GameObject[] lineObjects = new GameObject[0];
    public SpriteText[] lineTexts = new SpriteText[0];
    public string[] lines = new string[0];
    public int lineCount;
    [System.NonSerialized] public bool finished;

    protected abstract float LowerBound { get; }
    protected abstract float UpperBound { get; }
    protected abstract float Speed { get; }
    protected abstract TextAsset Source { get; }
    protected abstract void PlaceLines();

    // A source line "=KEY" is the key's text, "^KEY" the key's text upper-cased, an empty line stays empty
    // and any other line is shown as written.
    public static string[] ReadLines(string source)
    {
        var result = new List<string>();
        if (string.IsNullOrEmpty(source))
            return result.ToArray();
        string[] raw = source.Replace("\r", "").Split('\n');
        int count = raw.Length;
        if (count > 0 && raw[count - 1] == "")
            --count;
        for (int i = 0; i < count; ++i)
        {
            string line = raw[i];
            if (line.StartsWith("="))
                result.Add(LocalisationManager.GetString(line.Substring(1)));
            else if (line.StartsWith("^"))
                result.Add(LocalisationManager.GetString(line.Substring(1)).ToUpper());
            else
                result.Add(line);
        }
        return result.ToArray();
    }

    public void Start()
    {
        TextAsset source = Source;
        if (source == null)
            Debug.LogWarning(GetType().Name + " '" + name + "': no credits text");
        lines = ReadLines(source != null ? source.text : "");
        lineCount = lines.Length;
        GameObject tagged = GameObject.FindWithTag(CameraTag);
        Camera view = tagged != null ? tagged.camera : null;
        Object prefab = Resources.Load(LinePrefab);
        if (prefab == null)
            Debug.LogError(GetType().Name + ": no line prefab '" + LinePrefab + "'");
        lineObjects = new GameObject[lineCount];
        lineTexts = new SpriteText[lineCount];
        for (int i = 0; i < lineCount && prefab != null; ++i)
        {
            var line = Object.Instantiate(prefab) as GameObject;
            if (line == null)
                break;
            line.transform.parent = transform;
            lineObjects[i] = line;
            var text = (SpriteText)line.GetComponent(typeof(SpriteText));
            lineTexts[i] = text;
            if (text != null)
            {
                if (view != null)
                    text.SetRenderCamera(view);
                text.SetText(lines[i]);
            }
            Built(i + 1);
        }
        PlaceLines();
    }

    protected abstract void Built(int count);

    protected static void Place(GameObject line, float y, float z)
    {
        if (line != null)
            line.transform.localPosition = new Vector3(0f, y, z);
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    // One frame of the roll.
    public void Step(float dt)
    {
        if (finished)
            return;
        float step = Speed * dt;
        for (int i = 0; i < lineCount - 1; ++i)
        {
            GameObject line = lineObjects[i];
            if (line == null)
                continue;
            Transform t = line.transform;
            Vector3 p = t.localPosition;
            if (p.y > LowerBound && !line.active && p.y < UpperBound)
                line.active = true;
            if (p.y < UpperBound)
            {
                p.y += step;
                t.localPosition = p;
            }
            else if (line.active)
                line.active = false;
            if (i == lineCount - 2 && p.y >= DoneY)
            {
                finished = true;
                Debug.Log(FinishedMessage);
                GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
                if (navigator != null)
                    navigator.PopScreen();
                return;
            }
        }
    }
}

// The first credits screen's roll: lines a fixed spacing apart.
public class CreditsRoll : CreditsRollBase
{
    public float lineSpacing = 0.12f;
    public float scrollSpeed = 0.4f;
    public int builtCount;
    public TextAsset source;

    protected override float LowerBound { get { return -2.5f; } }
    protected override float UpperBound { get { return 2.5f; } }
    protected override float Speed { get { return scrollSpeed; } }
    protected override TextAsset Source { get { return source; } }

    protected override void Built(int count)
    {
        builtCount = count;
    }

    protected override void PlaceLines()
    {
        for (int i = 0; i < lineObjects.Length; ++i)
        {
            float y = StartY - i * lineSpacing;
            Place(lineObjects[i], y, 0f);
            if (lineObjects[i] != null)
                lineObjects[i].active = !(y < -4f);
        }
    }
}

// The second credits screen's roll: each line below the one before by its own height and a gap.
public class CreditsRollB : CreditsRollBase
{
    public float scrollSpeed = 0.4f;
    public float lineGap = -0.02f;
    public int builtCount;
    public TextAsset source;

    protected override float LowerBound { get { return -4f; } }
    protected override float UpperBound { get { return 4f; } }
    protected override float Speed { get { return scrollSpeed; } }
    protected override TextAsset Source { get { return source; } }

    protected override void Built(int count)
    {
        builtCount = count;
    }

    protected override void PlaceLines()
    {
        float emptyHeight = lineTexts.Length > 0 && lineTexts[0] != null ? 2f * lineTexts[0].GetFontHeight() : 0f;
        float y = StartY;
        for (int i = 0; i < lineObjects.Length; ++i)
        {
            Place(lineObjects[i], y, 0.5f);
            if (lineObjects[i] != null)
                lineObjects[i].active = !(y < -4f);
            SpriteText text = lineTexts[i];
            float height = lines[i] == "" ? emptyHeight : text != null ? text.GetLineCount() * text.LineStep : 0f;
            y += -height + lineGap;
        }
    }
}
