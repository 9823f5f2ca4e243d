// The entry pack panel (screen 24); until it is built only its screen ID, which the guided prompts react to.
public class EntryPackPanel : MenuScreen
{
    public override ScreenID GetID()
    {
        return ScreenID.Screen24;
    }
}
