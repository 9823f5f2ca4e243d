// The developer menu's row: a strip of buttons, one per menu entry, each bound to its entry at set-up and
// unbound when the row is released.
public class CompactEntryListItem : WidgetStripListItem
{
}
