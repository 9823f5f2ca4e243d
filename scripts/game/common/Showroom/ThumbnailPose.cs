using VantleEngine;

// Poses a car in the thumbnail studio for one picture: on the studio's anchor, turned 30 degrees, the front
// wheels steered, with the studio's lights, cubemap, layer and shader detail level; everything is put back
// when the pose is destroyed.
public class ThumbnailPose : MonoBehaviour
{
    public const float TurnDegrees = 30f;
    public const float SteerDegrees = 22f;

    public CarAppearance appearance;
    public Quaternion[] savedSteerRotations = new Quaternion[2];
    public GameObject hiddenChild;
    public Texture savedPlateTexture;
    public Texture savedCubemap;
    public Light savedKeyLight;
    public Light savedFillLight;
    public int savedLayer;
    public Vector3 savedPosition;
    public Quaternion savedRotation;
    public bool alternateWheelsShown;
    public int savedShaderLod;
    public bool hiddenChildWasActive;
    public bool lodPartWasActive;

    private bool posed;
    private bool cubemapSaved;
    // The car's detail objects' activity: a car given no detail level of its own goes back to it as it was.
    private bool[] detailWasActive = new bool[0];

    public void Setup(CarAppearance dressed)
    {
        appearance = dressed;
        ThumbnailCache cache = ThumbnailCache.Instance;
        Transform car = dressed.transform;
        savedPosition = car.position;
        savedRotation = car.rotation;
        // World placement: a loaded model sits under its bundle slot's object, not at the scene root.
        if (cache != null && cache.anchor != null)
        {
            car.position = cache.anchor.position;
            car.rotation = cache.anchor.rotation;
        }
        savedKeyLight = dressed.GetKeyLight();
        savedFillLight = dressed.GetFillLight();
        if (cache != null)
        {
            dressed.SetFillLight(cache.fillLight);
            dressed.SetKeyLight(cache.keyLight);
        }
        savedShaderLod = dressed.shaderLOD;
        detailWasActive = new bool[dressed.detailObjects.Count];
        for (int i = 0; i < detailWasActive.Length; i++)
            detailWasActive[i] = dressed.detailObjects[i] != null && dressed.detailObjects[i].active;
        dressed.SetShaderLOD(ShaderLodLevels.LevelB);
        foreach (Material material in dressed.reflectiveMaterials)
        {
            if (material == null || !material.HasProperty(ThumbnailCache.CubemapProperty))
                continue;
            if (!cubemapSaved)
            {
                savedCubemap = material.GetTexture(ThumbnailCache.CubemapProperty);
                cubemapSaved = true;
            }
            material.SetTexture(ThumbnailCache.CubemapProperty, cache != null ? cache.environmentCubemap : null);
        }
        car.rotation = Quaternion.identity;
        car.Rotate(0f, TurnDegrees, 0f, Space.Local);
        for (int i = 0; i < dressed.steerableWheels.Count && i < savedSteerRotations.Length; i++)
        {
            GameObject wheel = dressed.steerableWheels[i];
            if (wheel == null)
                continue;
            savedSteerRotations[i] = wheel.transform.localRotation;
            Vector3 angles = wheel.transform.localEulerAngles;
            wheel.transform.localEulerAngles = new Vector3(angles.x, SteerDegrees, angles.z);
        }
        alternateWheelsShown = dressed.alternateWheelObjects.Count > 0 && dressed.alternateWheelObjects[0] != null &&
                               dressed.alternateWheelObjects[0].active;
        dressed.ShowPrimaryWheels();
        Transform child = car.Find(ThumbnailCache.HiddenChildName);
        if (child != null)
        {
            hiddenChild = child.gameObject;
            hiddenChildWasActive = hiddenChild.active;
            if (hiddenChildWasActive)
                hiddenChild.SetActiveRecursively(false);
        }
        savedLayer = dressed.gameObject.layer;
        dressed.SetLayer(ThumbnailCache.LayerName);
        if (dressed.lodPart != null)
        {
            lodPartWasActive = dressed.lodPart.active;
            dressed.HidePart();
        }
        savedPlateTexture = dressed.plateTexture;
        posed = true;
    }

    // The detail level of a car that never had one (no level of the game is 0): its shaders had no limit of their
    // own, and a limit of 0 would leave them nothing to draw.
    public const int NoLevel = 0;
    public const int NoShaderLimit = -1;

    private void ClearShaderLimit()
    {
        foreach (Material material in appearance.allMaterials)
            if (material != null && material.shader != null)
                material.shader.maximumLOD = NoShaderLimit;
        appearance.shaderLOD = NoLevel;
        for (int i = 0; i < detailWasActive.Length && i < appearance.detailObjects.Count; i++)
            if (appearance.detailObjects[i] != null)
                appearance.detailObjects[i].active = detailWasActive[i];
    }

    public void OnDestroy()
    {
        if (!posed || appearance == null)
            return;
        posed = false;
        appearance.linkB = null;
        Transform car = appearance.transform;
        car.position = savedPosition;
        car.rotation = savedRotation;
        appearance.SetFillLight(savedFillLight);
        appearance.SetKeyLight(savedKeyLight);
        if (savedShaderLod != NoLevel)
            appearance.SetShaderLOD(savedShaderLod);
        else
            ClearShaderLimit();
        for (int i = 0; i < appearance.steerableWheels.Count && i < savedSteerRotations.Length; i++)
            if (appearance.steerableWheels[i] != null)
                appearance.steerableWheels[i].transform.localRotation = savedSteerRotations[i];
        if (hiddenChild != null && hiddenChildWasActive)
            hiddenChild.SetActiveRecursively(true);
        appearance.SetLayer(savedLayer);
        foreach (Material material in appearance.reflectiveMaterials)
            if (material != null && material.HasProperty(ThumbnailCache.CubemapProperty))
                material.SetTexture(ThumbnailCache.CubemapProperty, savedCubemap);
        if (alternateWheelsShown)
            appearance.ShowAlternateWheels();
        if (lodPartWasActive)
            appearance.ShowPart();
        appearance.SetMaterialTexture(savedPlateTexture);
    }
}
