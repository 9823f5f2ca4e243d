#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using VantleEngine;

// One part of a dressed car for the race and the showcase; it keeps the colliders it is given.
public class CarAppearancePart : MonoBehaviour
{
    public List<Collider> colliders = new List<Collider>();

    public void AddColliders(IList<Collider> added)
    {
        foreach (Collider collider in added)
            if (collider != null)
                colliders.Add(collider);
    }

    public void Refresh()
    {
    }

    public void Restore()
    {
    }
}

// The behaviour on the root of every car model. When the model wakes it walks the hierarchy once: parts get
// roles by their names (wheels, steerable and alternate wheels, detail and glow objects, single named parts,
// body parts by tag), every group of sibling renderers that share a material gets one private copy of it,
// and each material is filed by its shader's class. From then on the rest of the game dresses the car through
// it: paint, decals (through the base texture baker), the plate texture, its two lights, the shader detail
// level, the wheel set shown, the layer, and the part only the highest detail level shows.
public class CarAppearance : MonoBehaviour
{
    // Name patterns of the scan (object names in lower case).
    public const string GlowPattern = "glow";
    public const string ColliderPattern = "body collider";
    public const string WheelPattern = "wheel";
    public const string SteerablePattern = " f";
    public const string AlternateWheelPattern = "altwheel";
    public const string MainPartPattern = "body";
    public const string DetailPattern = "_detail";
    public const string LodPartPattern = "lod part";
    public const string SecondaryPartPattern = "car interior";
    public const string PlatePattern = "plate";
    public const string BodyTag = "CarBody";

    // Shader classes: the short name (after the last '/', lower case) begins with the family prefix.
    public const string ShaderFamilyPrefix = "car ";
    private static readonly string[] BodyShaders = { "car body", "car body matte" };
    private static readonly string[] PlateShaders = { "car badge" };
    private static readonly string[] ExteriorShaders = { "car exterior", "car chrome" };
    private static readonly string[] LightShaders = { "car lamp" };
    private static readonly string[] PlainShaders = { "car glass", "car tyre" };
    private static readonly string[] ExtraShaders = { SecondaryPartPattern, "car shadow" };

    // Material properties the car shaders share.
    public const string MainTextureProperty = "_MainTex";
    public const string GlossProperty = "_Gloss";
    public const string LightDirectionProperty = "_LightDir";
    public const string KeyColourProperty = "_KeyColor";
    public const string FillColourProperty = "_FillColor";
    public const string ReflectionCubemapProperty = "_Cube";

    // The level at which the level-of-detail part shows.
    public const int LodPartLevel = 402;

    public List<Color> paintColours = new List<Color>();
    public List<Color> decalColours = new List<Color>();
    [NonSerialized] public Texture2D baseTexture;
    [NonSerialized] public RenderTexture bodyRenderTexture;
    [NonSerialized] public Light fillLight;
    [NonSerialized] public Light keyLight;
    [NonSerialized] public List<DirectionalGlow> glows = new List<DirectionalGlow>();
    [NonSerialized] public CarBaseTextureBaker baker;
    [NonSerialized] public List<Material> allMaterials = new List<Material>();
    [NonSerialized] public List<Material> bodyMaterials = new List<Material>();
    [NonSerialized] public List<Material> paintLitMaterials = new List<Material>();
    [NonSerialized] public List<Material> exteriorMaterials = new List<Material>();
    [NonSerialized] public List<Material> reflectiveMaterials = new List<Material>();
    [NonSerialized] public List<Material> lightLitMaterials = new List<Material>();
    [NonSerialized] public List<Material> extraMaterials = new List<Material>();
    [NonSerialized] public List<GameObject> bodyParts = new List<GameObject>();
    [NonSerialized] public GameObject decalRoot;
    [NonSerialized] public Material bodyMaterial;
    [NonSerialized] public Material plateMaterial;
    [NonSerialized] public Texture plateTexture;
    [NonSerialized] public GameObject secondaryPart;
    [NonSerialized] public GameObject mainPart;
    [NonSerialized] public Collider bodyCollider;
    [NonSerialized] public GameObject bodyMeshObject;
    [NonSerialized] public List<GameObject> detailObjects = new List<GameObject>();
    [NonSerialized] public List<GameObject> glowObjects = new List<GameObject>();
    public List<GameObject> wheelObjects = new List<GameObject>();
    [NonSerialized] public List<GameObject> steerableWheels = new List<GameObject>();
    [NonSerialized] public List<GameObject> alternateWheelObjects = new List<GameObject>();
    [NonSerialized] public GameObject lodPart;
    [NonSerialized] public VantleEngine.Object linkA, linkB, linkC;
    [NonSerialized] public int paintIndex;
    [NonSerialized] public bool textureApplied;
    [NonSerialized] public float bodyGloss;
    [NonSerialized] public bool dirty = true;
    [NonSerialized] public Bounds bodyBounds;
    // The last shader detail level set.
    [NonSerialized] public int shaderLOD;

