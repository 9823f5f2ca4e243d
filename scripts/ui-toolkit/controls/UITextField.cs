using VantleEngine;

// The toolkit's text entry control; until it is built, only what the game's text entry widget sets: the
// text, the masked (secure) entry, the size and the method invoked on commit.
public class UITextField : UIControlBase
{
    public StateAnimSource[] stateAnims = new StateAnimSource[0];
    public TransitionList[] stateTransitions = new TransitionList[0];
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    public bool password;

    public override StateAnimSource[] AnimSources
    {
        get { return stateAnims; }
        set { stateAnims = value; }
    }

    public override TransitionList[] StateTransitions
    {
        get { return stateTransitions; }
        set { stateTransitions = value; }
    }
}
