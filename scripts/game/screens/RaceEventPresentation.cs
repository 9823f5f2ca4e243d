// The race-event presentation (screen 44); until it is built its news presentation shows nothing.
public class RaceEventPresentation : MenuPanel
{
    // Eases the moving and scrolling steps, and a message frame's unrolling tab.
    public VantleEngine.AnimationCurve curveB;

    public override ScreenID GetID()
    {
        return ScreenID.Screen44;
    }

    // The presentation of the current news record.
    public void BuildNews()
    {
    }
}
