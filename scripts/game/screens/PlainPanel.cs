// A panel that only shows its prefab (screen 6).
public class PlainPanel : MenuPanel
{
    public override ScreenID GetID()
    {
        return ScreenID.Screen06;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this);
    }
}
