// The panel under the race (screen 38): the menu pushes it when it leaves for a race, and the race's
// restart and leave pop back to it.
public class TransitionPanel : MenuPanel
{
    public override ScreenID GetID()
    {
        return ScreenID.Screen38;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this);
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
    }
}
