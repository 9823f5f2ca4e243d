// The fixed texts of the controls that authored content looks up: state, transition and layer-state names.
public static class ControlLiterals
{
    // The push-button family's own state animations, in state order.
    public static readonly string[] ButtonStateNames = { "Normal", "Over", "Active", "Disabled" };

    // Looked up on a button's layer sprites, in state order.
    public static readonly string[] ButtonLayerStateNames = { "Normal", "Over", "Active", "Disabled" };

    // Transition names by the state they come from.
    public const string FromNormal = "From Normal";
    public const string FromOver = "From Over";
    public const string FromActive = "From Active";
    public const string FromDisabled = "From Disabled";

    public const string MissingLayerStart = "A layer sprite of button \"";
    public const string MissingLayerEnd = "\" is missing; it is skipped.";

    // The multi-state button's default states (the second the disabled look) and their transitions.
    public static readonly string[] ToggleStateNames = { "Off", "Disabled" };
    public const string IntoFirstState = "Into Off";
    public const string IntoDisabledState = "Into Disabled";

    // The progress bar's two states, the layer states looked up and its empty bar's name suffix.
    public static readonly string[] BarStateNames = { "Filled", "Empty" };
    public const string FilledLayerState = "Filled";
    public const string EmptyLayerState = "Empty";
    public const string EmptyBarSuffix = " - Empty Bar";
    public const string NoBatcherStart = "Progress bar \"";
    public const string NoBatcherEnd = "\" is managed but has no batcher for its empty bar.";

    // The radio button's states True, False, Disabled and its five layer columns.
    public static readonly string[] RadioStateNames = { "On", "Off", "Disabled" };
    public static readonly string[] RadioLayerStateNames = { "On", "Off", "Disabled", "Over", "Active" };
    public const string FromOn = "From On";
    public const string FromOff = "From Off";

    // The slider's five looks (filled bar, empty bar, knob normal, hovered, pressed) and its children.
    public static readonly string[] SliderStateNames = { "Filled", "Empty", "Knob Normal", "Knob Over", "Knob Active" };
    public const string KnobSuffix = " - Knob";
    public const string SliderEmptySuffix = " - Empty Bar";
    public const string NoBatcherPart = "\" is managed but has no batcher for its ";

    // The text field's two looks (its own, the caret's), the caret transition and the caret's name suffix.
    public const string FieldStateName = "Field";
    public const string CaretStateName = "Caret";
    public const string CaretTransition = "Caret Flash";
    public const string CaretSuffix = " - Caret";
    public const string DefaultMask = "*";
    // Set and cleared at start so that the control base makes the field's label.
    public const string LabelSeed = "Text";
    public const string NoCaretBatcherStart = "Text field \"";
    public const string NoCaretBatcherEnd = "\" is managed but has no batcher for its caret.";

    public const string LoadMethod = "StartLoading";
    public const string LinkMethod = "OpenLink";
}

// The states of the push-button family.
public enum ButtonState
{
    Normal = 0,
    Hover = 1,
    Pressed = 2,
    Disabled = 3,
}

// The transitions of the push-button family and the one chosen for a change.
public static class ButtonTransitions
{
    public static TransitionList[] Defaults()
    {
        return new[] {
            List(ControlLiterals.FromOver, ControlLiterals.FromActive, ControlLiterals.FromDisabled),
            List(ControlLiterals.FromNormal, ControlLiterals.FromActive),
            List(ControlLiterals.FromNormal, ControlLiterals.FromOver),
            List(ControlLiterals.FromNormal, ControlLiterals.FromOver, ControlLiterals.FromActive),
        };
    }

    private static TransitionList List(params string[] names)
    {
        var list = new YQTransition[names.Length];
        for (int i = 0; i < names.Length; ++i)
            list[i] = new YQTransition(names[i]);
        return new TransitionList(list);
    }

    public static StateAnimSource[] DefaultAnims()
    {
        var anims = new StateAnimSource[ControlLiterals.ButtonStateNames.Length];
        for (int i = 0; i < anims.Length; ++i)
            anims[i] = new StateAnimSource(ControlLiterals.ButtonStateNames[i]);
        return anims;
    }

    public static string[] DefaultTexts()
    {
        return new[] { UIPackage.KeepText, UIPackage.KeepText, UIPackage.KeepText, UIPackage.KeepText };
    }

    public static int IndexFor(int next, int old)
    {
        switch (next)
        {
        case 0:
            return old == 1 ? 0 : old == 2 ? 1 : old == 3 ? 2 : 0;
        case 1:
            return old == 0 ? 0 : old == 2 ? 1 : 0;
        case 2:
            return old == 0 ? 0 : old == 1 ? 1 : 0;
        case 3:
            return old == 0 ? 0 : old == 1 ? 1 : old == 2 ? 2 : 0;
        default:
            return 0;
        }
    }

    // The transition for a change, or null when the state's list has none at that index.
    public static YQTransition Pick(TransitionList[] lists, int next, int old)
    {
        int index = IndexFor(next, old);
        if (lists == null || next < 0 || next >= lists.Length || lists[next] == null || lists[next].list == null ||
            index >= lists[next].list.Length)
            return null;
        return lists[next].list[index];
    }

    public static bool HasElements(YQTransition t)
    {
        return t != null && t.elements != null && t.elements.Length > 0;
    }

    // The transition for a change when it has elements to play, else null.
    public static YQTransition PickPlayable(TransitionList[] lists, int next, int old)
    {
        YQTransition t = Pick(lists, next, old);
        return HasElements(t) ? t : null;
    }

    // Whether a change waits for the press transition: asked to, and one of the pressed state's first two
    // transitions running.
    public static bool WaitsForPress(bool waitForPressTransition, YQTransition current, TransitionList[] lists)
    {
        return waitForPressTransition && current != null && current.IsRunning() && lists.Length > 2 &&
               lists[2].list.Length > 1 && (current == lists[2].list[0] || current == lists[2].list[1]);
    }

    // Ends the running transition at once, the change it finishes not waiting for the press transition.
    public static void EndRunning(ref bool waitForPressTransition, YQTransition current)
    {
        bool wait = waitForPressTransition;
        waitForPressTransition = false;
        if (current != null && current.IsRunning())
            current.End();
        waitForPressTransition = wait;
    }
}
