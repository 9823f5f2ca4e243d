using VantleEngine;

// The scene's one road to the on-screen keyboard: opens it with a text, reads and writes the text while it
// is up, and animates an offset (0 hidden, the keyboard's height shown) for the screen to move out of its
// way. The typed text is never logged.
public class KeyboardEntry : MonoBehaviour
{
    public const float AnimSeconds = 0.25f;

    private static KeyboardEntry s_Instance;

    public AnimationCurve offsetCurve;
    public TouchScreenKeyboard keyboard;
    public float fromOffset;
    public float toOffset;
    public float currentOffset;
    public int state;
    public float animTime = AnimSeconds;

    public static KeyboardEntry GetInstance()
    {
        return s_Instance;
    }

    public static void SetInstance(KeyboardEntry value)
    {
        s_Instance = value;
    }

    public void Start()
    {
        Register();
    }

    public void Register()
    {
        SetInstance(this);
        state = 0;
    }

    public void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    // A held keyboard that is no longer active is replaced: once closed it would never come back.
    public void Open(string text)
    {
        if (keyboard != null && keyboard.active)
        {
            keyboard.text = text;
            return;
        }
        state = 1;
        TouchScreenKeyboard.hideInput = true;
        keyboard = TouchScreenKeyboard.Open(text, TouchScreenKeyboardType.ASCIICapable, false, false, false, false,
                                            "");
        animTime = 0f;
        fromOffset = 0f;
        toOffset = GetKeyboardHeight();
    }

    public void Close()
    {
        if (keyboard == null)
            return;
        state = 3;
        animTime = 0f;
        fromOffset = GetKeyboardHeight();
        toOffset = 0f;
        keyboard.active = false;
    }

    public string GetText()
    {
        return keyboard != null ? keyboard.text : "";
    }

    public void SetText(string text)
    {
        if (keyboard != null)
            keyboard.text = text;
    }

    public bool IsOpen()
    {
        return keyboard != null && !keyboard.done && keyboard.active;
    }

    public bool HasKeyboard()
    {
        return keyboard != null;
    }

    public float GetOffset()
    {
        return currentOffset;
    }

    public static float GetKeyboardHeight()
    {
        return UIScale.GetPixelsPerUnit() / 100f * 162f;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float dt)
    {
        if (keyboard == null)
            return;
        if (keyboard.done)
        {
            state = 0;
            currentOffset = 0f;
            keyboard = null;
            return;
        }
        if (state == 2 && !keyboard.active)
            Close();
        if (animTime == AnimSeconds)
            return;
        animTime += dt;
        if (animTime >= AnimSeconds)
        {
            animTime = AnimSeconds;
            if (state == 1)
                state = 2;
            else if (state == 3)
                state = 0;
        }
        // Without an authored curve the offset moves linearly.
        float t = animTime / AnimSeconds;
        float k = offsetCurve != null && offsetCurve.length > 0 ? offsetCurve.Evaluate(t) : t;
        currentOffset = Mathf.Lerp(fromOffset, toOffset, Mathf.Clamp01(k));
    }
}
