using System.Collections.Generic;
using VantleEngine;

// A stretch row showing one of its entries: the entry at the row's value, on its label. Clicks come from its
// button whether or not the row saw the press.
public class ChoiceListItem : StretchListItem
{
    public SpriteText label;
    public List<string> entries = new List<string>();
    public int value = -1;

    // The offset and the float are the caller's; the row keeps only the entries and the value.
    public void Setup(List<string> choices, int chosen, int offset, float x)
    {
        entries = choices ?? new List<string>();
        value = chosen;
        fireWithoutPress = true;
        Layout(width, false, false);
        if (label != null)
            label.SetText(GetChosenText());
    }

    public int GetValue()
    {
        return value;
    }

    // The entry at the value; empty when the value is outside the entries.
    public string GetChosenText()
    {
        return value >= 0 && value < entries.Count && entries[value] != null ? entries[value] : "";
    }
}
