using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// Spawns copies of a particle prefab at the tracked path's samples near its object and removes the far ones,
// tinting them by whether the object is inside the path's inner radius.
public class SplineParticleTrail : MonoBehaviour
{
    private const int kColours = 5;

    public GameObject Prefab;
    public Color[] NearColours = new Color[kColours];
    public Color[] FarColours = new Color[kColours];
    public AnimationCurve ColourCurve = AnimationCurve.EaseInOut(0f, 0f, 1000f, 1f);
    [System.NonSerialized] public Dictionary<BakedSpline.Point, Transform> Spawned =
        new Dictionary<BakedSpline.Point, Transform>();
    [System.NonSerialized] public Color[] CurrentColours = new Color[kColours];
    public float SpawnRadius = 20f;
    public float ScaleFactor = 1.2f;
    public float BlendRate = 0.5f;
    public int PointsPerFrame = 90;
    [System.NonSerialized] public float Blend;

    private SplineTracker m_Tracker;

    public void Start()
    {
        m_Tracker = GetComponent<SplineTracker>();
        UpdateColours();
        StartCoroutine("Sweep");
    }

    public void UpdateColours()
    {
        float k = ColourCurve.Evaluate(Blend * 1000f);
        for (int i = 0; i < kColours; i++)
            CurrentColours[i] = Color.Lerp(FarColours[i], NearColours[i], k);
    }

    public void ApplyColours(Transform copy, Color[] colours)
    {
        if (copy.childCount == 0)
            return;
        ParticleAnimator animator = copy.GetChild(0).GetComponent<ParticleAnimator>();
        if (animator != null)
            animator.colorAnimation = colours;
    }

    public void ApplyColoursToAll()
    {
        foreach (Transform copy in Spawned.Values)
            if (copy != null)
                ApplyColours(copy, CurrentColours);
    }

    // Visits the path's samples without end, at most PointsPerFrame + 1 of them per frame.
    public IEnumerator Sweep()
    {
        SplineTracker tracker = m_Tracker != null ? m_Tracker : GetComponent<SplineTracker>();
        if (tracker == null || tracker.Baked == null || tracker.Baked.Points.Count == 0)
            yield break;
        List<BakedSpline.Point> pts = tracker.Baked.Points;
        BakedSpline.Point prev = pts[pts.Count - 1];
        int count = 0;
        float r2 = SpawnRadius * SpawnRadius;
        while (true)
        {
            foreach (BakedSpline.Point cur in pts)
            {
                if ((cur.Position - transform.position).sqrMagnitude < r2)
                {
                    if (!Spawned.ContainsKey(cur) && Prefab != null)
                    {
                        GameObject copy = (GameObject)Instantiate(Prefab, cur.Position,
                                                                  Quaternion.LookRotation(prev.Position - cur.Position));
                        copy.transform.localScale = new Vector3(cur.InnerRadius, cur.InnerRadius, cur.InnerRadius) * ScaleFactor;
                        Spawned[cur] = copy.transform;
                        ApplyColours(copy.transform, CurrentColours);
                    }
                }
                else
                {
                    Transform existing;
                    if (Spawned.TryGetValue(cur, out existing))
                    {
                        if (existing != null)
                            Destroy(existing.gameObject);
                        Spawned.Remove(cur);
                    }
                }
                prev = cur;
                count += 1;
                if (count > PointsPerFrame)
                {
                    yield return null;
                    count = 0;
                }
            }
        }
    }

    public void Update()
    {
        if (m_Tracker == null)
            return;
        BakedSpline.Point p;
        m_Tracker.GetPoint(out p);
        float d = (transform.position - p.Position).magnitude;
        float before = Blend;
        Blend += d < p.InnerRadius ? BlendRate * Time.deltaTime : -BlendRate * Time.deltaTime;
        Blend = Mathf.Clamp01(Blend);
        if (Blend != before)
        {
            UpdateColours();
            ApplyColoursToAll();
        }
    }
}
