using VantleEngine;

// A list row that is one tinted button showing a colour; it fades to a quarter of its alpha while locked
// or disabled and takes the one press-hold while held.
public class ColourSwatchListItem : ListItem
{
    public const float FadeSeconds = 0.5f;
    public const float DimAlpha = 0.25f;

    public UIPushButton button;
    public bool pressedLook;
    public Color colour = Color.white;
    public int value;
    public float fadeTimer;
    public int soundId = 6;
    private ChangeCallback m_Click;
    private ChangeCallback m_Sound;

    public void Update()
    {
        Refresh();
    }

    public void Setup(Color swatch, int swatchValue)
    {
        colour = swatch;
        value = swatchValue;
        if (button != null)
        {
            button.SetColor(colour);
            if (m_Click == null)
            {
                m_Click = OnButtonClicked;
                m_Sound = PlaySound;
            }
            button.RemoveChangeCallback(m_Click);
            button.RemoveChangeCallback(m_Sound);
            button.AddChangeCallback(m_Click);
            button.AddChangeCallback(m_Sound);
        }
        pressedLook = false;
    }

    private void OnButtonClicked(IUIObject control)
    {
        FireSelected();
    }

    private void PlaySound(IUIObject control)
    {
        if (soundId != 0 && MusicPlayer.Instance != null)
            MusicPlayer.Instance.PlayTrack(soundId);
    }

    public Color GetColour()
    {
        return colour;
    }

    public int GetValue()
    {
        return value;
    }

    public override void Show()
    {
        pressedLook = false;
        disabled = false;
    }

    public override void Hide()
    {
        pressedLook = false;
    }

    public override void SetState(int state)
    {
        base.SetState(state);
        if (state == 0)
            pressedLook = false;
    }

    public override void SetSelected(bool locked)
    {
        if (locked != selected)
            fadeTimer = FadeSeconds;
        base.SetSelected(locked);
    }

    public override void Release()
    {
    }

    public override void SetEmphasis(float fraction)
    {
    }

    public override void UpdateContent()
    {
        Step(Time.deltaTime);
    }

    // One frame: the alpha fade, then the press-hold tracking.
    public void Step(float dt)
    {
        bool dim = disabled || selected;
        float alpha = dim ? DimAlpha : 1f;
        if (fadeTimer > 0f)
        {
            fadeTimer = Mathf.Max(fadeTimer - dt, 0f);
            float e = fadeTimer / FadeSeconds;
            if (!dim)
                e = 1f - e;
            alpha = DimAlpha + 0.75f * e;
        }
        if (button == null)
            return;
        if (button.color.a != alpha)
            button.SetColor(new Color(colour.r, colour.g, colour.b, alpha));
        bool held = button.buttonState == ButtonState.Pressed;
        if (!pressedLook)
        {
            if (held && InputLock.TryClaim())
                pressed = true;
            if (pressed)
                pressedLook = true;
        }
        else if (!held)
        {
            ReleasePressClaim();
            pressedLook = false;
        }
    }
}
