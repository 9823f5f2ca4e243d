using System;
using VantleEngine;

// The label text of the 2D and 3D controls: made on demand with the UI manager's default font, set, cloned,
// and the state labels and edit-time changes applied.
public static class ControlLabel
{
    private const string kNoManagerWarning = "The control has no UIManager to take a font from; its text is not shown.";
    private const string kNoFontWarning = "The UIManager has no default font; the control's text is not shown.";

    // Shows value in the control's label, made first (by make) when there is none; the text becomes what
    // the label makes of it. False when there is no label to show it in.
    public static bool Show(ref string text, ref SpriteText label, string value, Func<bool> make)
    {
        text = value;
        if (label == null && !make())
            return false;
        label.SetText(text ?? "");
        text = label.Text;
        return true;
    }

    // A child text under the control with the manager's default font, for a non-empty text; it is in the
    // slot from the moment it exists, kept across levels as persistent says, and configure (when given)
    // runs on it before it starts. False, with a warning for a missing manager or font, when none is made.
    public static bool Make(Component control, string text, float depth, int anchor, int alignment,
                            bool persistent, ref SpriteText slot, Action<SpriteText> configure)
    {
        if (string.IsNullOrEmpty(text))
            return false;
        if (!UIManager.Exists())
        {
            Debug.LogWarning(kNoManagerWarning);
            return false;
        }
        UIManager manager = UIManager.instance;
        if (manager.defaultFont == null)
        {
            Debug.LogWarning(kNoFontWarning);
            return false;
        }
        GameObject child = new GameObject(UIPackage.TextObjectName);
        child.layer = control.gameObject.layer;
        child.transform.parent = control.transform;
        child.transform.localPosition = Vector3.zero;
        child.transform.localRotation = Quaternion.identity;
        // The text draws into a mesh of its own, which needs a filter to hold it.
        child.AddComponent(typeof(MeshFilter));
        MeshRenderer drawer = (MeshRenderer)child.AddComponent(typeof(MeshRenderer));
        drawer.sharedMaterial = manager.defaultFontMaterial;
        slot = (SpriteText)child.AddComponent(typeof(SpriteText));
        SpriteText label = slot;
        label.SetFont(manager.defaultFont, manager.defaultFontMaterial);
        label.depthOffset = depth;
        label.persistent = persistent;
        label.ParentControl = control as IUIControlSetup;
        label.SetAnchor((SpriteText.AnchorPoint)anchor);
        label.SetAlignment((SpriteText.LineAlignment)alignment);
        label.matchScreenPixels = true;
        if (configure != null)
            configure(label);
        label.Start();
        return true;
    }

    // Shows the label of a state unless it keeps the current text (or is empty where no label exists).
    public static void ApplyStateLabel(IUIControlSetup control, SpriteText label, int index)
    {
        string text = control.StateLabelAt(index);
        if (text == UIPackage.KeepText)
            return;
        if (text == "" && label == null)
            return;
        control.Text = text;
    }

    // A clone of the source's text object under the parent, placed as the source's is.
    public static SpriteText Clone(SpriteText source, Transform parent)
    {
        GameObject clone = (GameObject)VantleEngine.Object.Instantiate(source.gameObject);
        clone.transform.parent = parent;
        clone.transform.localPosition = source.transform.localPosition;
        clone.transform.localScale = source.transform.localScale;
        clone.transform.localRotation = source.transform.localRotation;
        return clone.GetComponent(typeof(SpriteText)) as SpriteText;
    }

    // An edit-time change of the text or text depth applied: a changed text is set again, a changed depth
    // moves the label. False when neither changed from the recorded ones.
    public static bool ApplyEdits(IUIControlSetup control, string text, float depth, SpriteText label,
                                  string recordedText, float recordedDepth)
    {
        if (text != recordedText)
        {
            control.Text = text;
            return true;
        }
        if (depth != recordedDepth)
        {
            if (label != null)
                label.depthOffset = depth;
            return true;
        }
        return false;
    }
}
