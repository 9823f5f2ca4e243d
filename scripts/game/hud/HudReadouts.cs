using VantleEngine;

// The HUD's small widgets: each holds its input in a public field that the HUD writes every frame, and
// its own Update redraws only what changed.
public static class HudFormats
{
    public const string IntegerFormat = "{0}";
    public const string FloatFormat = "{0:0.00}";
    public const string GaugeProperty = "_Fill";

    // The readouts' texts of the values a race shows, made once: a race frame formats nothing.
    public const int KeptIntegers = 1000;
    public const int KeptHundredths = 12000;
    private static string[] integers;
    private static string[] hundredths;

    public static void PrepareIntegerTexts()
    {
        if (integers != null)
            return;
        string[] texts = new string[KeptIntegers];
        for (int i = 0; i < KeptIntegers; ++i)
            texts[i] = i.ToString();
        integers = texts;
    }

    // Written digit by digit: the format of i / 100f gives i's hundredths (the float is far nearer to them than
    // the format's rounding), its whole part, the culture's decimal separator and two digits.
    public static void PrepareFloatTexts()
    {
        if (hundredths != null)
            return;
        string separator = System.Globalization.NumberFormatInfo.CurrentInfo.NumberDecimalSeparator;
        char[] chars = new char[8 + separator.Length];
        string[] texts = new string[KeptHundredths];
        for (int i = 0; i < KeptHundredths; ++i)
        {
            int n = chars.Length;
            chars[--n] = (char)('0' + i % 10);
            chars[--n] = (char)('0' + i / 10 % 10);
            for (int s = separator.Length - 1; s >= 0; --s)
                chars[--n] = separator[s];
            int whole = i / 100;
            do
            {
                chars[--n] = (char)('0' + whole % 10);
                whole /= 10;
            } while (whole > 0);
            texts[i] = new string(chars, n, chars.Length - n);
        }
        hundredths = texts;
    }

    // The widest texts of the tables.
    public static string WidestIntegerText { get { return IntegerText(KeptIntegers - 1); } }
    public static string WidestFloatText { get { return FloatText((KeptHundredths - 1) / 100f); } }

    // The text's mesh arrays made for the widest text it will show, so that a race frame makes none; the text
    // it shows is set again.
    public static void ReserveText(SpriteText text, string widest)
    {
        if (text == null)
            return;
        string shown = text.Text;
        text.SetText(widest);
        text.SetText(shown);
    }

    // The same text as IntegerFormat gives.
    public static string IntegerText(int value)
    {
        if (integers != null && value >= 0 && value < KeptIntegers)
            return integers[value];
        return string.Format(IntegerFormat, value);
    }

    // The same text as FloatFormat gives: the formatter rounds the float's seven significant digits to
    // hundredths, half away from zero, as the decimal conversion and its rounding do.
    public static string FloatText(float value)
    {
        if (hundredths != null && value >= 0f && value < KeptHundredths / 100f)
        {
            decimal rounded = decimal.Round((decimal)value, 2, System.MidpointRounding.AwayFromZero);
            int index = (int)(rounded * 100m);
            if (index < KeptHundredths)
                return hundredths[index];
        }
        return string.Format(FloatFormat, value);
    }
}

// A whole number in a text, redrawn when it changes.
public abstract class IntegerReadout : MonoBehaviour
{
    public SpriteText text;
    public int shownValue;
    public int value;

    public void Start()
    {
    }

    public void Reset()
    {
        value = 0;
        shownValue = -1;
        text = GetComponent(typeof(SpriteText)) as SpriteText;
        HudFormats.PrepareIntegerTexts();
        HudFormats.ReserveText(text, HudFormats.WidestIntegerText);
    }

    public void Update()
    {
        if (value == shownValue)
            return;
        shownValue = value;
        if (text != null)
            text.SetText(HudFormats.IntegerText(value));
    }
}

public class GearReadout : IntegerReadout
{
}

public class SpeedReadout : IntegerReadout
{
}

