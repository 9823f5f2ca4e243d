// A page of entry rows: a strip of buttons, one per entry, each bound to its entry at set-up and unbound when
// the row is released (the save restore screen's pages).
public class EntryListItem : WidgetStripListItem
{
}
