using System;
using System.Globalization;
using VantleEngine;

// One row of the car stat panel: a label, a bar filled to value / maximum with a piece showing the change,
// the value after the change, the change itself coloured, and an arrow telling whether it is good or bad.
public class CarStatBar : MonoBehaviour
{
    public const float Inset = 0.03f;
    public const float TextGap = 0.05f;

    public SpriteRoot background;
    public SpriteRoot fillLeftCap;
    public SpriteRoot fillMiddle;
    public SpriteRoot changePiece;
    public SpriteRoot fillRightCap;
    public SpriteRoot increaseGoodArrow;
    public SpriteRoot increaseBadArrow;
    public SpriteRoot decreaseGoodArrow;
    public SpriteRoot decreaseBadArrow;
    public SpriteText labelText;
    public SpriteText valueText;
    public SpriteText changeText;
    public float length;
    public float value;
    public float maximum;
    public float change;
    public bool higherIsBetter;

    // The panel whose colours the row uses; the scene's panel when none is set.
    [NonSerialized] public CarStatPanel panel;

    private CarStatPanel Panel()
    {
        return panel != null ? panel : CarStatPanel.GetInstance();
    }

    private Color Neutral { get { CarStatPanel p = Panel(); return p != null ? p.neutralColour : Color.blue; } }
    private Color First { get { CarStatPanel p = Panel(); return p != null ? p.firstStatColour : Color.red; } }
    private Color Second { get { CarStatPanel p = Panel(); return p != null ? p.secondStatColour : Color.green; } }

    private bool Active { get { return gameObject.active; } }

    public void Refresh(float L, float v, float m, float d, bool higherIsBetter)
    {
        if (L == 0f)
            return;
        // A hidden row keeps the values it is handed and draws them when it is shown.
        length = L;
        value = v;
        maximum = m;
        change = d;
        this.higherIsBetter = higherIsBetter;
        if (!Active)
            return;
        ApplyColours(d, higherIsBetter);
        SetLength(L);
        LayoutBar(L, v, m, d);
        UpdateTexts(L, v, m, d, higherIsBetter);
    }

    public void ShowValue(float L, float v, float m)
    {
        Refresh(L, v, m, 0f, true);
    }

    public void SetShown(bool shown)
    {
        gameObject.SetActiveRecursively(shown);
        if (shown)
            Refresh(length, value, maximum, change, higherIsBetter);
    }

    public void SetLabel(string text)
    {
        if (labelText == null)
            return;
        labelText.Text = text;
        UIUtils.SetLocalX(labelText.gameObject, Inset);
    }

    public void ResetColours()
    {
        Color c = Neutral;
        Tint(fillLeftCap, c);
        Tint(fillMiddle, c);
        Tint(fillRightCap, c);
    }

    private static void Tint(SpriteRoot sprite, Color c)
    {
        if (sprite != null)
            sprite.SetColor(c);
    }

    // The colour of a change: for a rise the second colour when higher is better, else the first.
    private Color ChangeColour(bool rise, bool higherIsBetter)
    {
        return rise == higherIsBetter ? Second : First;
    }

    public void ApplyColours(float d, bool higherIsBetter)
    {
        if (!Active)
            return;
        Tint(fillLeftCap, Neutral);
        Tint(fillMiddle, Neutral);
        if (d == 0f)
        {
            if (changePiece != null)
                changePiece.gameObject.SetActiveRecursively(false);
            Tint(fillRightCap, Neutral);
            return;
        }
        if (changePiece != null)
            changePiece.gameObject.SetActiveRecursively(true);
        Color c = ChangeColour(d > 0f, higherIsBetter);
        Tint(changePiece, c);
        Tint(fillRightCap, c);
    }

    public void SetLength(float L)
    {
        if (background == null)
            return;
        background.SetSize(UIUtils.Round2(L - 2f * Inset), background.height);
        UIUtils.SetLocalX(background.gameObject, Inset);
    }

    // The fill's width for value v of maximum m over the inner length; 0 without a maximum.
    public static float FillWidth(float L, float v, float m)
    {
        return m == 0f ? 0f : UIUtils.Round2(v / m * (L - 2f * Inset));
    }

