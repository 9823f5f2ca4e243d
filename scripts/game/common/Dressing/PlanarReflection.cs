using System;
using VantleEngine;
using EngineObject = VantleEngine.Object;

// The showroom floor's mirror image. On the host camera: before it renders, the scene is rendered again from
// the camera mirrored below a horizontal plane (the first reflector's height), with an oblique near plane so
// nothing under the mirror shows, at reduced resolution and with a replacement shader, into a texture the
// floor materials sample. The mirror camera, once made, lives as long as the scene.
public class PlanarReflection : MonoBehaviour
{
    public const string DefaultTextureProperty = "_ReflectionTex";
    public const string CameraSuffix = " Reflection";
    public const string ReplacementTag = "RenderType";

    public GameObject[] reflectors = new GameObject[0];
    public Material[] targetMaterials = new Material[0];
    public GameObject plane;
    public Shader replacementShader;
    public string textureProperty = DefaultTextureProperty;
    [NonSerialized] public Camera reflectionCamera;
    [NonSerialized] public Texture2D[] initialTextures;
    public int cullingMask = -1;
    public bool highResolution;
    public Color clearColour = Color.black;
    public float clipPlaneOffset = 0.07f;
    [NonSerialized] public Vector3 lastSourcePosition;

    public void Start()
    {
        KeepInitialTextures();
        if (!SystemInfo.supportsRenderTextures)
            enabled = false;
    }

    // What the floor materials showed before the mirror image; kept before the first enable hands them the
    // mirror texture (which runs before Start), so that disabling gives them back.
    private void KeepInitialTextures()
    {
        if (initialTextures != null)
            return;
        initialTextures = new Texture2D[targetMaterials.Length];
        for (int i = 0; i < targetMaterials.Length; i++)
            initialTextures[i] =
                targetMaterials[i] != null ? targetMaterials[i].GetTexture(textureProperty) as Texture2D : null;
    }

    public void OnEnable()
    {
        KeepInitialTextures();
        if (reflectionCamera == null)
        {
            // The game's high-resolution switch, cleared by the device profile where it costs too much.
            highResolution = CameraEffects.Enabled;
            reflectionCamera = CreateCamera();
        }
        if (reflectionCamera == null)
            return;
        foreach (Material material in targetMaterials)
            if (material != null)
                material.SetTexture(textureProperty, reflectionCamera.targetTexture);
    }

    public void OnDisable()
    {
        if (initialTextures == null)
            return;
        for (int i = 0; i < targetMaterials.Length && i < initialTextures.Length; i++)
            if (targetMaterials[i] != null)
                targetMaterials[i].SetTexture(textureProperty, initialTextures[i]);
    }

    public void OnDestroy()
    {
        if (initialTextures != null)
            foreach (Texture2D texture in initialTextures)
                if (texture != null)
                    Destroy(texture);
        initialTextures = null;
        reflectors = null;
        if (targetMaterials != null)
            foreach (Material material in targetMaterials)
                if (material != null)
                    material.SetTexture(textureProperty, null);
        targetMaterials = null;
        plane = null;
        reflectionCamera = null;
        replacementShader = null;
    }

    public void SetHighResolution(bool value)
    {
        highResolution = value;
    }

    public void OnPreRender()
    {
        if (reflectors == null || reflectors.Length == 0 || reflectors[0] == null)
            return;
        plane = reflectors[0];
        Camera host = GetComponent<Camera>();
        // A host switched off (nothing in its culling mask) draws no floor to show the mirror image on.
        if (host != null && host.cullingMask != 0)
            RenderReflection(host, reflectionCamera);
    }

    private Camera CreateCamera()
    {
        Camera host = GetComponent<Camera>();
        if (host == null)
        {
            Debug.LogError("PlanarReflection: '" + gameObject.name + "' has no camera to mirror");
            return null;
        }
        GameObject cameraObject = new GameObject(gameObject.name + CameraSuffix, typeof(Camera));
        Camera mirror = cameraObject.GetComponent<Camera>();
        mirror.backgroundColor = Color.black;
        mirror.clearFlags = CameraClearFlags.SolidColor;
        mirror.depth = host.depth - 1f;
        mirror.targetTexture = CreateTexture(host, highResolution);
        mirror.cullingMask = cullingMask;
        mirror.enabled = false;
        return mirror;
    }

    // The mirror texture's size for a host camera: three quarters (high resolution) or half of its pixels.
    public static int[] TextureSize(float pixelWidth, float pixelHeight, bool high)
    {
        float scale = high ? 0.75f : 0.5f;
        return new int[] { (int)Mathf.Floor(pixelWidth * scale), (int)Mathf.Floor(pixelHeight * scale) };
    }

