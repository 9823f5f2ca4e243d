using VantleEngine;

public delegate void ListItemHandler(ListItem item);

// The base of every row the game's lists hold: its selection event, its four flags and the rule that turns
// the release of a pressed row into one selection, asked of the input lock.
public abstract class ListItem : MonoBehaviour
{
    public event ListItemHandler Selected;
    public bool selected;
    public bool disabled;
    public bool pressed;
    public bool fireWithoutPress;

    public virtual void OnAdded()
    {
        UpdateContent();
    }

    public abstract void Release();

    public virtual void Hide()
    {
        gameObject.SetActiveRecursively(false);
    }

    public virtual void Detach()
    {
        Selected = null;
        ReleasePress();
    }

    public virtual void ResetState()
    {
        selected = false;
        disabled = false;
        ReleasePress();
    }

    public virtual void ReleasePress()
    {
        ReleasePressClaim();
    }

    public virtual void Show()
    {
        gameObject.SetActiveRecursively(true);
        disabled = false;
        selected = false;
    }

    public virtual void SetState(int state)
    {
        switch (state)
        {
        case 0:
            disabled = false;
            Show();
            break;
        case 1:
            disabled = false;
            break;
        case 2:
            disabled = true;
            break;
        case 3:
            Hide();
            break;
        }
    }

    public virtual void UpdateContent()
    {
    }

    public virtual void Refresh()
    {
        UpdateContent();
    }

    public virtual void ClearFlags()
    {
        selected = false;
        disabled = false;
    }

    public virtual void SetSelected(bool value)
    {
        selected = value;
    }

    public abstract void SetEmphasis(float value);

    public virtual bool IsReady()
    {
        return true;
    }

    // A row that stops being active while pressed lets go of the claim, so the other rows stay usable.
    public virtual void OnDisable()
    {
        ReleasePress();
    }

    public bool IsSelected()
    {
        return selected;
    }

    public void ReleasePressClaim()
    {
        if (!pressed)
            return;
        InputLock.claimed = false;
        pressed = false;
    }

    public void FireSelected()
    {
        // A tap whose down and up fell between two ticks was never seen pressed; it still clicks.
        if (pressed || fireWithoutPress)
        {
            InputLock.claimed = false;
            pressed = false;
        }
        bool allowed = InputLock.TryLock(name);
        if (allowed && !selected && !disabled && Selected != null)
            Selected(this);
    }
}
