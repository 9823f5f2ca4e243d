using VantleEngine;

// A screen without a transition of its own: always settled; its flags tell the other UI pieces what to
// show while it is current.
public abstract class MenuPanel : UIComponent
{
    public int transitionState;
    public bool showCarStats;
    public bool backdropFlagA;
    public bool backdropFlagB;
    public bool bannerFlag;
    public Rect viewRect = new Rect(0f, 0f, 1f, 1f);

    public override void DestroySpawned()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.SetDimmer(false);
        base.DestroySpawned();
    }

    public override void Release()
    {
    }

    public virtual bool IsSettled()
    {
        return true;
    }

    public virtual void BeginClose()
    {
    }

    public virtual void BeginOpen()
    {
    }
}
