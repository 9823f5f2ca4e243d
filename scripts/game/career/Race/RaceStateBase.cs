// One state of the race: it registers itself with its machine when made; every step does nothing unless
// the state overrides it.
public class RaceStateBase
{
    public readonly RaceStateMachine Machine;
    public readonly RaceStateEnum Id;

    public RaceStateBase(RaceStateMachine machine, RaceStateEnum id)
    {
        Machine = machine;
        Id = id;
        machine.RegisterState(this);
    }

    public virtual void FixedUpdate()
    {
    }

    public virtual void Update()
    {
    }

    public virtual void Exit()
    {
    }

    public virtual void Enter()
    {
    }
}
