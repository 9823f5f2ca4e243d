using VantleEngine;

// Up to three buttons offering a choice: A the single action, B paying with the primary currency, C with the
// secondary one (or the only price button when one price is offered), with the prices, a message or caption,
// and a marker at one of two heights with one of its two frames shown.
public class PurchaseOptions : MonoBehaviour
{
    public const string FreeActionKey = "UI_PURCHASE_FREE";
    public const string ChoosePriceKey = "UI_PURCHASE_CHOOSE";
    public const float MarkerHighY = 0.44f;
    public const float MarkerLowY = 0.04f;
    // The low frame round a message alone: down to below the marker, with no room for the buttons.
    public const float MessageFrameHeight = 0.5f;

    public StyledButtonSpawner buttonA;
    public StyledButtonSpawner buttonB;
    public StyledButtonSpawner buttonC;
    public SpriteText primaryPriceText;
    public SpriteText secondaryPriceText;
    public SpriteText messageText;
    public SpriteText captionText;
    public Component marker;
    public SpriteText titleText;
    public NineSpriteFrame frameA;
    public NineSpriteFrame frameB;
    public bool markerEnabled;
    public float buttonsFrameHeight;

    private static string Shown(string text, bool literal)
    {
        return UIUtils.UpperCase(literal ? text : LocalisationManager.GetString(text));
    }

    private static void SetOn(Component part, bool on)
    {
        if (part != null)
            part.gameObject.active = on;
    }

    private static void SetText(SpriteText text, string value)
    {
        if (text != null)
            text.Text = value;
    }

    // The spawner's button, built on first use.
    public static ButtonWidget Control(StyledButtonSpawner button)
    {
        if (button == null)
            return null;
        if (button.GetWidget() == null)
            button.Build();
        return button.GetWidget() as ButtonWidget;
    }

    private static void SetState(StyledButtonSpawner button, int s)
    {
        ButtonWidget control = Control(button);
        if (control != null)
            control.SetState(s);
    }

    private static void SetLabel(StyledButtonSpawner button, string label, bool literal)
    {
        if (button != null)
            button.SetText(label, literal, true);
    }

    private static void SetTarget(StyledButtonSpawner button, MonoBehaviour target, string method)
    {
        ButtonWidget control = Control(button);
        if (control != null)
            control.SetAction(target, method);
    }

    public void ShowPrices(int primaryPrice, int secondaryPrice, string messageKey, MonoBehaviour target,
                           string primaryMethod, string secondaryMethod)
    {
        FitLowFrame(true);
        RefreshMarker();
        if (primaryPrice >= 1 && secondaryPrice >= 1)
        {
            SetOn(messageText, true);
            SetOn(captionText, true);
            SetText(messageText, Shown(messageKey, false));
        }
        else
        {
            SetOn(messageText, false);
            SetOn(captionText, true);
            SetText(captionText, Shown(messageKey, false));
        }
        if (primaryPrice < 1 && secondaryPrice < 1)
        {
            PlaceMarker(false);
            SetTarget(buttonC, target, primaryMethod);
            ConfigureC(FreeActionKey, 0, false);
            SetOn(primaryPriceText, false);
            SetOn(secondaryPriceText, false);
        }
        else if (primaryPrice < 1)
        {
            PlaceMarker(false);
            ConfigureC("", 0, true);
            SetTarget(buttonC, target, secondaryMethod);
            if (primaryPriceText != null)
                primaryPriceText.transform.localPosition = Vector3.zero;
            SetOn(primaryPriceText, false);
            SetOn(secondaryPriceText, true);
            SetText(secondaryPriceText, UIUtils.FormatOpenBrace(secondaryPrice));
        }
        else if (secondaryPrice < 1)
        {
            PlaceMarker(false);
            ConfigureC("", 0, true);
            SetTarget(buttonC, target, primaryMethod);
            if (primaryPriceText != null && secondaryPriceText != null)
                primaryPriceText.transform.localPosition = secondaryPriceText.transform.localPosition;
            SetOn(primaryPriceText, true);
            SetText(primaryPriceText, UIUtils.FormatCloseBrace(primaryPrice));
            SetOn(secondaryPriceText, false);
        }
        else
        {
            PlaceMarker(true);
            if (primaryPriceText != null)
                primaryPriceText.transform.localPosition = Vector3.zero;
            SetOn(primaryPriceText, true);
            SetOn(secondaryPriceText, true);
            SetText(primaryPriceText, UIUtils.FormatCloseBrace(primaryPrice));
            SetText(secondaryPriceText, UIUtils.FormatOpenBrace(secondaryPrice));
            SetTarget(buttonB, target, primaryMethod);
            SetTarget(buttonC, target, secondaryMethod);
            ConfigureBC("", 0, "", 0, true);
            SetText(captionText, Shown(ChoosePriceKey, false));
        }
    }

