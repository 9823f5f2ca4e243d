using Sonority;
using VantleEngine;

// A race car's sounds: each frame the car's state becomes parameters of its engine, wind, gear-change,
// tyre and nitrous events; the player's car also plays the trackside pass-bys.
public class CarEngineAudio : MonoBehaviour
{
    public string EngineEvent = "car_engine_default";
    public Object UnusedObject;
    public AnimationCurve WindCurve;
    public AnimationCurve OpponentRpmCurve;
    public AnimationCurve PlayerRpmCurve;
    [System.NonSerialized] public GameObject CarObject;
    [System.NonSerialized] public CarPhysics Car;
    [System.NonSerialized] public AudioEventManager Events;
    [System.NonSerialized] public int LastGear;
    [System.NonSerialized] public bool LastNitrous;
    [System.NonSerialized] public bool Running;
    [System.NonSerialized] public float TopSpeedMph = 125f;
    [System.NonSerialized] public bool IsPlayer = true;
    [System.NonSerialized] public bool QuietWind;

    // The values posted every frame go through posts of their own, which allocate nothing.
    private readonly RepeatedPost rpmPost = new RepeatedPost(CarSoundNames.RpmParameter);
    private readonly RepeatedPost volumePost = new RepeatedPost(EventAction.SetVolume);
    private readonly RepeatedPost pitchPost = new RepeatedPost(EventAction.SetPitch);
    private readonly RepeatedPost windPitchPost = new RepeatedPost(EventAction.SetPitch);
    private readonly RepeatedPost windVolumePost = new RepeatedPost(EventAction.SetVolume);
    private readonly RepeatedPost tyreSpinPost = new RepeatedPost(CarSoundNames.TyreSpinParameter);
    private readonly RepeatedPost tyreSpeedPost = new RepeatedPost(CarSoundNames.TyreSpeedParameter);
    private readonly RepeatedPost gearPost = new RepeatedPost(EventAction.Play);
    // So are the cues of the race: the tyres' volume, the nitrous shot's start and stop, the shift ratings.
    private readonly RepeatedPost tyreVolumePost = new RepeatedPost(EventAction.SetVolume);
    private readonly RepeatedPost nitrousPlayPost = new RepeatedPost(EventAction.Play);
    private readonly RepeatedPost nitrousStopPost = new RepeatedPost(EventAction.Stop);
    private static RepeatedPost ratingPost;

    public static PassBySounds PassBy;
    public static int TyreState;

    // The car's rating sounds are posted through the audio events.
    public static void BindRatingSounds()
    {
        CarAudio.PostEventAction = PostRatingSound;
        if (ratingPost == null)
            ratingPost = new RepeatedPost(EventAction.Play);
    }

    private static void PostRatingSound(string name, int action)
    {
        AudioEventManager events = AudioEventManager.Instance;
        if (events == null)
            return;
        if ((EventAction)action == EventAction.Play && ratingPost != null)
            ratingPost.PostEvent(name, null);
        else
            events.PostEventAction(name, (EventAction)action, null, null);
    }

    public void Init(bool isPlayer)
    {
        BindRatingSounds();
        Events = AudioEventManager.Instance;
        IsPlayer = isPlayer;
        Transform parent = transform.parent;
        CarObject = parent != null ? parent.gameObject : null;
        Car = CarObject != null ? CarObject.GetComponent<CarPhysics>() : null;
        if (Car == null)
            gameObject.SetActiveRecursively(false);
        if (isPlayer)
        {
            PassBy = new PassBySounds();
            PassBy.Setup();
        }
        TyreState = 0;
        QuietWind = EngineEvent == CarSoundNames.QuietWindEngine;
    }

    private void Post(string name, EventAction action, object parameter)
    {
        if (Events != null)
            Events.PostEventAction(name, action, parameter, gameObject);
    }

    private void PostRepeated(RepeatedPost post, string name, float value)
    {
        if (Events != null)
            post.PostEvent(name, value, gameObject);
    }

    public void StartSounds()
    {
        StopSounds();
        Post(EngineEvent, EventAction.Play, null);
        Post(EngineEvent, EventAction.SetVolume, 0f);
        Post(CarSoundNames.TyreEvent, EventAction.Play, null);
        Post(CarSoundNames.TyreEvent, EventAction.SetVolume, 0f);
        Post(CarSoundNames.NitrousEvent, EventAction.Stop, null);
        if (IsPlayer)
        {
            Post(CarSoundNames.WindEvent, EventAction.Play, null);
            Post(CarSoundNames.WindEvent, EventAction.SetVolume, 0f);
            if (PassBy != null)
                PassBy.Setup();
        }
        TyreState = 0;
        Running = true;
    }

