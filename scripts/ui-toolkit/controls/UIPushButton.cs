using System;
using VantleEngine;

// The toolkit's push button (a shell: its states, sounds and script target come with the controls).
public class UIPushButton : UIControlBase
{
    public enum ButtonState
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
    }

    [NonSerialized] public ButtonState buttonState;
    public StateAnimSource[] stateAnims = new StateAnimSource[0];
    [NonSerialized] public TransitionList[] transitions = new TransitionList[0];

    public override StateAnimSource[] AnimSources
    {
        get { return stateAnims; }
        set { stateAnims = value; }
    }

    public override TransitionList[] StateTransitions
    {
        get { return transitions; }
        set { transitions = value; }
    }

    public virtual void SetButtonState(ButtonState state)
    {
        buttonState = state;
    }
}
