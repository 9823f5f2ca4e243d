using VantleEngine;

// Racing: flat out through the gears, the throttle lifted on each up-shift, nitrous from the driver's
// speed on.
public class AIRacingBehaviour : IAIBehaviour
{
    public readonly AIPlayer Player;

    public AIRacingBehaviour(AIPlayer player)
    {
        Player = player;
    }

    public void Enter()
    {
    }

    public IAIBehaviour Update(ref DriverInputs inputs)
    {
        inputs.Reset();
        if (ShouldShiftUp())
        {
            inputs.shiftUp = true;
            return this;
        }
        AIBehaviourInputData data = Player.InputData;
        if (data.Gear > 0)
            inputs.throttle = 1f;
        if (data.SpeedMph >= Player.NitrousSpeedMph)
            inputs.nitrous = true;
        return this;
    }

    // Strictly above the peak-power rpm less the driver's offset, kept below the limiter.
    public bool ShouldShiftUp()
    {
        AIBehaviourInputData data = Player.InputData;
        float shiftRpm = ShiftRpm(data, Player.DriverData);
        return shiftRpm < data.EngineRpm;
    }

    public static float ShiftRpm(AIBehaviourInputData data, AIDriverData driver)
    {
        return Mathf.Clamp(data.PeakPowerRpm - driver.RpmOffset, 0f, data.MaxRpm - 30f);
    }

    public IAIBehaviour Next()
    {
        return Player.Stopped;
    }
}
