using System;
using VantleEngine;

// A button drawn from three sprites (left end, stretched middle, right end) with an icon and a label, all in
// one tint by the widget state: grey 0.7 while pressed, 0.4 when disabled, white otherwise. It follows the
// pressed state of the toolkit control over it; the control calls OnClick by name.
public class TintedButton : MonoBehaviour
{
    public static readonly Color PressedTint = new Color(0.7f, 0.7f, 0.7f, 1f);
    public static readonly Color DisabledTint = new Color(0.4f, 0.4f, 0.4f, 1f);

    public StyledButtonSpawner button;
    public SpriteRoot leftEnd;
    public SpriteRoot middle;
    public SpriteRoot rightEnd;
    public SpriteRoot icon;
    public SpriteText label;
    [NonSerialized] public Action clickCallback;
    public int state;

    public static Color TintFor(int s)
    {
        return s == 1 ? PressedTint : s == 2 ? DisabledTint : Color.white;
    }

    public void SetState(int s)
    {
        state = s;
        Color c = TintFor(s);
        if (icon != null)
            icon.SetColor(c);
        if (label != null)
            label.SetColor(c);
        if (leftEnd != null)
            leftEnd.SetColor(c);
        if (middle != null)
            middle.SetColor(c);
        if (rightEnd != null)
            rightEnd.SetColor(c);
    }

    public int GetState()
    {
        return state;
    }

    public UIPushButton GetControl()
    {
        return button != null ? button.GetControl() : null;
    }

    public void Update()
    {
        UIPushButton control = GetControl();
        if (control == null)
            return;
        bool held = control.buttonState == ButtonState.Pressed;
        if (state == 0 && held)
            SetState(1);
        else if (state == 1 && !held)
            SetState(0);
    }

    public void OnClick()
    {
        if (clickCallback != null)
            clickCallback();
    }

    public Vector2 GetSize()
    {
        return new Vector2(middle.width + rightEnd.width + leftEnd.width, middle.height);
    }

    public void FitControl()
    {
        UIPushButton control = GetControl();
        if (control == null)
            return;
        control.SetSize(middle.width + rightEnd.width + leftEnd.width, middle.height);
        control.transform.position = middle.transform.position;
        Vector3 p = control.transform.localPosition;
        control.transform.localPosition = new Vector3(p.x + (rightEnd.width - leftEnd.width) / 2f, p.y, p.z);
    }
}

// Marker components: two serialised fields each and no behaviour. A LazyPrefab instance carrying a
// MarkerBehaviourA keeps the local position its prefab gave it.
public class MarkerBehaviourA : MonoBehaviour
{
    public string key;
    public int value;
}

public class MarkerBehaviourB : MonoBehaviour
{
    public string key;
    public int value;
}
