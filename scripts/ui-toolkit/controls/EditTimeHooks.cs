using System;
using VantleEngine;

// The editing tool's side of the script-target hook: it lets the author pick a script and one of its methods,
// may rewrite the method's name and answers the script.
public interface IScriptTargetPicker
{
    MonoBehaviour PickScriptTarget(MonoBehaviour current, ref string method);
}

// The edit-time hooks of the controls: the script target picked through an editing tool, and the multi-state
// buttons' state panels (a state added before the disabled last one, one deleted, one renamed).
public static class EditTimeHooks
{
    public const int StatePanelResult = 14;
    public const int NamePanelResult = 28;

    public const string NewStatePrefix = "State ";
    public const string AddText = "+";
    public const string AddInspectorText = "Add State";
    public const string DeleteText = "-";
    public const string DeleteInspectorText = "Delete State";
    public const string PanelStyle = "button";
    public const string NameLabel = "State Name:";

    // An object that is no picker leaves the target as it is.
    public static MonoBehaviour PickTarget(object tool, MonoBehaviour current, ref string method)
    {
        IScriptTargetPicker picker = tool as IScriptTargetPicker;
        return picker != null ? picker.PickScriptTarget(current, ref method) : current;
    }

    public static T[] Inserted<T>(T[] items, int at, T item)
    {
        items = items ?? new T[0];
        at = Mathf.Clamp(at, 0, items.Length);
        T[] longer = new T[items.Length + 1];
        Array.Copy(items, longer, at);
        longer[at] = item;
        Array.Copy(items, at, longer, at + 1, items.Length - at);
        return longer;
    }

    public static T[] Removed<T>(T[] items, int at)
    {
        if (items == null || at < 0 || at >= items.Length)
            return items;
        T[] shorter = new T[items.Length - 1];
        Array.Copy(items, shorter, at);
        Array.Copy(items, at + 1, shorter, at, items.Length - at - 1);
        return shorter;
    }

    // A state before the disabled last one: its definition, one transition and a keep marker for its text.
    public static void AddStateBeforeLast<T>(ref T[] states, ref TransitionList[] lists, ref string[] texts, T made)
    {
        int at = Math.Max((states != null ? states.Length : 0) - 1, 0);
        lists = Inserted(lists, at, NewTransitions(lists));
        states = Inserted(states, at, made);
        texts = Inserted(texts, at, UIPackage.KeepText);
    }

    // The state's definition, transitions and text go; the default state wraps into the shorter list.
    public static void DeleteState<T>(ref T[] states, ref TransitionList[] lists, ref string[] texts,
                                      ref int defaultState, int selected)
    {
        if (states == null || !CanDelete(states.Length, selected))
            return;
        states = Removed(states, selected);
        lists = Removed(lists, selected);
        texts = Removed(texts, selected);
        defaultState %= states.Length;
    }

    // The name of a state added to a list of count states.
    public static string NewStateName(int count)
    {
        return NewStatePrefix + (count - 1);
    }

    // One transition named like the first state's.
    public static TransitionList NewTransitions(TransitionList[] lists)
    {
        string name = ControlLiterals.IntoFirstState;
        if (lists != null && lists.Length > 0 && lists[0] != null && lists[0].list != null && lists[0].list.Length > 0 &&
            lists[0].list[0] != null)
            name = lists[0].list[0].name;
        return new TransitionList(new[] { new YQTransition(name) });
    }

    // The last state is the disabled one and two states are the fewest.
    public static bool CanDelete(int count, int selected)
    {
        return count > 2 && selected >= 0 && selected < count - 1;
    }

    public static bool CanRename(int count, int selected)
    {
        return selected >= 0 && selected < count - 1;
    }

    // The add (and delete) row; says which button was pressed.
    public static void DrawStatePanel(int count, int selected, bool inspector, out bool add, out bool delete)
    {
        GUILayout.BeginHorizontal(GUILayout.MaxWidth(50f));
        add = GUILayout.Button(inspector ? AddInspectorText : AddText, PanelStyle);
        delete = false;
        if (count > 2 && selected != count - 1)
            delete = GUILayout.Button(inspector ? DeleteInspectorText : DeleteText, PanelStyle);
        if (!inspector)
            GUILayout.FlexibleSpace();
        GUILayout.EndHorizontal();
    }

    // The name row; the name as edited.
    public static string DrawNamePanel(string name)
    {
        GUILayout.BeginHorizontal();
        GUILayout.Space(20f);
        GUILayout.Label(NameLabel);
        string edited = GUILayout.TextField(name ?? "");
        GUILayout.EndHorizontal();
        return edited;
    }
}
