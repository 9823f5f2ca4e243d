using System.Collections.Generic;
using VantleEngine;

// The rev counter: at set-up it builds its ticks, numbers and red band for the car's rev limit, each group
// merged into one mesh; every frame it turns the needle to the engine speed the HUD writes.
public class Tachometer : MonoBehaviour
{
    public const string TickGroupName = "Ticks";
    public const string NumberGroupName = "Numbers";
    public const string BandGroupName = "Red Band";

    public GameObject needle;
    public GameObject majorTickPrefab;
    public GameObject minorTickPrefab;
    public GameObject numberPrefab;
    public GameObject bandQuadPrefab;
    public Material numberMaterial;
    public Material tickMaterial;
    public Material bandMaterial;
    public float sweepAngle;
    public float startAngle;
    public float needleRadius;
    public float tickRadius;
    public float numberRadius;
    public float bandOuterRadius;
    public float tickLayerY;
    public float numberLayerY;
    public float bandLayerY;
    public float revLimit;
    public float bandExtent;
    public float engineSpeed;
    public int ticksPerThousand;
    public float bandDensity;
    public float bandWidthNear;
    public float bandWidthFar;
    public float degreesPerRev;
    public float scaleTop;
    public float needleBaseY;
    public float scaleThousands;
    public int numberCount;

    [System.NonSerialized] private bool needleBaseKnown;

    public void Setup()
    {
        HideTemplate(majorTickPrefab);
        HideTemplate(minorTickPrefab);
        HideTemplate(numberPrefab);
        HideTemplate(bandQuadPrefab);
        engineSpeed = 0f;
        // The needle's own resting height, read before the first set-up moves it.
        if (!needleBaseKnown)
        {
            needleBaseY = needle != null ? needle.transform.localPosition.y : 0f;
            needleBaseKnown = true;
        }
        ComputeScale();
        BuildScale();
        BuildRedBand();
    }

    // Pieces kept under the dial only to be copied are not drawn themselves.
    private void HideTemplate(GameObject prefab)
    {
        if (prefab != null && prefab.transform.IsChildOf(transform))
            prefab.active = false;
    }

    public void ComputeScale()
    {
        scaleTop = revLimit + bandExtent;
        numberCount = (int)System.Math.Floor(revLimit / 1000f);
        degreesPerRev = sweepAngle / scaleTop;
        scaleThousands = scaleTop / 1000f;
    }

    public void Update()
    {
        UpdateNeedle();
    }

    public static Vector3 PolarPoint(float angle, float radius, float depth)
    {
        float radians = angle * 0.0174533f;
        return new Vector3(Mathf.Sin(radians) * radius, Mathf.Cos(radians) * radius, depth);
    }

    public static Vector3 DialPoint(float angle, float radius)
    {
        return PolarPoint(angle, radius, 0f);
    }

    // Number of ticks: one per step of the scale, both ends included.
    public int TickCount()
    {
        return (int)(scaleThousands * ticksPerThousand) + 1;
    }

    // Angle between ticks: the sweep over the n - 1 gaps, so the last tick sits at the scale top.
    public float TickStep(int ticks)
    {
        return ticks > 1 ? sweepAngle / (ticks - 1) : 0f;
    }

    // Angle of tick j; ticks on a multiple of ticksPerThousand carry the numbers 0, 1, ... up to numberCount.
    public float TickAngle(int j)
    {
        return startAngle + j * TickStep(TickCount());
    }

    public float NeedleAngle(float rpm)
    {
        return rpm * degreesPerRev + startAngle;
    }

    // A group built by an earlier set-up gives way to the new one.
    private GameObject Group(string name, float y, float z)
    {
        Transform old = transform.Find(name);
        if (old != null)
            Object.Destroy(old.gameObject);
        GameObject group = new GameObject(name);
        group.layer = gameObject.layer;
        group.transform.parent = transform;
        group.transform.localPosition = new Vector3(0f, y, z);
        group.transform.localRotation = Quaternion.identity;
        group.transform.localScale = Vector3.one;
        return group;
    }

