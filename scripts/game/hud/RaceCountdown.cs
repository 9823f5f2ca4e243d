using System;
using Sonority;
using VantleEngine;

// The big word in the middle of the HUD: counts down to the start with a tick per number, raises Go at
// zero, and after the finish shows the result word. Every word pops: it shrinks in from six times its
// size while fading in, holds, then stretches out sideways while fading away.
public class RaceCountdown : MonoBehaviour
{
    public const string GoKey = "HUD_COUNTDOWN_GO";
    public const string WinKey = "HUD_RESULT_WIN";
    public const string LoseKey = "HUD_RESULT_LOSE";
    public const string TickEvent = "Play_Countdown_Tick";
    public const string GoEvent = "Play_Countdown_Go";
    public const float BigScale = 6f;
    public const float NormalScale = 1f;
    public const float ShrinkSpeed = 15f;
    public const float StretchSpeed = 20f;

    // What a pop step asks of the text.
    public enum PopChange
    {
        None,
        Apply,
        Finished,
    }

    public SpriteText text;
    public AudioSource audioSource;
    public string goText;
    public string resultTextA;
    public string resultTextB;
    [NonSerialized] private Action go;
    public Color countColour;
    public Color goColour;
    public Color resultColourA;
    public Color resultColourB;
    public float startDelay;
    public float tickInterval;
    public float goHold;
    public float timer;
    public int countStart;
    public int count;
    public int state;
    public int popMode;
    public float popScale;
    public Color lastTextColour = new Color(0f, 0f, 0f, 0f);
    public static float holdTime;

    [NonSerialized] private Material material;

    public event Action Go
    {
        add { go += value; }
        remove { go -= value; }
    }

    public bool IsReady()
    {
        return true;
    }

    public void Reset()
    {
        timer = 0f;
        count = countStart;
        state = 0;
        if (audioSource == null)
            audioSource = GetComponent(typeof(AudioSource)) as AudioSource;
        if (audioSource != null)
        {
            audioSource.volume = 0.4f;
            audioSource.Stop();
        }
        text = GetComponent(typeof(SpriteText)) as SpriteText;
        material = HudMessageText.TextMaterial(text);
        SetMaterialColour(countColour);
        SetTextRenderer(false);
        if (text != null)
            text.SetText(string.Empty);
        holdTime = 0.5f;
        popMode = 0;
        goText = LocalisationManager.GetString(GoKey);
        resultTextA = LocalisationManager.GetString(WinKey);
        resultTextB = LocalisationManager.GetString(LoseKey);
        HudFormats.ReserveText(text, Longest(goText, Longest(resultTextA, resultTextB)));
    }

    private static string Longest(string a, string b)
    {
        return (b != null ? b.Length : 0) > (a != null ? a.Length : 0) ? b : a;
    }

    public void Begin()
    {
        state = 1;
    }

    public void ShowResult(bool outcome)
    {
        SetMaterialColour(outcome ? resultColourA : resultColourB);
        state = 5;
        SetTextRenderer(true);
        PopText(outcome ? resultTextA : resultTextB);
    }

    public void Hide()
    {
        SetTextRenderer(false);
    }

    // Stores the word without a redraw: the pop's colour changes redraw it.
    public void PopText(string word)
    {
        if (text != null)
            text.text = word;
        popScale = BigScale;
        holdTime = 0.5f;
        popMode = 1;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float frameTime)
    {
        if (TimeScaleGuard.Paused || state == 0)
            return;
        timer += frameTime;
        switch (state)
        {
        case 1:
            if (timer > startDelay)
            {
                state = 2;
                timer = tickInterval + 0.01f;
                SetTextRenderer(true);
            }
            break;
        case 2:
            if (timer > tickInterval)
            {
                timer = 0f;
                if (count == 0)
                {
                    Action handlers = go;
                    if (handlers != null)
                        handlers();
                    SetMaterialColour(goColour);
                    PopText(goText);
                    state = 3;
                    PostSound(GoEvent, null);
                    RaceHud hud = RaceHud.instance;
                    if (hud != null && hud.pieceGrid != null)
                        hud.pieceGrid.StartCornerMove();
                }
                else
                {
                    SetMaterialColour(countColour);
                    PopText(count.ToString());
                    count--;
                    PostSound(TickEvent, gameObject);
                }
            }
            break;
        case 3:
            if (timer > goHold)
            {
                state = 4;
                timer = 0f;
            }
            break;
        case 4:
            SetTextRenderer(false);
            count = countStart;
            state = 0;
            break;
        }
        AnimatePop(frameTime);
        if (text != null)
            HudMessageText.FollowAlpha(text, material, ref lastTextColour);
    }

    private static void PostSound(string name, GameObject target)
    {
        AudioEventManager events = AudioEventManager.Instance;
        if (events != null)
            events.PostEvent(name, target);
    }

    private void AnimatePop(float frameTime)
    {
        if (popMode == 0)
        {
            if (text != null && text.color != new Color(0f, 0f, 0f, 0f))
                text.SetColor(new Color(0f, 0f, 0f, 0f));
            return;
        }
        Vector3 scale;
        float alpha;
        PopChange change = AdvancePop(ref popMode, ref popScale, ref holdTime, frameTime, ShrinkSpeed, StretchSpeed,
                                      BigScale, NormalScale, out scale, out alpha);
        if (text == null || change == PopChange.None)
            return;
        if (change == PopChange.Finished)
        {
            text.transform.localScale = new Vector3(BigScale, 1f, 1f);
            alpha = 0f;
            SetTextRenderer(false);
        }
        else
            text.transform.localScale = scale;
        Color c = text.color;
        if (c.a != alpha)
        {
            c.a = alpha;
            text.SetColor(c);
        }
    }

    // One frame of the pop after its start (mode 1 shrink in, 2 hold, 3 stretch out, then 0): Apply when the
    // text's scale and alpha change, Finished on the frame the stretch reaches the big scale.
    public static PopChange AdvancePop(ref int mode, ref float scale, ref float hold, float frameTime, float shrink,
                                       float stretch, float big, float normal, out Vector3 localScale, out float alpha)
    {
        localScale = Vector3.one;
        alpha = 1f;
        switch (mode)
        {
        case 1:
        {
            PopChange change = PopChange.None;
            if (scale > normal)
            {
                scale = Mathf.Max(scale - frameTime * shrink, normal);
                localScale = new Vector3(scale, scale, 1f);
                alpha = 1f - (scale - normal) / (big - normal);
                change = PopChange.Apply;
            }
            if (scale <= normal)
                mode = 2;
            return change;
        }
        case 2:
            if (hold > 0f)
            {
                hold -= frameTime;
                if (hold <= 0f)
                    mode = 3;
            }
            return PopChange.None;
        case 3:
        {
            PopChange change = PopChange.None;
            if (scale < big)
            {
                scale = Mathf.Min(scale + frameTime * stretch, big);
                localScale = new Vector3(scale, 1f, 1f);
                float fade = Mathf.Clamp(1f - (scale - normal) / (big - normal), 0f, 1f);
                alpha = fade * fade;
                change = PopChange.Apply;
            }
            if (scale >= big)
            {
                mode = 0;
                change = PopChange.Finished;
            }
            return change;
        }
        }
        return PopChange.None;
    }

    private void SetMaterialColour(Color colour)
    {
        if (material != null)
            material.SetColor(HudMessageText.ColourProperty, colour);
    }

    private void SetTextRenderer(bool on)
    {
        Renderer drawer = text != null ? text.GetComponent(typeof(Renderer)) as Renderer : null;
        if (drawer != null)
            drawer.enabled = on;
    }
}
