using System;

// The five race states; what each does on its steps comes with the race's later stages, so for now they
// only hold their place in the machine, start the first race's shift tutorial and tell that a race finished.
public class RaceStateIntro : RaceStateBase
{
    public RaceStateIntro(RaceStateMachine machine) : base(machine, RaceStateEnum.Intro)
    {
    }

    public override void Enter()
    {
        FirstRaceShiftTutorial tutorial = FirstRaceShiftTutorial.instance;
        if (tutorial != null)
            tutorial.TryStart();
    }
}

public class RaceStateLineUp : RaceStateBase
{
    // Set once the player has given the launch input in this line-up.
    public bool LaunchSeen;

    public RaceStateLineUp(RaceStateMachine machine) : base(machine, RaceStateEnum.LineUp)
    {
    }
}

public class RaceStateRacing : RaceStateBase
{
    public RaceStateRacing(RaceStateMachine machine) : base(machine, RaceStateEnum.Racing)
    {
    }
}

public class RaceStateFinish : RaceStateBase
{
    // Raised each time a race enters its finish.
    public static event Action RaceFinished;

    public RaceStateFinish(RaceStateMachine machine) : base(machine, RaceStateEnum.Finish)
    {
    }

    public override void Enter()
    {
        Action finished = RaceFinished;
        if (finished != null)
            finished();
    }
}

public class RaceStateLeave : RaceStateBase
{
    public RaceStateLeave(RaceStateMachine machine) : base(machine, RaceStateEnum.Leave)
    {
    }
}