    public static RenderTexture CreateTexture(Camera host, bool high)
    {
        RenderTextureFormat format = SystemInfo.SupportsRenderTextureFormat(RenderTextureFormat.RGB565)
                                         ? RenderTextureFormat.RGB565
                                         : RenderTextureFormat.Default;
        int[] size = TextureSize(host.pixelWidth, host.pixelHeight, high);
        RenderTexture texture = new RenderTexture(size[0], size[1], 24, format);
        texture.hideFlags = HideFlags.DontSave;
        return texture;
    }

    public void RenderReflection(Camera source, Camera mirror)
    {
        if (mirror == null)
            return;
        mirror.depthTextureMode = DepthTextureMode.None;
        mirror.backgroundColor = Color.black;
        mirror.clearFlags = CameraClearFlags.SolidColor;
        mirror.renderingPath = RenderingPath.Forward;
        mirror.backgroundColor = clearColour;
        GL.SetRevertBackfacing(true);
        Transform sourceTransform = source.transform;
        Transform mirrorTransform = mirror.transform;
        Vector3 angles = sourceTransform.eulerAngles;
        mirrorTransform.eulerAngles = new Vector3(-angles.x, angles.y, angles.z);
        mirrorTransform.position = sourceTransform.position;

        Vector3 pos = plane.transform.position;
        Vector3 normal = Vector3.up;
        float d = -Vector3.Dot(normal, pos) - clipPlaneOffset;
        Matrix4x4 reflection = ReflectionMatrix(new Vector4(normal.x, normal.y, normal.z, d));
        lastSourcePosition = sourceTransform.position;
        Vector3 newPosition = reflection.MultiplyPoint(lastSourcePosition);
        mirror.worldToCameraMatrix = source.worldToCameraMatrix * reflection;
        Vector4 clip = CameraSpacePlane(mirror.worldToCameraMatrix, pos, normal, 1f, clipPlaneOffset);
        mirror.projectionMatrix = ObliqueProjection(source.projectionMatrix, clip);
        mirrorTransform.position = newPosition;
        mirrorTransform.eulerAngles = new Vector3(-angles.x, angles.y, angles.z);
        mirror.RenderWithShader(replacementShader, ReplacementTag);
        GL.SetRevertBackfacing(false);
    }

    // The reflection about the plane (a, b, c, d) with a unit normal.
    public static Matrix4x4 ReflectionMatrix(Vector4 plane)
    {
        float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
        Matrix4x4 m = new Matrix4x4();
        m.m00 = 1f - 2f * a * a;
        m.m01 = -2f * a * b;
        m.m02 = -2f * a * c;
        m.m03 = -2f * a * d;
        m.m10 = -2f * b * a;
        m.m11 = 1f - 2f * b * b;
        m.m12 = -2f * b * c;
        m.m13 = -2f * b * d;
        m.m20 = -2f * c * a;
        m.m21 = -2f * c * b;
        m.m22 = 1f - 2f * c * c;
        m.m23 = -2f * c * d;
        m.m30 = 0f;
        m.m31 = 0f;
        m.m32 = 0f;
        m.m33 = 1f;
        return m;
    }

    // The plane through pos (moved by offset along normal) with that normal, in the camera's space.
    public static Vector4 CameraSpacePlane(Matrix4x4 worldToCamera, Vector3 pos, Vector3 normal, float side,
                                           float offset)
    {
        Vector3 offsetPos = pos + normal * offset;
        Vector3 p = worldToCamera.MultiplyPoint(offsetPos);
        Vector3 n = worldToCamera.MultiplyVector(normal).normalized * side;
        return new Vector4(n.x, n.y, n.z, -Vector3.Dot(p, n));
    }

    private static float Sgn(float a)
    {
        return a > 0f ? 1f : (a < 0f ? -1f : 0f);
    }

    // The projection with its near plane replaced by the clip plane (camera space).
    public static Matrix4x4 ObliqueProjection(Matrix4x4 projection, Vector4 clip)
    {
        Vector4 q = projection.inverse * new Vector4(Sgn(clip.x), Sgn(clip.y), 1f, 1f);
        Vector4 c = clip * (2f / Vector4.Dot(clip, q));
        projection[2] = c.x - projection[3];
        projection[6] = c.y - projection[7];
        projection[10] = c.z - projection[11];
        projection[14] = c.w - projection[15];
        return projection;
    }
}
