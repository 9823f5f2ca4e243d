using VantleEngine;

// Checkpoint and distance timing of one run.
public class RaceTimingRecorder
{
    public const float EighthMile = 201.1625f;
    public const float QuarterMile = 402.325f;
    public const float HalfMile = 804.65f;
    public const float Mile = 1609.3f;

    // Speeds (mph) whose reaching time is recorded, ascending.
    private static readonly float[] kCheckpointSpeeds = { 30f, 60f, 100f, 150f };
    // The checkpoint of 60 mph.
    public const int SixtyCheckpoint = 1;

    private readonly float[] checkpointSpeeds;
    private readonly float[] checkpointTimes;
    private CarPhysics car;
    private float elapsed;
    private bool running;
    private int nextCheckpoint;
    public float eighthMileTime;
    public float eighthMileSpeed;
    public float quarterMileTime;
    public float halfMileTime;
    public float mileTime;
    public float quarterMileSpeed;
    public float halfMileSpeed;
    public float mileSpeed;

    public RaceTimingRecorder()
    {
        checkpointSpeeds = (float[])kCheckpointSpeeds.Clone();
        checkpointTimes = new float[checkpointSpeeds.Length];
        Reset();
    }

    public float[] CheckpointSpeeds { get { return checkpointSpeeds; } }
    public float[] CheckpointTimes { get { return checkpointTimes; } }
    public float Elapsed { get { return elapsed; } }
    // The time the car reached 60 mph, -1 before.
    public float SixtyTime { get { return checkpointTimes[SixtyCheckpoint]; } }
    public bool Running { get { return running; } }
    public CarPhysics Car { set { car = value; } }

    public void Reset()
    {
        running = false;
        elapsed = 0f;
        nextCheckpoint = 0;
        eighthMileTime = quarterMileTime = halfMileTime = mileTime = -1f;
        for (int i = 0; i < checkpointTimes.Length; i++)
            checkpointTimes[i] = -1f;
    }

    public void Begin()
    {
        running = true;
        elapsed = 0f;
    }

    public void Update()
    {
        if (!running)
            return;
        float dt = car.DeltaTime;
        elapsed += dt;
        float speed = car.Speed;
        if (nextCheckpoint < checkpointSpeeds.Length && speed * 2.236f >= checkpointSpeeds[nextCheckpoint])
        {
            float acceleration = (speed - car.PreviousSpeed) / dt;
            float time;
            if (acceleration > 0f)
                time = elapsed - (speed - checkpointSpeeds[nextCheckpoint] * 0.4472271800041199f) / acceleration;
            else
                // Reached no later than this step's start (a step that passed two checkpoints, the second
                // timed mid-shift): its start is the time, never a division by no acceleration.
                time = elapsed - dt;
            checkpointTimes[nextCheckpoint] = time;
            nextCheckpoint += 1;
        }
        float distance = car.Distance;
        Cross(EighthMile, ref eighthMileTime, ref eighthMileSpeed, speed, distance);
        Cross(QuarterMile, ref quarterMileTime, ref quarterMileSpeed, speed, distance);
        Cross(HalfMile, ref halfMileTime, ref halfMileSpeed, speed, distance);
        Cross(Mile, ref mileTime, ref mileSpeed, speed, distance);
    }

    // Once the car is past the mark: the time it crossed it, timed back from the step's end, and its speed.
    private void Cross(float mark, ref float time, ref float speedMph, float speed, float distance)
    {
        if (time != -1f || !(distance > mark))
            return;
        time = elapsed - (distance - mark) / speed;
        speedMph = speed * 2.236f;
    }
}
