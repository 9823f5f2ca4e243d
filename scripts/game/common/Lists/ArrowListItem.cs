using VantleEngine;

// A list row with an arrow at each edge, shown by the row's own flags while its list lets it page.
public abstract class ArrowListItem : ListItem
{
    public GameObject leftArrow;
    public GameObject rightArrow;
    public bool showLeftArrow = true;
    public bool showRightArrow = true;

    public virtual void SetArrowsEnabled(bool enabled)
    {
        if (leftArrow != null)
            leftArrow.SetActiveRecursively(enabled && showLeftArrow);
        if (rightArrow != null)
            rightArrow.SetActiveRecursively(enabled && showRightArrow);
    }
}
