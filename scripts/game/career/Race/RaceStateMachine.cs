using System.Collections.Generic;

// Holds the race's states by key; exactly one is current, and a change runs the old state's Exit before
// the new state's Enter.
public class RaceStateMachine
{
    public RaceController Owner;
    public Dictionary<RaceStateEnum, RaceStateBase> States;
    private RaceStateBase currentState;

    // Compares the keys as numbers: the default comparer of an enumeration boxes the keys it compares.
    private sealed class KeyComparer : IEqualityComparer<RaceStateEnum>
    {
        public bool Equals(RaceStateEnum a, RaceStateEnum b) { return a == b; }
        public int GetHashCode(RaceStateEnum key) { return (int)key; }
    }

    private static readonly KeyComparer Keys = new KeyComparer();

    public RaceStateBase CurrentState
    {
        get { return currentState; }
        set { currentState = value; }
    }

    // The current state's key; 0 before Init.
    public int CurrentStateId
    {
        get { return currentState != null ? (int)currentState.Id : 0; }
    }

    // Makes the five states and enters the intro without an Exit.
    public void Init(RaceController owner)
    {
        Owner = owner;
        States = new Dictionary<RaceStateEnum, RaceStateBase>(Keys);
        RaceStateBase intro = new RaceStateIntro(this);
        new RaceStateLineUp(this);
        new RaceStateRacing(this);
        new RaceStateFinish(this);
        new RaceStateLeave(this);
        currentState = intro;
        intro.Enter();
    }

    // A key registered twice is refused by the dictionary.
    public void RegisterState(RaceStateBase state)
    {
        if (States == null)
            States = new Dictionary<RaceStateEnum, RaceStateBase>(Keys);
        States.Add(state.Id, state);
    }

    // An unregistered key fails the lookup.
    public RaceStateBase GetState(RaceStateEnum id)
    {
        return States[id];
    }

    public void ChangeState(RaceStateEnum id)
    {
        RaceStateBase next = GetState(id);
        if (next == currentState)
            return;
        if (currentState != null)
            currentState.Exit();
        currentState = next;
        next.Enter();
    }

    public void Update()
    {
        currentState.Update();
    }

    public void FixedUpdate()
    {
        currentState.FixedUpdate();
    }

    public bool IsLineUp()
    {
        return CurrentStateId == (int)RaceStateEnum.LineUp;
    }

    public bool IsAwaitingLaunch()
    {
        RaceStateLineUp lineUp = currentState as RaceStateLineUp;
        return IsLineUp() && lineUp != null && !lineUp.LaunchSeen;
    }
}