    // The race's and the showcase's view of the car: its parts with their colliders, the steered wheels'
    // transforms, the objects drawn, the display objects they replace, their owner and their textures.
    public List<CarAppearancePart> parts = new List<CarAppearancePart>();
    public List<Transform> steeringWheels = new List<Transform>();
    public List<GameObject> rendererObjects = new List<GameObject>();
    public GameObject displayObjectA;
    public GameObject displayObjectB;
    public object owner;
    public Texture textureA;
    public Texture textureB;
    public int partSetting;
    public bool optionalPartHidden;

    // The race look that dresses this car, its body, the tyre and wheel materials it drives, the ready flag,
    // the first speed-effect switch and the wheel set shown (1: the alternate wheels).
    public RaceCarLook look;
    public GameObject bodyObject;
    public List<Material> tyreMaterials = new List<Material>();
    public List<Material> wheelMaterials = new List<Material>();
    public bool ready;
    public bool effectSwitchA = true;
    public int partSet;

    public Collider colliderComponent
    {
        get { return bodyCollider; }
        set { bodyCollider = value; }
    }

    public List<Material> materials { get { return allMaterials; } }

    public void Awake()
    {
        detailObjects = new List<GameObject>();
        glowObjects = new List<GameObject>();
        glows = new List<DirectionalGlow>();
        bodyParts = new List<GameObject>();
        wheelObjects = new List<GameObject>();
        steerableWheels = new List<GameObject>();
        alternateWheelObjects = new List<GameObject>();
        Scan(gameObject);
        if (bodyObject == null)
            bodyObject = bodyMeshObject;
        baker = new CarBaseTextureBaker(this);
        if (baseTexture != null)
            bodyRenderTexture = new RenderTexture(baseTexture.width, baseTexture.height, 0, RenderTextureFormat.ARGB32);
    }

    public void OnDestroy()
    {
        if (bodyRenderTexture != null)
        {
            bodyRenderTexture.Release();
            Destroy(bodyRenderTexture);
            bodyRenderTexture = null;
        }
    }

    // Depth first; only siblings share a material copy. The root itself is never named.
    public void Scan(GameObject root)
    {
        var groups = new Dictionary<Material, List<Renderer>>();
        var order = new List<Material>();
        Transform rootTransform = root.transform;
        int count = rootTransform.childCount;
        for (int i = 0; i < count; i++)
        {
            GameObject child = rootTransform.GetChild(i).gameObject;
            Scan(child);
            ApplyNameRules(child);
            Renderer renderer = child.GetComponent<Renderer>();
            if (renderer == null || renderer.GetType() != typeof(MeshRenderer))
                continue;
            rendererObjects.Add(child);
            if (child.tag == BodyTag)
                bodyParts.Add(child);
            Material shared = renderer.sharedMaterial;
            if (shared == null)
                continue;
            List<Renderer> group;
            if (!groups.TryGetValue(shared, out group))
            {
                group = new List<Renderer>();
                groups.Add(shared, group);
                order.Add(shared);
            }
            group.Add(renderer);
        }
        foreach (Material shared in order)
        {
            List<Renderer> group = groups[shared];
            Material copy = group[0].material;
            foreach (Renderer renderer in group)
                renderer.sharedMaterial = copy;
            Classify(group[0]);
        }
    }

    private void ApplyNameRules(GameObject part)
    {
        string name = part.name.ToLower();
        if (name.Contains(GlowPattern))
            glowObjects.Add(part);
        if (name == ColliderPattern)
        {
            bodyCollider = part.GetComponent<Collider>();
            if (bodyCollider != null)
                bodyCollider.enabled = false;
        }
        if (name.StartsWith(WheelPattern))
        {
            wheelObjects.Add(part);
            if (name.Contains(SteerablePattern))
            {
                steerableWheels.Add(part);
                steeringWheels.Add(part.transform);
            }
        }
        if (name.StartsWith(AlternateWheelPattern))
            alternateWheelObjects.Add(part);
        if (name == MainPartPattern)
            mainPart = part;
        if (name.EndsWith(DetailPattern))
            detailObjects.Add(part);
        if (name == LodPartPattern)
            lodPart = part;
        if (name == SecondaryPartPattern)
            secondaryPart = part;
    }

    private static bool Has(string[] names, string shortName)
    {
        return Array.IndexOf(names, shortName) >= 0;
    }

