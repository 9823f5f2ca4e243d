// The snapshot of the opponent's car that its behaviours read, refreshed before every decision.
public struct AIBehaviourInputData
{
    public float EngineRpm;
    public float WheelSpin;
    public float LaunchWheelSpin;
    public float MaxRpm;
    public int Gear;
    public float PeakPowerRpm;
    public float LaunchRpm;
    public float SpeedMph;
    public float GearShiftSpeedMph;
    public float GearTopSpeedMph;
}

// One stage of the opponent's driving: it writes the whole input record each step and names the stage that
// follows.
public interface IAIBehaviour
{
    void Enter();
    IAIBehaviour Update(ref DriverInputs inputs);
    IAIBehaviour Next();
}
