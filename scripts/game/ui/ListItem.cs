using VantleEngine;

public delegate void ListItemHandler(ListItem item);

// A row of the game's lists; until the lists are built, only what the screens and the navigator call.
public class ListItem : MonoBehaviour
{
    public bool disabled;
    public bool selected;
    public event ListItemHandler Selected;

    public virtual void Show()
    {
        gameObject.SetActiveRecursively(true);
        disabled = false;
        selected = false;
    }

    public void FireSelected()
    {
        if (Selected != null)
            Selected(this);
    }
}