    public static string ShaderShortName(Material material)
    {
        Shader shader = material != null ? material.shader : null;
        if (shader == null)
            return "";
        string name = shader.name;
        return name.Substring(name.LastIndexOf('/') + 1).ToLower();
    }

    private void Classify(Renderer renderer)
    {
        Material material = renderer.sharedMaterial;
        string name = material.name.ToLower();
        string shortName = ShaderShortName(material);
        if (!shortName.StartsWith(ShaderFamilyPrefix))
            return;
        if (Has(BodyShaders, shortName))
        {
            allMaterials.Add(material);
            reflectiveMaterials.Add(material);
            paintLitMaterials.Add(material);
            exteriorMaterials.Add(material);
            bodyMaterials.Add(material);
            Texture2D texture = material.mainTexture as Texture2D;
            if (texture != null)
            {
                baseTexture = texture;
                bodyMaterial = material;
            }
            if (bodyMeshObject == null)
            {
                MeshFilter filter = renderer.GetComponent<MeshFilter>();
                Mesh mesh = filter != null ? filter.sharedMesh : null;
                if (mesh != null && mesh.name.ToLower().Contains(MainPartPattern))
                {
                    bodyMeshObject = renderer.gameObject;
                    bodyBounds = renderer.bounds;
                    bodyGloss = material.GetFloat(GlossProperty);
                }
            }
        }
        else if (Has(PlateShaders, shortName))
        {
            allMaterials.Add(material);
            reflectiveMaterials.Add(material);
            paintLitMaterials.Add(material);
            exteriorMaterials.Add(material);
            if (name.Contains(PlatePattern))
                plateMaterial = material;
        }
        else if (Has(ExteriorShaders, shortName))
        {
            allMaterials.Add(material);
            reflectiveMaterials.Add(material);
            paintLitMaterials.Add(material);
            exteriorMaterials.Add(material);
        }
        else if (Has(LightShaders, shortName))
        {
            allMaterials.Add(material);
            reflectiveMaterials.Add(material);
            lightLitMaterials.Add(material);
        }
        else if (Has(PlainShaders, shortName))
        {
            allMaterials.Add(material);
        }
        else if (Has(ExtraShaders, shortName))
        {
            extraMaterials.Add(material);
        }
    }

    public int GetPaintIndex()
    {
        return paintIndex < paintColours.Count ? paintIndex : 0;
    }

    public void SetVariant(int index)
    {
        if (index == paintIndex)
            return;
        paintIndex = index;
        dirty = true;
    }

    public Color GetPaintColour()
    {
        int index = GetPaintIndex();
        if (index >= 0 && index < paintColours.Count)
            return paintColours[index];
        Debug.LogWarning("CarAppearance: paint index " + index + " is outside the car's " + paintColours.Count +
                         " paint colours; painting white");
        return Color.white;
    }

    public Light GetKeyLight() { return keyLight; }
    public Light GetFillLight() { return fillLight; }

    public void SetKeyLight(Light light)
    {
        keyLight = light;
        if (keyLight != null && fillLight != null)
            ApplyLighting(true);
    }

    public void SetFillLight(Light light)
    {
        fillLight = light;
        if (keyLight != null && fillLight != null)
            ApplyLighting(true);
    }

    public string GetDecalName()
    {
        return decalRoot != null ? decalRoot.name : null;
    }

    public void ApplyDecals(GameObject root, bool atOnce)
    {
        ApplyDecals(root, atOnce, null);
    }

    public void ApplyDecals(GameObject root, bool atOnce, Action<CarBaseTextureBaker> callback)
    {
        if (root != decalRoot)
            dirty = true;
        if (!dirty)
        {
            if (callback != null)
                callback(baker);
            return;
        }
        decalRoot = root;
        dirty = false;
        if (atOnce)
        {
            baker.Bake(root);
            if (callback != null)
                callback(baker);
        }
        else
        {
            baker.BakeDeferred(root, callback);
        }
    }

    public void MarkDirty()
    {
        dirty = true;
    }

    // The number plate's texture.
    public void SetMaterialTexture(Texture texture)
    {
        if (plateMaterial == null)
            return;
        plateMaterial.SetTexture(MainTextureProperty, texture);
        plateTexture = texture;
    }

    public void SetShaderLOD(int level)
    {
        shaderLOD = level;
        foreach (Material material in allMaterials)
            if (material != null && material.shader != null)
                material.shader.maximumLOD = level;
        bool show = level % 100 >= 2;
        foreach (GameObject detail in detailObjects)
            if (detail != null)
                detail.active = show;
    }

    public void ShowPart()
    {
        if (lodPart == null)
            return;
        if (shaderLOD == LodPartLevel)
            lodPart.SetActiveRecursively(true);
        else if (lodPart.active)
            lodPart.SetActiveRecursively(false);
    }

