using VantleEngine;

// A page of the car select screen not made yet: it holds the page's place in the pager until the page is
// needed.
public class CarPagePlaceholder : ListItem
{
    public int page;

    public override void Release()
    {
    }

    public override void SetEmphasis(float value)
    {
    }
}
