using VantleEngine;

// At the start line before the go: random throttle blips, then, from the launch input on, the rpm held in
// a band around the driver's target.
public class AIRevBehaviour : IAIBehaviour
{
    public readonly AIPlayer Player;
    public bool ThrottleOn;
    public float BlipTimer;
    public bool LaunchSeen;
    public float HoldDelay;
    public bool Holding;

    public AIRevBehaviour(AIPlayer player)
    {
        Player = player;
        RaceController controller = RaceController.Instance;
        if (controller != null && controller.EventBus != null)
            controller.EventBus.Subscribe(RaceEventBus.RaceLaunch, OnRaceLaunch);
    }

    public void Enter()
    {
        ThrottleOn = true;
        LaunchSeen = false;
        Holding = false;
        BlipTimer = 0f;
        HoldDelay = 0f;
    }

    public void OnRaceLaunch()
    {
        LaunchSeen = true;
        HoldDelay = 2.7f;
        ThrottleOn = false;
        BlipTimer = 0f;
    }

    public IAIBehaviour Update(ref DriverInputs inputs)
    {
        inputs.Reset();
        inputs.throttle = RevControl(Player.DriverData.TargetRpm);
        return this;
    }

    public float RevControl(float target)
    {
        float result = ThrottleOn ? 1f : 0f;
        float error = target - Player.InputData.EngineRpm;
        if (Player.SkipRevWait)
            Holding = true;
        if (LaunchSeen && !Holding)
        {
            if (HoldDelay > 0f)
                HoldDelay -= AIPlayer.FrameTime();
            else
                Holding = true;
        }
        if (Holding)
        {
            float band = Player.DriverData.RpmBand;
            if (error > band && !ThrottleOn)
            {
                ThrottleOn = true;
                return 1f;
            }
            if (error < -band && ThrottleOn)
            {
                ThrottleOn = false;
                return 0f;
            }
            return result;
        }
        if (BlipTimer > 0f)
            BlipTimer -= AIPlayer.FrameTime();
        else if (ThrottleOn)
        {
            ThrottleOn = false;
            BlipTimer = 0.3f + 0.8f * RaceRandom.FloatRange(0f, 1f);
        }
        else
        {
            ThrottleOn = true;
            BlipTimer = 0.1f + 0.4f * RaceRandom.FloatRange(0f, 1f);
        }
        return ThrottleOn ? 1f : 0f;
    }

    public IAIBehaviour Next()
    {
        return Player.Launching;
    }
}
