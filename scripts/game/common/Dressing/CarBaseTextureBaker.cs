using System;
using System.Collections.Generic;
using VantleEngine;
using EngineObject = VantleEngine.Object;

// Paints a car's body texture: the car's base texture tinted by its paint colour into the car's render
// texture, then each decal under a decal root projected onto it through every body mesh (a mirrored decal
// a second time, reflected across the car's centre plane), and the result handed to the body materials.
public class CarBaseTextureBaker
{
    public const string TintShaderName = "shaders/car-tint";
    public const string TintShaderAlpha8Name = "shaders/car-tint-alpha8";
    public const string DecalShaderName = "shaders/car-decal";
    public const string DecalShaderBothAlpha8Name = "shaders/car-decal-both-alpha8";
    public const string DecalShaderBaseAlpha8Name = "shaders/car-decal-base-alpha8";
    public const string DecalShaderDecalAlpha8Name = "shaders/car-decal-decal-alpha8";

    public const string ColourProperty = "_Color";
    public const string PaintedProperty = "_PaintTex";
    public const string BaseProperty = "_BaseTex";
    public const string DecalProperty = "_DecalTex";
    public const string DecalColourProperty = "_DecalColor";
    public const string FlipProperty = "_Flip";
    public const string DecalMatrixProperty = "_DecalMatrix";
    public const string BodyTextureProperty = "_MainTex";
    public const string GlossProperty = "_Gloss";

    // A decal root whose name holds this takes the car's decal colour for every decal.
    public const string ColourModeMarker = "tinted";
    public const string TwinSuffix = " (Mirrored)";
    public const string ProjectorName = "Decal Projector";
    public const string DeferredKeyPrefix = "CarBaseTextureBaker:";
    // The device whose clip space runs depth 0..1 with y down.
    public const string FlippedDeviceText = "Direct3D";

    private static bool shadersLoaded;
    private static Shader tintShader;
    private static Shader tintShaderAlpha8;
    private static Shader decalShader;
    private static Shader decalShaderBothAlpha8;
    private static Shader decalShaderBaseAlpha8;
    private static Shader decalShaderDecalAlpha8;

    private readonly CarAppearance target;
    private GameObject decalRoot;
    public Action<CarBaseTextureBaker> onBaked;

    // What the last bake did: its draws, the twins it made and the render texture the draws ended in.
    public int LastDrawCount;
    public int LastTwinCount;
    public bool LastEndedInTemporary;

    public CarBaseTextureBaker(CarAppearance target)
    {
        this.target = target;
    }

    public CarAppearance Target { get { return target; } }
    public GameObject DecalRoot { get { return decalRoot; } }

    private static Shader LoadShader(string name)
    {
        Shader shader = Resources.Load(name) as Shader;
        if (shader == null)
            Debug.LogError("CarBaseTextureBaker: the shader resource '" + name + "' is missing");
        return shader;
    }

    private static void LoadShaders()
    {
        if (shadersLoaded)
            return;
        shadersLoaded = true;
        tintShader = LoadShader(TintShaderName);
        tintShaderAlpha8 = LoadShader(TintShaderAlpha8Name);
        decalShader = LoadShader(DecalShaderName);
        decalShaderBothAlpha8 = LoadShader(DecalShaderBothAlpha8Name);
        decalShaderBaseAlpha8 = LoadShader(DecalShaderBaseAlpha8Name);
        decalShaderDecalAlpha8 = LoadShader(DecalShaderDecalAlpha8Name);
    }

    public void Bake(GameObject root)
    {
        if (target == null)
            return;
        decalRoot = root;
        onBaked = null;
        BakeNow(root);
    }

    public void BakeDeferred(GameObject root, Action<CarBaseTextureBaker> completion)
    {
        if (target == null)
            return;
        decalRoot = root;
        onBaked = completion;
        RenderCallbackDispatcher dispatcher = RenderCallbackDispatcher.GetInstance();
        if (dispatcher == null)
            return;
        GameObject captured = root;
        dispatcher.Register(DeferredKeyPrefix + target.gameObject.name, () => {
            if (target != null)
                BakeNow(captured);
        });
    }

    private static bool IsAlpha8(Texture2D texture)
    {
        return texture != null && texture.format == TextureFormat.Alpha8;
    }