    public void StopSounds()
    {
        Running = false;
        Post(EngineEvent, EventAction.Stop, null);
        Post(CarSoundNames.TyreEvent, EventAction.Stop, null);
        if (IsPlayer)
            Post(CarSoundNames.WindEvent, EventAction.Stop, null);
        Post(CarSoundNames.GearChangeEvent, EventAction.Stop, null);
        Post(CarSoundNames.NitrousEvent, EventAction.Stop, null);
    }

    public static void SetNormalTimeSound(float value)
    {
        foreach (string name in CarSoundNames.TimeComponents)
            AudioComponentManager.TriggerNamedOnKind1(name, value);
    }

    public static void SetSlowTimeSound(float value)
    {
        foreach (string name in CarSoundNames.TimeComponents)
            AudioComponentManager.TriggerNamedOnKind6(name, value);
    }

    public static void EnterSlowTimeSound()
    {
        for (int i = 0; i < CarSoundNames.TimeComponents.Length; i++)
            if (i != 1)
                AudioComponentManager.TriggerNamedOnKind6(CarSoundNames.TimeComponents[i], 0.3f);
    }

    public void Update()
    {
        if (!Running || Car == null)
            return;
        float mph = Car.Speed * 2.236f;
        float normalisedSpeed = mph / TopSpeedMph;
        Engine engine = Car.Engine;
        AnimationCurve rpmCurve = IsPlayer ? PlayerRpmCurve : OpponentRpmCurve;
        float r = Mathf.Clamp(Evaluate(rpmCurve, engine.NormalisedRpm(engine.DisplayedRpm)), 0f, 0.99f);
        PostRepeated(rpmPost, EngineEvent, r);
        Camera main = Camera.main;
        if (PassBy != null && main != null)
            PassBy.Update(main.transform.position.z, mph);
        float e = Car.GearBox.ShiftProgress;
        float volume = 0.7f + 0.3f * e;
        PostRepeated(volumePost, EngineEvent, IsPlayer ? volume : volume * 0.8f);
        if (IsPlayer)
            UpdateWind(normalisedSpeed, e, main);
        PostRepeated(pitchPost, EngineEvent, 1f + Car.SmoothedAcceleration * 0.15f);
        if (IsPlayer)
        {
            UpdateGearCue();
            UpdateTyres(normalisedSpeed);
        }
        UpdateNitrousCue();
    }

    private void UpdateWind(float normalisedSpeed, float e, Camera main)
    {
        float w = normalisedSpeed * e * 0.15f;
        float pitch = Evaluate(WindCurve, normalisedSpeed);
        if (main != null && CarObject != null)
            w *= WindDistanceFactor(Vector3.Distance(main.transform.position, CarObject.transform.position));
        if (QuietWind)
            w *= 0.2f;
        PostRepeated(windPitchPost, CarSoundNames.WindEvent, pitch);
        PostRepeated(windVolumePost, CarSoundNames.WindEvent, w);
    }

    // A curve without keys passes its input through.
    private static float Evaluate(AnimationCurve curve, float x)
    {
        return curve != null && curve.length > 0 ? curve.Evaluate(x) : x;
    }

    // Full within 5 m of the camera, silent beyond 9 m.
    public static float WindDistanceFactor(float distance)
    {
        return Mathf.Clamp01(1f - (distance - 5f) / 4f);
    }

    private void UpdateGearCue()
    {
        int gear = Car.GearBox.Gear;
        if (gear == LastGear)
            return;
        PostRepeated(gearPost, CarSoundNames.GearChangeEvent, 0f);
        LastGear = gear;
    }

    // The squeal plays once per run: on when the tyres first spin, ended for good once they grip again.
    private void UpdateTyres(float normalisedSpeed)
    {
        if (TyreState >= 2)
            return;
        float ratio = Car.Wheels.Excess;
        PostRepeated(tyreSpinPost, CarSoundNames.TyreEvent, ratio);
        PostRepeated(tyreSpeedPost, CarSoundNames.TyreEvent, normalisedSpeed);
        if (TyreState > 0 && ratio < 0.1f)
        {
            PostRepeated(tyreSpinPost, CarSoundNames.TyreEvent, 0f);
            PostRepeated(tyreVolumePost, CarSoundNames.TyreEvent, 0f);
            TyreState = 2;
        }
        else if (TyreState == 0 && ratio > 0.1f)
        {
            PostRepeated(tyreVolumePost, CarSoundNames.TyreEvent, 1f);
            TyreState = 1;
        }
    }

    // A nitrous shot fired during the line-up stops the cue instead of playing it.
    private void UpdateNitrousCue()
    {
        bool nitrous = Car.NitrousActive;
        if (nitrous == LastNitrous)
            return;
        RaceController controller = RaceController.Instance;
        if (nitrous && controller != null && !controller.IsLineUp())
            PostRepeated(nitrousPlayPost, CarSoundNames.NitrousEvent, 0f);
        else
            PostRepeated(nitrousStopPost, CarSoundNames.NitrousEvent, 0f);
        LastNitrous = nitrous;
    }
}
