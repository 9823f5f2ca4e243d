using System;
using System.Collections.Generic;
using System.Text;
using VantleEngine;

// Steps a number between a minimum and a maximum with a minus and a plus button.
public class StepperWidget : UIWidget
{
    private const string FormatOpening = "{0:0";
    private const string FormatPoint = ".";
    private const string FormatDigit = "0";
    private const string FormatClosing = "}";

    public UIPushButton minusButton, plusButton;
    public SpriteRoot middle;
    public SpriteText valueText;
    public MonoBehaviour changeTarget;
    public string changeMethod;
    public int decimals;
    public float value, minValue, maxValue;

    public override void ApplyState(int s)
    {
        bool on = s == 0 || s == 2 || s == 4;
        if (minusButton != null)
            minusButton.gameObject.active = on;
        if (plusButton != null)
            plusButton.gameObject.active = on;
        if (middle != null)
            middle.gameObject.active = on;
        if (valueText != null)
            valueText.gameObject.active = on;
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
        return new Vector2(minusButton.width + plusButton.width + middle.width, middle.height);
    }

    public void Setup(MonoBehaviour target, string method, float width, float min, float max, int digits)
    {
        float inner = width - minusButton.width - plusButton.width;
        middle.SetSize(inner, middle.height);
        UIUtils.SetLocalX(minusButton.gameObject, -inner / 2f);
        UIUtils.SetLocalX(plusButton.gameObject, inner / 2f);
        changeTarget = target;
        changeMethod = method;
        decimals = digits;
        // The start is the maximum less half the minimum, clamped into the range.
        SetRange(max - min / 2f, min, max);
        minusButton.repeatWhileHeld = true;
        plusButton.repeatWhileHeld = true;
        TargetButton(minusButton, this);
        TargetButton(plusButton, this);
    }

    // The prefab names the buttons' methods; a button without a target sends them to its widget.
    public static void TargetButton(UIPushButton button, MonoBehaviour widget)
    {
        if (button != null && button.targetScript == null)
            button.targetScript = widget;
    }

    public void SetRange(float start, float min, float max)
    {
        minValue = min;
        maxValue = max;
        SetValue(start);
    }

    public void SetValue(float v)
    {
        v = Mathf.Clamp(v, minValue, maxValue);
        value = (float)Math.Round((double)v, decimals);
        if (valueText != null)
            valueText.SetText(string.Format(BuildFormat(decimals), value));
    }

    public static string BuildFormat(int digits)
    {
        var format = new StringBuilder(FormatOpening);
        if (digits > 0)
            format.Append(FormatPoint);
        for (int i = 0; i < digits; ++i)
            format.Append(FormatDigit);
        format.Append(FormatClosing);
        return format.ToString();
    }

    public void Increment()
    {
        SetValue(value + 1f / Mathf.Pow(10f, decimals));
        Notify();
    }

    public void Decrement()
    {
        SetValue(value - 1f / Mathf.Pow(10f, decimals));
        Notify();
    }

    private void Notify()
    {
        if (changeTarget != null)
            changeTarget.Invoke(changeMethod, 0f);
    }

    public float GetValue()
    {
        return value;
    }
}

// Steps through a list of texts with a left and a right arrow.
public class OptionSelector : UIWidget
{
    public UIPushButton leftArrow, rightArrow;
    public SpriteRoot middle;
    public SpriteText valueText;
    public List<string> options = new List<string>();
    public MonoBehaviour changeTarget;
    public string changeMethod;
    public int optionIndex = -1;

    public override void ApplyState(int s)
    {
        bool on = s == 0 || s == 2 || s == 4;
        if (leftArrow != null)
            leftArrow.gameObject.active = on;
        if (rightArrow != null)
            rightArrow.gameObject.active = on;
        if (middle != null)
            middle.gameObject.active = on;
        if (valueText != null)
            valueText.gameObject.active = on;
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
        return new Vector2(middle.width + leftArrow.width + Mathf.Abs(rightArrow.width), middle.height);
    }

