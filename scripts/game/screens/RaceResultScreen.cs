// The race result screen (screen 40); until it is built only its screen ID, which the guided prompts react to.
public class RaceResultScreen : MenuScreen
{
    public override ScreenID GetID()
    {
        return ScreenID.Screen40;
    }
}
