// After the finish: throttle closed and a down-shift asked on every step.
public class AIStopBehaviour : IAIBehaviour
{
    public void Enter()
    {
    }

    public IAIBehaviour Update(ref DriverInputs inputs)
    {
        inputs.Reset();
        inputs.shiftDown = true;
        return this;
    }

    public IAIBehaviour Next()
    {
        return this;
    }
}
