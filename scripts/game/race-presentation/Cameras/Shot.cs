using System.Collections.Generic;
using VantleEngine;

// One camera shot: its elements, applied in list order to one camera record every frame.
public class Shot : MonoBehaviour
{
    public static string ShotTag = "CameraShot";
    private const string kWrongTag = "Shot: this object does not carry the shot tag: ";

    public List<ShotElement> Elements = new List<ShotElement>();
    [System.NonSerialized] public CameraState State = new CameraState();

    public void Start()
    {
        CheckTag();
    }

    public void Begin()
    {
        State.Position = Vector3.zero;
        State.Rotation = Quaternion.identity;
        State.FieldOfView = 60f;
        for (int i = 0; i < Elements.Count; i++)
            Elements[i].Begin();
    }

    // Applies every element; true while the shot still runs (a NaN remaining time counts as running).
    public bool Tick(out CameraState state)
    {
        int count = Elements.Count;
        for (int i = 0; i < count; i++)
            Elements[i].Apply(ref State);
        state = State;
        float remaining = GetTimeRemaining();
        return !(remaining <= 0f);
    }

    public float GetTimeRemaining()
    {
        float remaining = float.PositiveInfinity;
        for (int i = 0; i < Elements.Count; i++)
            remaining = Mathf.Min(remaining, Elements[i].GetTimeRemaining(State));
        return remaining;
    }

    public void CheckTag()
    {
        if (gameObject.tag != ShotTag)
            Debug.LogError(kWrongTag + name);
    }

    // Keeps the list in line with the object's elements while shots are edited, one change per call, without
    // disturbing the authored order.
    public void RefreshElements()
    {
        gameObject.tag = ShotTag;
        ShotElement[] components = gameObject.GetComponents<ShotElement>();
        if (Elements.Count < components.Length)
        {
            foreach (ShotElement component in components)
                if (!Elements.Contains(component))
                {
                    Elements.Add(component);
                    return;
                }
        }
        else if (Elements.Count > components.Length)
        {
            List<ShotElement> present = new List<ShotElement>(components);
            for (int i = 0; i < Elements.Count; i++)
                if (!present.Contains(Elements[i]))
                {
                    Elements.RemoveAt(i);
                    return;
                }
        }
    }
}
