using System;
using System.Collections.Generic;
using VantleEngine;

// Camera flashes in the grandstands: small flash objects popped at random places on the inner faces of the
// grandstand boxes, fifty to a hundred a second. A flash that is still showing (active) holds its place in
// the queue until it has gone out; each goes out after FlashSeconds.
public class GrandstandFlashes : MonoBehaviour
{
    public const float FlashSeconds = 0.1f;

    public List<Vector3> Centres = new List<Vector3>();
    public List<Vector3> Sizes = new List<Vector3>();
    public List<GameObject> Flashes = new List<GameObject>();
    [NonSerialized] public List<Bounds> Boxes = new List<Bounds>();
    [NonSerialized] public Queue<GameObject> Pool = new Queue<GameObject>();
    // The flashes showing and the seconds each has left.
    [NonSerialized] public Dictionary<GameObject, float> Lit = new Dictionary<GameObject, float>();
    public float Timer;
    // The lit flashes of one put-out pass, kept between frames.
    [NonSerialized] private readonly List<GameObject> passing = new List<GameObject>();

    public static GrandstandFlashes Instance;

    [NonSerialized] public IRandomSource Random = EngineRandomSource.Instance;

    public void Awake()
    {
        Instance = this;
        Boxes.Clear();
        int boxes = Math.Min(Centres.Count, Sizes.Count);
        for (int i = 0; i < boxes; ++i)
            Boxes.Add(new Bounds(Centres[i], Sizes[i]));
        Pool.Clear();
        foreach (GameObject flash in Flashes)
            if (flash != null)
                Pool.Enqueue(flash);
    }

    // The stands come on dark: a flash shows only once it is placed.
    public void Show()
    {
        gameObject.SetActiveRecursively(true);
        foreach (GameObject flash in Pool)
            if (flash != null)
                flash.SetActiveRecursively(false);
        Lit.Clear();
    }

    public void Hide()
    {
        gameObject.SetActiveRecursively(false);
        Lit.Clear();
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        PutOut(delta);
        Timer -= delta;
        while (Timer < 0f)
        {
            Timer += Random.Range(0.01f, 0.02f);
            PlaceFlash();
        }
    }

    private void PutOut(float delta)
    {
        if (Lit.Count == 0)
            return;
        passing.Clear();
        foreach (GameObject key in Lit.Keys)
            passing.Add(key);
        foreach (GameObject flash in passing)
        {
            float left = Lit[flash] - delta;
            if (left > 0f && flash != null)
            {
                Lit[flash] = left;
                continue;
            }
            Lit.Remove(flash);
            if (flash != null)
                flash.SetActiveRecursively(false);
        }
        passing.Clear();
    }

    // One attempt: the flash at the head of the queue goes to a random box unless it is still showing.
    // Answers whether a flash was placed.
    public bool PlaceFlash()
    {
        if (Pool.Count == 0 || Boxes.Count == 0)
            return false;
        GameObject flash = Pool.Peek();
        if (flash == null)
        {
            Pool.Dequeue();
            return false;
        }
        if (flash.active)
            return false;
        Pool.Dequeue();
        Bounds box = Boxes[Random.Range(0, Boxes.Count)];
        Vector3 min = box.min, max = box.max;
        float x = Math.Max(min.x, max.x);
        float y = Random.Range(box.center.y, max.y);
        float z = Random.Range(min.z, max.z);
        flash.transform.position = new Vector3(x, y, z);
        flash.SetActiveRecursively(true);
        Lit[flash] = FlashSeconds;
        Pool.Enqueue(flash);
        return true;
    }
}