    public static float DeltaWidth(float L, float d, float m)
    {
        if (m == 0f)
            return 0f;
        return UIUtils.Round2(Mathf.Ceil(Mathf.Abs(d / m * (L - 2f * Inset)) * 100f) / 100f);
    }

    public static float MiddleWidth(float fill, float leftCapWidth, float rightCapWidth)
    {
        return UIUtils.Round2(fill - (leftCapWidth - Inset) - (rightCapWidth - Inset));
    }

    public void LayoutBar(float L, float v, float m, float d)
    {
        if (fillLeftCap == null || fillMiddle == null || fillRightCap == null)
            return;
        float fill = FillWidth(L, v, m);
        float changeWidth = DeltaWidth(L, d, m);
        float middle = MiddleWidth(fill, fillLeftCap.width, fillRightCap.width);
        float leftX = 0f;
        float middleX = fillLeftCap.width;
        float rightX = middle + fillLeftCap.width;
        float changeX = rightX;
        if (d != 0f)
        {
            if (d < 0f)
                rightX += changeWidth;
            middle -= changeWidth;
            changeX -= changeWidth;
        }
        if (changePiece != null)
        {
            changePiece.SetSize(changeWidth, changePiece.height);
            UIUtils.SetLocalX(changePiece.gameObject, changeX);
        }
        fillMiddle.SetSize(middle, fillMiddle.height);
        UIUtils.SetLocalX(fillLeftCap.gameObject, leftX);
        UIUtils.SetLocalX(fillMiddle.gameObject, middleX);
        UIUtils.SetLocalX(fillRightCap.gameObject, rightX);
    }

    public static string Format(float f)
    {
        return f.ToString(CultureInfo.InvariantCulture);
    }

    private SpriteRoot[] Arrows()
    {
        return new SpriteRoot[] { increaseGoodArrow, increaseBadArrow, decreaseGoodArrow, decreaseBadArrow };
    }

    private static void SetActive(Component c, bool on)
    {
        if (c != null)
            c.gameObject.SetActiveRecursively(on);
    }

    public void UpdateTexts(float L, float v, float m, float d, bool higherIsBetter)
    {
        if (!Active || valueText == null)
            return;
        valueText.Text = Format(v + d);
        UIUtils.SetLocalX(valueText.gameObject, L - Inset);
        foreach (SpriteRoot arrow in Arrows())
            SetActive(arrow, false);
        if (d == 0f)
        {
            SetActive(changeText, false);
            UIUtils.SetLocalX(valueText.gameObject, L - Inset);
            return;
        }
        if (changeText != null)
        {
            changeText.Text = Format(Mathf.Abs(d));
            SetActive(changeText, true);
            ColourChange(changeText, v, v + d, higherIsBetter);
        }
        float valueWidth = valueText.GetWidth(valueText.Text);
        float arrowWidth = increaseGoodArrow != null ? increaseGoodArrow.width : 0f;
        float changeTextX = UIUtils.Round2(L - valueWidth - TextGap - arrowWidth - TextGap);
        float arrowX = UIUtils.Round2(L - valueWidth - TextGap);
        if (changeText != null)
            UIUtils.SetLocalX(changeText.gameObject, changeTextX);
        foreach (SpriteRoot arrow in Arrows())
            if (arrow != null)
                UIUtils.SetLocalX(arrow.gameObject, arrowX);
    }

    public void ColourChange(SpriteText text, float oldValue, float newValue, bool higherIsBetter)
    {
        if (!Active)
            return;
        if (newValue > oldValue)
        {
            text.SetColor(ChangeColour(true, higherIsBetter));
            SetActive(increaseGoodArrow, higherIsBetter);
            SetActive(increaseBadArrow, !higherIsBetter);
        }
        else if (newValue < oldValue)
        {
            text.SetColor(ChangeColour(false, higherIsBetter));
            SetActive(decreaseGoodArrow, !higherIsBetter);
            SetActive(decreaseBadArrow, higherIsBetter);
        }
        else
        {
            text.SetColor(Color.white);
        }
    }
}