    public void HidePart()
    {
        optionalPartHidden = true;
        if (lodPart != null)
            lodPart.SetActiveRecursively(false);
    }

    private static bool FirstActive(List<GameObject> objects)
    {
        return objects.Count > 0 && objects[0] != null && objects[0].active;
    }

    private static void SetAllActive(List<GameObject> objects, bool state)
    {
        foreach (GameObject item in objects)
            if (item != null)
                item.active = state;
    }

    public void ShowAlternateWheels()
    {
        partSet = 1;
        // A car with one wheel set shows it in both.
        if (alternateWheelObjects.Count == 0)
        {
            SetAllActive(wheelObjects, true);
            return;
        }
        if (FirstActive(alternateWheelObjects) && !FirstActive(wheelObjects))
            return;
        SetAllActive(wheelObjects, false);
        SetAllActive(alternateWheelObjects, true);
    }

    public void ShowPrimaryWheels()
    {
        partSet = 0;
        if (FirstActive(wheelObjects) && !FirstActive(alternateWheelObjects))
            return;
        SetAllActive(wheelObjects, true);
        SetAllActive(alternateWheelObjects, false);
    }

    // The race's names of the two wheel operations.
    public void ShowSecondPartSet() { ShowAlternateWheels(); }

    public void SwitchPartSets()
    {
        if (partSet == 1)
            ShowPrimaryWheels();
        else
            ShowAlternateWheels();
    }

    public void SetLayer(string layerName)
    {
        int layer = LayerMask.NameToLayer(layerName);
        if (layer < 0)
        {
            Debug.LogWarning("CarAppearance: there is no layer named '" + layerName + "'");
            return;
        }
        SetLayer(layer);
    }

    public void SetLayer(int layer)
    {
        SetLayerOf(transform, layer);
    }

    private static void SetLayerOf(Transform node, int layer)
    {
        node.gameObject.layer = layer;
        int count = node.childCount;
        for (int i = 0; i < count; i++)
            SetLayerOf(node.GetChild(i), layer);
    }

    public List<DirectionalGlow> GetGlows()
    {
        if (glows.Count == 0)
            foreach (GameObject glowObject in glowObjects)
            {
                if (glowObject == null)
                    continue;
                DirectionalGlow glow = glowObject.GetComponent<DirectionalGlow>();
                if (glow != null)
                    glows.Add(glow);
            }
        return glows;
    }

    public void ApplyLighting(bool full)
    {
        if (keyLight == null || fillLight == null)
            return;
        Vector3 forward = keyLight.transform.forward;
        Vector4 direction = new Vector4(-forward.x, -forward.y, -forward.z, 0f);
        Color fill = fillLight.color;
        float intensity = keyLight.intensity;
        Color key = keyLight.color * intensity;
        foreach (Material material in lightLitMaterials)
            SetLights(material, direction, key, fill, full);
        float paintIntensity = Mathf.Lerp(intensity + 0.35f, intensity - 0.1f, GetPaintColour().grayscale);
        Color paintKey = keyLight.color * paintIntensity;
        foreach (Material material in paintLitMaterials)
            SetLights(material, direction, paintKey, fill, full);
    }

    private static void SetLights(Material material, Vector4 direction, Color key, Color fill, bool full)
    {
        if (material == null)
            return;
        material.SetVector(LightDirectionProperty, direction);
        material.SetColor(KeyColourProperty, key);
        if (full)
            material.SetColor(FillColourProperty, fill);
    }

    // The race's and the showcase's textures: the first is the paint, which the body's material shows.
    public void SetTextureA(Texture texture)
    {
        textureA = texture;
        Renderer body = bodyObject != null ? bodyObject.GetComponent<Renderer>() : null;
        // A baked body already holds the car's own paint and livery; only an unbaked one takes the texture.
        if (body != null && texture != null && !textureApplied)
        {
            // The texture holds the paint: a tint the body carried undressed goes back to white.
            body.material.mainTexture = texture;
            body.material.SetColor(CarBaseTextureBaker.ColourProperty, Color.white);
        }
    }

    public void SetTextureB(Texture texture) { textureB = texture; }
    public void ApplyPartSetting(int setting) { partSetting = setting; }

    public void Refresh()
    {
        foreach (CarAppearancePart part in parts)
            part.Refresh();
    }
}

// The showroom's settings shared by every dressed car. Its cars take the showcase's shader detail level that
// the device set-up chose with the device's quality.
public static class ShowroomSettings
{
    public static int ShaderDetailLevel
    {
        get { return ShaderLodLevels.LevelA; }
        set { ShaderLodLevels.LevelA = value; }
    }

    public static int PartSetting;
    public static Texture TextureHolder;
}
#endif