    private static GameObject Place(GameObject prefab, Transform parent, Vector3 position)
    {
        if (prefab == null)
            return null;
        GameObject piece = Object.Instantiate(prefab) as GameObject;
        if (piece == null)
            return null;
        piece.active = true;
        piece.transform.parent = parent;
        piece.transform.localPosition = position;
        piece.transform.localRotation = Quaternion.identity;
        piece.transform.localScale = Vector3.one;
        return piece;
    }

    public void BuildScale()
    {
        int n = TickCount();
        List<GameObject> ticks = new List<GameObject>(n);
        List<GameObject> numbers = new List<GameObject>(n);
        GameObject tickGroup = Group(TickGroupName, tickLayerY, 0.2f);
        GameObject numberGroup = Group(NumberGroupName, numberLayerY, 0.2f);
        float angle = startAngle;
        float step = TickStep(n);
        int numberIndex = 0;
        int perThousand = ticksPerThousand > 0 ? ticksPerThousand : 1;
        for (int j = 0; j < n; ++j)
        {
            GameObject tick;
            if (j % perThousand != 0)
                tick = Place(minorTickPrefab, tickGroup.transform, DialPoint(angle, tickRadius));
            else
            {
                if (numberIndex <= numberCount)
                {
                    GameObject number = Place(numberPrefab, numberGroup.transform, DialPoint(angle, numberRadius));
                    if (number != null)
                    {
                        SpriteText label = number.GetComponent(typeof(SpriteText)) as SpriteText;
                        if (label != null)
                            label.SetText(numberIndex.ToString());
                        numbers.Add(number);
                    }
                    numberIndex++;
                }
                tick = Place(majorTickPrefab, tickGroup.transform, DialPoint(angle, tickRadius));
            }
            if (tick != null)
            {
                tick.transform.localRotation = Quaternion.Euler(0f, 0f, 180f - angle);
                ticks.Add(tick);
            }
            angle += step;
        }
        ChildMeshMerger.Combine(ticks.ToArray(), tickMaterial, ChildMeshMerger.UILayerName, tickGroup.transform);
        ChildMeshMerger.Combine(numbers.ToArray(), numberMaterial, ChildMeshMerger.UILayerName, numberGroup.transform);
    }

    public void BuildRedBand()
    {
        int n = (int)(scaleThousands * ticksPerThousand * bandDensity);
        int first = (int)((revLimit - bandExtent) / 1000f * ticksPerThousand * bandDensity) - 1;
        int second = (int)(revLimit / 1000f * ticksPerThousand * bandDensity) - 1;
        GameObject bandGroup = Group(BandGroupName, bandLayerY, 0.25f);
        float angle = startAngle;
        float step = n > 0 ? sweepAngle / n : 0f;
        List<GameObject> quads = new List<GameObject>(n > 0 ? n : 0);
        for (int i = 0; i < n; ++i)
        {
            if (i >= first)
            {
                float width = i >= second ? bandWidthFar : bandWidthNear;
                GameObject quad = Place(bandQuadPrefab, bandGroup.transform, Vector3.zero);
                MeshFilter filter = quad != null ? quad.GetComponent(typeof(MeshFilter)) as MeshFilter : null;
                if (filter != null && filter.sharedMesh != null)
                {
                    Mesh source = filter.sharedMesh;
                    Mesh mesh = new Mesh();
                    mesh.vertices = new Vector3[] {
                        DialPoint(angle, bandOuterRadius), DialPoint(angle, bandOuterRadius - width),
                        DialPoint(angle + step, bandOuterRadius), DialPoint(angle + step, bandOuterRadius - width)
                    };
                    mesh.uv = source.uv;
                    mesh.triangles = source.triangles;
                    mesh.RecalculateBounds();
                    filter.sharedMesh = mesh;
                }
                if (quad != null)
                    quads.Add(quad);
            }
            angle += step;
        }
        ChildMeshMerger.Combine(quads.ToArray(), bandMaterial, ChildMeshMerger.UILayerName, bandGroup.transform);
    }

    public void UpdateNeedle()
    {
        if (needle == null)
            return;
        float angle = NeedleAngle(engineSpeed);
        Vector3 position = PolarPoint(angle, needleRadius, 0.2f);
        position.y -= needleBaseY;
        Transform t = needle.transform;
        t.localPosition = position;
        t.localRotation = Quaternion.Euler(0f, 0f, 360f - angle);
    }
}
