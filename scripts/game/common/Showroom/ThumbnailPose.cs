using System.Collections.Generic;
using VantleEngine;

// Poses a car in the thumbnail studio for one picture: on the studio's anchor, turned 30 degrees, the front
// wheels steered, on the studio's layer with its shader detail level; everything is put back when the pose
// is destroyed.
public class ThumbnailPose : MonoBehaviour
{
    public const float TurnDegrees = 30f;
    public const float SteerDegrees = 22f;

    public CarAppearance appearance;
    public Quaternion[] savedSteerRotations = new Quaternion[2];
    public GameObject hiddenChild;
    public Texture savedPlateTexture;
    public int savedLayer;
    public Vector3 savedPosition;
    public Quaternion savedRotation;
    public int savedShaderLod;
    public bool hiddenChildWasActive;
    public bool lodPartWasActive;

    private readonly List<Transform> steered = new List<Transform>();
    private readonly List<KeyValuePair<GameObject, int>> savedLayers = new List<KeyValuePair<GameObject, int>>();
    private bool posed;

    public void Setup(CarAppearance dressed)
    {
        appearance = dressed;
        ThumbnailCache cache = ThumbnailCache.Instance;
        Transform car = dressed.transform;
        savedPosition = car.position;
        savedRotation = car.rotation;
        if (cache != null && cache.anchor != null)
        {
            car.localPosition = cache.anchor.position;
            car.localRotation = cache.anchor.rotation;
        }
        savedShaderLod = dressed.shaderLOD;
        dressed.SetShaderLOD(ShaderLodLevels.LevelB);
        car.localRotation = Quaternion.identity;
        car.Rotate(0f, TurnDegrees, 0f, Space.Local);
        steered.Clear();
        for (int i = 0; i < dressed.steeringWheels.Count && i < savedSteerRotations.Length; i++)
        {
            Transform wheel = dressed.steeringWheels[i];
            if (wheel == null)
                continue;
            steered.Add(wheel);
            savedSteerRotations[steered.Count - 1] = wheel.localRotation;
            Vector3 angles = wheel.localEulerAngles;
            wheel.localEulerAngles = new Vector3(angles.x, SteerDegrees, angles.z);
        }
        Transform child = car.Find(ThumbnailCache.HiddenChildName);
        if (child != null)
        {
            hiddenChild = child.gameObject;
            hiddenChildWasActive = hiddenChild.active;
            if (hiddenChildWasActive)
                hiddenChild.SetActiveRecursively(false);
        }
        savedLayer = dressed.gameObject.layer;
        int layer = LayerMask.NameToLayer(ThumbnailCache.LayerName);
        if (layer >= 0)
            SetLayer(car, layer);
        savedPlateTexture = dressed.materialTexture;
        posed = true;
    }

    private void SetLayer(Transform t, int layer)
    {
        savedLayers.Add(new KeyValuePair<GameObject, int>(t.gameObject, t.gameObject.layer));
        t.gameObject.layer = layer;
        for (int i = 0; i < t.childCount; i++)
            SetLayer(t.GetChild(i), layer);
    }

    public void OnDestroy()
    {
        if (!posed || appearance == null)
            return;
        posed = false;
        Transform car = appearance.transform;
        car.localPosition = savedPosition;
        car.localRotation = savedRotation;
        appearance.SetShaderLOD(savedShaderLod);
        for (int i = 0; i < steered.Count; i++)
            if (steered[i] != null)
                steered[i].localRotation = savedSteerRotations[i];
        if (hiddenChild != null && hiddenChildWasActive)
            hiddenChild.SetActiveRecursively(true);
        foreach (KeyValuePair<GameObject, int> entry in savedLayers)
            if (entry.Key != null)
                entry.Key.layer = entry.Value;
        appearance.SetMaterialTexture(savedPlateTexture);
    }
}
