using VantleEngine;

// Turns number plates into 128 x 64 textures in its small studio: the background colour and the tinted
// frame are blitted, then the studio camera draws the text over them. Requests run at the main camera's next
// render and answer every caller that asked for the same plate before it ran.
public partial class PlateRenderer : MonoBehaviour
{
    public const string CameraChildName = "Plate Camera";
    public const string TextObjectName = "Plate Text";
    public const string LayerName = "Plates";
    public const string CurrentCarKeyPrefix = "plate.current:";
    public const string PlateKeyPrefix = "plate.other:";
    public const string ColourProperty = "_Color";
    public const string TintProperty = "_Tint";
    public const int Width = 128;
    public const int Height = 64;

    public static PlateRenderer Instance;

    public Material fontMaterial;
    public TextAsset fontDefinition;
    public Shader backgroundShader;
    public Texture frameTexture;
    public Shader frameShader;
    public Camera plateCamera;
    public Material backgroundMaterial;
    public Material frameMaterial;
    public SpriteText plateText;
    public string lastPlayerPlateText = string.Empty;
    public Texture playerPlateTexture;
    public Texture lastPlateTexture;

    // The player's plate texture for the race car: the current car's, or none before one was rendered.
    public static Texture PlayerMaterialTexture
    {
        get { return Instance != null ? Instance.playerPlateTexture : null; }
    }

    // Frees the texture of the last other plate (an opponent's) once its car is gone.
    public static void ReleaseWork()
    {
        if (Instance != null)
            Instance.ClearLastTexture();
    }

    public void Awake()
    {
        Instance = this;
        Transform studio = transform.Find(CameraChildName);
        plateCamera = studio != null ? studio.GetComponent<Camera>() : null;
        if (plateCamera == null)
            Debug.LogError("PlateRenderer: no camera on the child '" + CameraChildName + "'; plates show no text");
        var textObject = new GameObject(TextObjectName);
        int layer = LayerMask.NameToLayer(LayerName);
        if (layer >= 0)
            textObject.layer = layer;
        textObject.transform.parent = transform;
        textObject.transform.localPosition = Vector3.zero;
        textObject.transform.localRotation = Quaternion.identity;
        textObject.AddComponent<MeshFilter>();
        textObject.AddComponent<MeshRenderer>();
        plateText = textObject.AddComponent<SpriteText>();
        plateText.text = textObject.name;
        plateText.matchScreenPixels = true;
        plateText.spacingFactor = 0.66f;
        plateText.anchor = (SpriteText.AnchorPoint)4;
        plateText.alignment = (SpriteText.LineAlignment)1;
        if (fontDefinition != null)
            plateText.SetFont(fontDefinition, fontMaterial);
        plateText.color = Color.white;
        if (backgroundShader != null)
            backgroundMaterial = new Material(backgroundShader);
        if (frameShader != null)
        {
            frameMaterial = new Material(frameShader);
            frameMaterial.mainTexture = frameTexture;
        }
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public Texture2D Render(NumberPlate plate)
    {
        RenderTexture rt = RenderTexture.GetTemporary(Width, Height, 0, RenderTextureFormat.ARGB32);
        if (backgroundMaterial != null)
        {
            backgroundMaterial.SetColor(ColourProperty, plate.backgroundColour);
            Graphics.Blit(null, rt, backgroundMaterial);
        }
        if (frameMaterial != null && frameTexture != null)
        {
            frameMaterial.SetColor(TintProperty, plate.frameColour);
            Graphics.Blit(frameTexture, rt, frameMaterial);
        }
        RenderTexture.active = rt;
        if (plateCamera != null && plateText != null)
        {
            plateCamera.targetTexture = rt;
            string text = plate.text ?? string.Empty;
            plateText.gameObject.name = text;
            plateText.Text = text;
            plateText.CalcPixelSize(plateCamera);
            plateText.SetColor(plate.textColour);
            plateText.UpdateMesh();
            plateCamera.Render();
        }
        RenderTexture.active = rt;
        var texture = new Texture2D(rt.width, rt.height, TextureFormat.RGB24, false);
        texture.ReadPixels(new Rect(0, 0, rt.width, rt.height), 0, 0);
        texture.Apply(false, true);
        RenderTexture.active = null;
        if (plateCamera != null)
            plateCamera.targetTexture = null;
        RenderTexture.ReleaseTemporary(rt);
        return texture;
    }

    public void ClearLastTexture()
    {
        if (lastPlateTexture != null)
            Destroy(lastPlateTexture);
        lastPlateTexture = null;
    }
}