    private void BakeNow(GameObject root)
    {
        LoadShaders();
        Texture2D baseTexture = target.baseTexture;
        RenderTexture bodyTexture = target.bodyRenderTexture;
        LastDrawCount = LastTwinCount = 0;
        LastEndedInTemporary = false;
        if (baseTexture == null || bodyTexture == null)
        {
            Debug.LogWarning("CarBaseTextureBaker: car '" + target.gameObject.name + "' has no base texture to paint");
            return;
        }
        bool baseAlpha8 = IsAlpha8(baseTexture);
        Shader tint = baseAlpha8 ? tintShaderAlpha8 : tintShader;
        // Without its tint shader nothing can be painted; the body keeps showing its base texture.
        if (tint == null)
            return;
        RenderTexture previous = RenderTexture.active;
        Material tintMaterial = new Material(tint);
        tintMaterial.SetColor(ColourProperty, target.GetPaintColour());
        Graphics.Blit(baseTexture, bodyTexture, tintMaterial);
        EngineObject.DestroyImmediate(tintMaterial);
        if (root != null)
            DrawDecals(root, baseTexture, bodyTexture, baseAlpha8);
        RenderTexture.active = previous;

        List<Material> bodyMaterials = target.bodyMaterials;
        if (!target.textureApplied)
        {
            // The baked texture holds the paint: a tint the body carried undressed goes back to white.
            foreach (Material material in bodyMaterials)
                if (material != null)
                {
                    material.SetTexture(BodyTextureProperty, bodyTexture);
                    material.SetColor(ColourProperty, Color.white);
                }
            target.textureApplied = true;
        }
        float gloss = target.bodyGloss;
        float glossNow = Mathf.Lerp(gloss, gloss - 0.4f, target.GetPaintColour().grayscale);
        foreach (Material material in bodyMaterials)
            if (material != null)
                material.SetFloat(GlossProperty, glossNow);
        if (target.keyLight != null && target.fillLight != null)
            target.ApplyLighting(true);
        if (onBaked != null)
            onBaked(this);
    }

    private void DrawDecals(GameObject root, Texture2D baseTexture, RenderTexture bodyTexture, bool baseAlpha8)
    {
        RenderTexture temporary =
            RenderTexture.GetTemporary(baseTexture.width, baseTexture.height, 0, RenderTextureFormat.ARGB32);
        Graphics.Blit(bodyTexture, temporary);

        bool colourMode = root.name.ToLower().Contains(ColourModeMarker);
        Color modeColour = Color.white;
        if (colourMode)
        {
            if (target.decalColours.Count != target.paintColours.Count)
                Debug.LogError("CarBaseTextureBaker: car '" + target.gameObject.name + "' has " +
                               target.paintColours.Count + " paint colours but " + target.decalColours.Count +
                               " decal colours; its decals stay white");
            else if (target.decalColours.Count > 0)
                modeColour = target.decalColours[target.GetPaintIndex()];
        }

        Transform rootTransform = root.transform;
        rootTransform.position = target.transform.position;
        rootTransform.rotation = target.transform.rotation;

        List<CarDecal> draws = new List<CarDecal>();
        List<CarDecal> twins = new List<CarDecal>();
        foreach (CarDecal decal in root.GetComponentsInChildren<CarDecal>(false))
        {
            if (colourMode)
                decal.color = modeColour;
            if (decal.texture == null)
                continue;
            draws.Add(decal);
            if (decal.mirrored)
            {
                CarDecal twin = MakeTwin(decal);
                draws.Add(twin);
                twins.Add(twin);
            }
        }

        foreach (CarDecal decal in draws)
        {
            bool decalAlpha8 = IsAlpha8(decal.texture);
            Shader shader = baseAlpha8 ? (decalAlpha8 ? decalShaderBothAlpha8 : decalShaderBaseAlpha8)
                                       : (decalAlpha8 ? decalShaderDecalAlpha8 : decalShader);
            if (shader == null)
                continue;
            Material material = new Material(shader);
            Camera projector = CreateProjector(decal);
            foreach (GameObject part in target.bodyParts)
            {
                if (part == null)
                    continue;
                MeshFilter filter = part.GetComponent<MeshFilter>();
                if (filter == null || filter.sharedMesh == null)
                    continue;
                Matrix4x4 matrix = DecalMatrix(part.transform, projector, decal.mirrored);
                // Ping-pong between the two textures. A draw writes only the part's own texels, so the
                // destination first takes the whole result so far: what earlier parts painted stays.
                RenderTexture source = RenderTexture.active == bodyTexture ? bodyTexture : temporary;
                RenderTexture destination = source == bodyTexture ? temporary : bodyTexture;
                Graphics.Blit(source, destination);
                RenderTexture.active = destination;
                Color colour = decal.color;
                if (colour.a == 0f)
                    colour.a = 1f;
                decal.texture.wrapMode = TextureWrapMode.Clamp;
                Vector2 flip = decal.GetFlipSigns();
                material.SetTexture(PaintedProperty, source);
                material.SetTexture(BaseProperty, baseTexture);
                material.SetTexture(DecalProperty, decal.texture);
                material.SetColor(DecalColourProperty, colour);
                material.SetVector(FlipProperty, new Vector4(flip.x, flip.y, 0f, 0f));
                material.SetMatrix(DecalMatrixProperty, matrix);
                // A device that cannot run the decal program draws nothing rather than the mesh as it is.
                if (!material.SetPass(0))
                    continue;
                Graphics.DrawMeshNow(filter.sharedMesh, Matrix4x4.identity);
                LastDrawCount++;
            }
            EngineObject.DestroyImmediate(projector.gameObject);
            EngineObject.DestroyImmediate(material);
        }

        // The twins go at once: left under the decal root until the end of the frame, a second bake in the
        // same frame would draw them again.
        LastTwinCount = twins.Count;
        foreach (CarDecal twin in twins)
            EngineObject.DestroyImmediate(twin.gameObject);

        LastEndedInTemporary = RenderTexture.active == temporary;
        if (LastEndedInTemporary)
            Graphics.Blit(temporary, bodyTexture);
        RenderTexture.active = bodyTexture;
        RenderTexture.ReleaseTemporary(temporary);
    }