    public void ShowMessage(string text, bool literal)
    {
        FitLowFrame(false);
        PlaceMarker(false);
        RefreshMarker();
        SetOn(primaryPriceText, false);
        SetOn(secondaryPriceText, false);
        SetOn(messageText, false);
        SetOn(captionText, true);
        SetText(captionText, Shown(text, literal));
        SetState(buttonA, 3);
        SetState(buttonB, 3);
        SetState(buttonC, 3);
    }

    public void ShowMessageWithButton(string text, bool textLiteral, string label, bool labelLiteral, int state,
                                      MonoBehaviour target, string method)
    {
        ShowMessage(text, textLiteral);
        FitLowFrame(true);
        ConfigureA(label, state, labelLiteral);
        SetTarget(buttonA, target, method);
    }

    public void ShowTwoMessagesWithButton(string text1, bool literal1, string text2, bool literal2, string label,
                                          bool labelLiteral, int state, MonoBehaviour target, string method)
    {
        PlaceMarker(true);
        RefreshMarker();
        SetOn(primaryPriceText, false);
        SetOn(secondaryPriceText, false);
        SetOn(messageText, true);
        SetOn(captionText, true);
        SetText(messageText, Shown(text1, literal1));
        SetText(captionText, Shown(text2, literal2));
        ConfigureA(label, state, labelLiteral);
        SetTarget(buttonA, target, method);
    }

    // The low frame's height: the prefab's, to hold a button, or the message's alone.
    public void FitLowFrame(bool buttons)
    {
        if (frameB == null)
            return;
        if (buttonsFrameHeight <= 0f)
            buttonsFrameHeight = frameB.height;
        float h = buttons ? buttonsFrameHeight : Mathf.Min(MessageFrameHeight, buttonsFrameHeight);
        if (frameB.height == h)
            return;
        frameB.height = h;
        frameB.Layout(0);
    }

    public void PlaceMarker(bool high)
    {
        if (marker != null)
            UIUtils.SetLocalY(marker.gameObject, high ? MarkerHighY : MarkerLowY);
        NineSpriteFrame shown = high ? frameA : frameB, hidden = high ? frameB : frameA;
        if (shown != null)
            shown.Show();
        if (hidden != null)
            hidden.Hide();
    }

    public void RefreshMarker()
    {
        if (marker != null)
            marker.gameObject.SetActiveRecursively(markerEnabled);
    }

    public void SetMarkerEnabled(bool enabled)
    {
        markerEnabled = enabled;
        RefreshMarker();
    }

    public void Show(bool v)
    {
        gameObject.SetActiveRecursively(v);
        if (marker != null)
            marker.gameObject.SetActiveRecursively(v && markerEnabled);
    }

    public void SetCaption(string text, bool literal)
    {
        SetText(titleText, Shown(text, literal));
    }

    public void SetTargetA(MonoBehaviour target, string method)
    {
        SetTarget(buttonA, target, method);
    }

    public void SetTargetC(MonoBehaviour target, string method)
    {
        SetTarget(buttonC, target, method);
    }

    public void SetPurchaseTargets(MonoBehaviour target, string secondaryMethod, string primaryMethod)
    {
        SetTarget(buttonB, target, primaryMethod);
        SetTarget(buttonC, target, secondaryMethod);
    }

    public void ConfigureA(string label, int state, bool literal)
    {
        SetState(buttonA, state);
        SetState(buttonB, 3);
        SetState(buttonC, 3);
        SetLabel(buttonA, label, literal);
    }

    public void ConfigureC(string label, int state, bool literal)
    {
        SetState(buttonC, state);
        SetState(buttonA, 3);
        SetState(buttonB, 3);
        SetLabel(buttonC, label, literal);
    }

    public void ConfigureBC(string labelC, int stateC, string labelB, int stateB, bool literal)
    {
        SetState(buttonA, 3);
        SetState(buttonC, stateC);
        SetState(buttonB, stateB);
        SetLabel(buttonC, labelC, literal);
        SetLabel(buttonB, labelB, literal);
    }

    public void SetAllStates(int s)
    {
        TrySetState(buttonC, s);
        TrySetState(buttonB, s);
        TrySetState(buttonA, s);
    }

    // Hidden buttons stay hidden, and a pressed or selected one is not put back to normal.
    public static bool WouldChange(int current, int s)
    {
        return current != 3 && current != s && !((current == 1 || current == 4) && s == 0);
    }

    public void TrySetState(StyledButtonSpawner button, int s)
    {
        ButtonWidget control = Control(button);
        if (control != null && WouldChange(control.GetState(), s))
            control.SetState(s);
    }
}