public class FloatReadout : MonoBehaviour
{
    public SpriteText text;
    public float value;
    public float shownValue;

    public void Reset()
    {
        value = 0f;
        shownValue = 0f;
        text = GetComponent(typeof(SpriteText)) as SpriteText;
        HudFormats.PrepareFloatTexts();
        HudFormats.ReserveText(text, HudFormats.WidestFloatText);
        Draw();
    }

    public void Update()
    {
        if (value == shownValue)
            return;
        shownValue = value;
        Draw();
    }

    private void Draw()
    {
        if (text != null)
            text.SetText(HudFormats.FloatText(shownValue));
    }
}

// A gauge drawn by its material: 0..1 maps to the shader's 0.5..1.
public class ShaderGauge : MonoBehaviour
{
    public Material material;
    public float value;
    public bool visible;
    public bool hidden;

    public static float ShaderValue(float value)
    {
        return value / 2f + 0.5f;
    }

    public static bool Shown(float value, bool visible, bool hidden)
    {
        return !hidden && value > 0f && visible;
    }

    public void Reset()
    {
        hidden = false;
        Renderer drawer = GetComponent(typeof(Renderer)) as Renderer;
        if (drawer == null)
            return;
        Material[] materials = drawer.materials;
        for (int i = 0; i < materials.Length; ++i)
            material = materials[i];
        if (material != null)
            material.SetFloat(HudFormats.GaugeProperty, 0f);
    }

    public void Update()
    {
        if (material != null)
            material.SetFloat(HudFormats.GaugeProperty, ShaderValue(value));
        Renderer drawer = GetComponent(typeof(Renderer)) as Renderer;
        if (drawer == null)
            return;
        bool shown = Shown(value, visible, hidden);
        if (drawer.enabled != shown)
            drawer.enabled = shown;
    }
}

// A gauge drawn by choosing one of the sprite's state animations: frameCount steps need frameCount + 1.
public class FrameGauge : MonoBehaviour
{
    public StateSprite sprite;
    public int frameCount;
    public float value;
    public bool visible;
    public int shownFrame;
    public int frame;

    public static int FrameFor(int frameCount, float value, bool visible)
    {
        return visible ? (int)(frameCount * value) : 0;
    }

    public void Reset()
    {
        frame = 0;
        shownFrame = -1;
        sprite = GetComponent(typeof(StateSprite)) as StateSprite;
        ShowStopped(sprite, 0);
    }

    public void Update()
    {
        if (TimeScaleGuard.Paused)
            return;
        frame = FrameFor(frameCount, value, visible);
        if (frame == shownFrame)
            return;
        shownFrame = frame;
        ShowStopped(sprite, frame);
    }

    // Shows a state animation's first frame and holds it there.
    public static void ShowStopped(SpriteBase target, int index)
    {
        if (target == null)
            return;
        target.PlayAnim(index);
        target.StopAnim();
    }
}

// A two-state lamp that blinks while its input is set.
public class BlinkingIndicator : MonoBehaviour
{
    public StateSprite sprite;
    public bool on;
    public float interval;
    public bool blinking;
    public float timer;
    public bool lit;
    public bool shownLit;

    public void Start()
    {
    }

    public void Reset()
    {
        timer = 0f;
        lit = false;
        shownLit = false;
        sprite = GetComponent(typeof(StateSprite)) as StateSprite;
        FrameGauge.ShowStopped(sprite, 0);
    }

    public void Update()
    {
        if (TimeScaleGuard.Paused)
            return;
        Step(Time.deltaTime);
        if (lit == shownLit)
            return;
        shownLit = lit;
        FrameGauge.ShowStopped(sprite, lit ? 1 : 0);
    }

    public void Step(float frameTime)
    {
        if (on && !blinking)
            blinking = true;
        if (!blinking)
            return;
        timer += frameTime;
        if (timer > interval)
        {
            timer = 0f;
            lit = !lit;
        }
        if (!on)
        {
            blinking = false;
            lit = false;
        }
    }
}
