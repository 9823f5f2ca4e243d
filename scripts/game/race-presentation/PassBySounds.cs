using System.Collections.Generic;
using Sonority;
using VantleEngine;

// A whoosh each time the camera passes one of the trackside objects, the six whooshes taken in turn.
public class PassBySounds
{
    public static List<float> Positions = new List<float>();
    public static string[] Events = (string[])CarSoundNames.PassByEvents.Clone();
    public static List<float> Played = new List<float>();
    public static int NextIndex;
    public static int EventIndex;

    public GameObject Target;
    public readonly HashSet<string> Names = new HashSet<string>(CarSoundNames.TracksideNames);
    public readonly List<SoundComponent> Components = new List<SoundComponent>();
    private readonly RepeatedPost playPost = new RepeatedPost(EventAction.Play);
    private readonly RepeatedPost volumePost = new RepeatedPost(EventAction.SetVolume);
    private readonly RepeatedPost pitchPost = new RepeatedPost(EventAction.SetPitch);

    public void Setup()
    {
        Components.Clear();
        Played.Clear();
        foreach (string name in Events)
        {
            if (AudioComponentManager.FindInstance())
                Components.Add(AudioComponentManager.GetInstance().GetComponentByName(CarSoundNames.PassByComponentPrefix + name));
            Played.Add(0f);
        }
        Positions.Clear();
        Target = GameObject.Find(CarSoundNames.TracksideRoot);
        if (Target != null)
        {
            List<float> found = new List<float>();
            foreach (Transform t in Target.GetComponentsInChildren<Transform>(true))
            {
                Vector3 p = t.position;
                if (p.x >= 4f && Names.Contains(t.gameObject.name))
                    found.Add(p.z);
            }
            found.Sort();
            foreach (float z in found)
                if (Positions.Count == 0 || z >= Positions[Positions.Count - 1] + 10f)
                    Positions.Add(z);
        }
        NextIndex = 0;
    }

    public static void ShuffleStart()
    {
        EventIndex = RaceRandom.IntRange(0, Events.Length);
        NextIndex = 0;
    }

    // At most one pass-by per frame: the next position once the camera is beyond it.
    public void Update(float cameraZ, float speedMph)
    {
        if (Target == null || NextIndex >= Positions.Count || !(Positions[NextIndex] < cameraZ))
            return;
        AudioEventManager events = AudioEventManager.Instance;
        float vol = Mathf.Min(1f, speedMph / 200f);
        string name = Events[EventIndex];
        if (events != null)
        {
            playPost.PostEvent(name, null);
            volumePost.PostEvent(name, vol, null);
            pitchPost.PostEvent(name, 1f + (vol - 0.5f) * 0.8f, null);
        }
        Played[EventIndex] = Positions[NextIndex];
        EventIndex = (EventIndex + 1) % Events.Length;
        NextIndex += 1;
    }
}
