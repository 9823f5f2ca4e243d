using System;

// The car's sounds, posted by name to whoever plays them (the audio events); nothing when none listens.
public static class CarAudio
{
    public const string PerfectRatingEvent = "Play_GearChange_Perfect";
    public const string GoodRatingEvent = "Play_GearChange_Good";
    public const string BadRatingEvent = "Play_GearChange_Bad";

    // (event name, action code)
    public static Action<string, int> PostEventAction;

    public static void Post(string eventName, int action)
    {
        Action<string, int> post = PostEventAction;
        if (post != null)
            post(eventName, action);
    }
}
