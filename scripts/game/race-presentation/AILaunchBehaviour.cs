// From the go until the launch is over: flat out, then racing once the tyres have gripped or the car is
// past the driver's share of the gear's top speed.
public class AILaunchBehaviour : IAIBehaviour
{
    public readonly AIPlayer Player;

    public AILaunchBehaviour(AIPlayer player)
    {
        Player = player;
    }

    public void Enter()
    {
    }

    public IAIBehaviour Update(ref DriverInputs inputs)
    {
        inputs.Reset();
        inputs.throttle = 1f;
        CarPhysics car = Player.Car;
        if (car.TimingRecorder.Elapsed <= 0.2f)
            return this;
        AIBehaviourInputData data = Player.InputData;
        if (data.LaunchWheelSpin == 0f)
            return Player.Racing;
        if (data.GearTopSpeedMph * (Player.DriverData.SpeedPercent / 100f) < data.SpeedMph)
            return Player.Racing;
        return this;
    }

    public IAIBehaviour Next()
    {
        return Player.Racing;
    }
}
