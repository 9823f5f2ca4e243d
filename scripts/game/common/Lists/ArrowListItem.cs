using VantleEngine;

// The list row with two edge arrows; until the rows are built, only what the lists call.
public abstract class ArrowListItem : ListItem
{
    public virtual void SetArrowsEnabled(bool enabled)
    {
    }
}