    public void Setup(MonoBehaviour target, string method, float width, List<string> choices)
    {
        changeTarget = target;
        changeMethod = method;
        float inner = width - leftArrow.width - Mathf.Abs(rightArrow.width);
        middle.SetSize(inner, middle.height);
        UIUtils.SetLocalX(leftArrow.gameObject, -inner / 2f);
        UIUtils.SetLocalX(rightArrow.gameObject, inner / 2f);
        StepperWidget.TargetButton(leftArrow, this);
        StepperWidget.TargetButton(rightArrow, this);
        options = choices ?? new List<string>();
        if (options.Count > 0)
            SetIndex(0);
    }

    public void SetOptions(List<string> choices)
    {
        if (choices == null || choices.Count == 0)
            return;
        options = choices;
        SetIndex(0);
    }

    // The full modulo: a single wrap left indices such as 2n + 1 out of range.
    public void SetIndex(int i)
    {
        int count = options != null ? options.Count : 0;
        if (count == 0)
            return;
        optionIndex = ((i % count) + count) % count;
        Notify();
        if (valueText != null)
            valueText.SetText(options[optionIndex]);
        UpdateArrows();
    }

    public void UpdateArrows()
    {
        int count = options.Count;
        if (leftArrow != null)
            leftArrow.SetButtonState(optionIndex == 0 || optionIndex == -1 ? ButtonState.Disabled : ButtonState.Normal);
        if (rightArrow != null)
            rightArrow.SetButtonState(optionIndex + 1 == count || optionIndex == -1 ? ButtonState.Disabled
                                                                                    : ButtonState.Normal);
    }

    // An arrow notifies twice: once from the index change and once more here.
    public void Previous()
    {
        SetIndex(optionIndex - 1);
        Notify();
    }

    public void Next()
    {
        SetIndex(optionIndex + 1);
        Notify();
    }

    public void SetArrowsEnabled(bool left, bool right)
    {
        leftArrow.SetButtonState(left ? ButtonState.Normal : ButtonState.Disabled);
        rightArrow.SetButtonState(right ? ButtonState.Normal : ButtonState.Disabled);
    }

    private void Notify()
    {
        if (changeTarget != null)
            changeTarget.Invoke(changeMethod, 0f);
    }

    public int GetIndex()
    {
        return optionIndex;
    }

    public int GetLastIndex()
    {
        return options.Count - 1;
    }
}

// Frames a toolkit text field to the screen's width.
public class TextEntryWidget : UIWidget
{
    public const float FieldHeight = 0.32f;

    public SpriteRoot leftCap, middle, rightCap;
    public UITextField textField;
    public SpriteText fieldDisplay;

    public override void ApplyState(int s)
    {
        if (s == 0 || s == 1 || s == 2)
            gameObject.SetActiveRecursively(true);
        else if (s == 3)
            gameObject.SetActiveRecursively(false);
    }

    public override void UpdateWidget()
    {
    }

    public override void OnEnable()
    {
    }

    public override Vector2 GetSize()
    {
        return new Vector2(textField.width, textField.height);
    }

    public UITextField Setup(string text, float margin, bool secure, MonoBehaviour target, string method)
    {
        textField = (UITextField)GetComponentInChildren(typeof(UITextField));
        fieldDisplay = (SpriteText)GetComponentInChildren(typeof(SpriteText));
        if (secure)
            textField.password = true;
        textField.Text = text;
        float w = UIScale.GetUnitsPerScreenWidth();
        float c = w - 2f * margin - 2f * leftCap.width;
        textField.SetSize(c, FieldHeight);
        textField.transform.position -= new Vector3(textField.width / 2f, -0.03f, 0f);
        Layout(margin);
        textField.targetScript = target;
        textField.targetMethod = method;
        return textField;
    }

    public void Layout(float margin)
    {
        float w = UIScale.GetUnitsPerScreenWidth();
        float a = w - 2f * margin;
        float b = a - leftCap.width - rightCap.width;
        float c = (b + leftCap.width) / 2f;
        float z = leftCap.transform.localPosition.z;
        leftCap.transform.localPosition = new Vector3(-c, 0f, z);
        rightCap.transform.localPosition = new Vector3(c, 0f, z);
        middle.SetSize(b, FieldHeight);
        if (fieldDisplay != null)
            fieldDisplay.wrapWidth = (float)(int)(w - 4f * margin);
    }
}