    // The decal's twin on the other side of the car: same place, texture and colour, the other mirror flag.
    public static CarDecal MakeTwin(CarDecal decal)
    {
        Transform source = decal.transform;
        GameObject twinObject = new GameObject(decal.gameObject.name + TwinSuffix);
        Transform twinTransform = twinObject.transform;
        twinTransform.parent = source.parent;
        twinTransform.localPosition = source.localPosition;
        twinTransform.localEulerAngles = source.localEulerAngles;
        twinTransform.localScale = source.localScale;
        CarDecal twin = twinObject.AddComponent<CarDecal>();
        twin.texture = decal.texture;
        twin.color = decal.color;
        twin.mirrored = !decal.mirrored;
        return twin;
    }

    // An orthographic camera over the decal's box; it never renders, only its matrices are used.
    public static Camera CreateProjector(CarDecal decal)
    {
        Transform source = decal.transform;
        GameObject projectorObject = new GameObject(ProjectorName);
        Camera camera = projectorObject.AddComponent<Camera>();
        camera.enabled = false;
        camera.orthographic = true;
        Transform projectorTransform = projectorObject.transform;
        projectorTransform.position = source.position;
        projectorTransform.rotation = source.rotation;
        projectorTransform.parent = source;
        Vector3 s = source.localScale;
        s = new Vector3(Mathf.Abs(s.x), Mathf.Abs(s.y), Mathf.Abs(s.z));
        camera.orthographicSize = Mathf.Min(s.x, s.y);
        camera.nearClipPlane = 0f;
        camera.farClipPlane = s.z;
        float w = s.x < s.y ? s.x / s.y : 1f;
        float h = s.y < s.x ? s.y / s.x : 1f;
        Rect rect = new Rect(0f, 0f, w, h);
        camera.rect = rect;
        camera.pixelRect = rect;
        return camera;
    }

    // Where a body part's vertices lie in the projector's box: projection × view (reflected across the car's
    // centre plane for a mirrored decal) × the part's local-to-world matrix.
    public Matrix4x4 DecalMatrix(Transform part, Camera projector, bool mirrored)
    {
        Matrix4x4 model = part.localToWorldMatrix;
        Matrix4x4 view = projector.worldToCameraMatrix;
        Matrix4x4 projection = projector.projectionMatrix;
        if (mirrored)
        {
            Vector3 r = target.transform.right;
            Vector3 p = target.transform.position;
            view = view * PlanarReflection.ReflectionMatrix(new Vector4(r.x, r.y, r.z, -Vector3.Dot(r, p)));
        }
        string version = SystemInfo.graphicsDeviceVersion;
        if (version != null && version.Contains(FlippedDeviceText))
        {
            for (int c = 0; c < 4; c++)
            {
                projection[1, c] = -projection[1, c];
                projection[2, c] = projection[2, c] * 0.5f + projection[3, c] * 0.5f;
            }
        }
        return projection * view * model;
    }
}
