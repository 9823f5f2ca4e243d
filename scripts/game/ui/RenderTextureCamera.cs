using VantleEngine;

// A small off-screen camera rendering into a 128 x 128 texture whose aspect follows the screen.
public class RenderTextureCamera : MonoBehaviour
{
    public const int TextureSize = 128;
    public const string TextureName = "UIRenderTexture";

    public static RenderTextureCamera Instance;

    public RenderTexture renderTexture;
    public new Camera camera;

    public static RenderTextureCamera GetInstance()
    {
        return Instance;
    }

    public static void SetInstance(RenderTextureCamera value)
    {
        Instance = value;
    }

    public void Awake()
    {
        Instance = this;
        camera = GetComponent(typeof(Camera)) as Camera;
    }

    public void Start()
    {
        renderTexture = new RenderTexture(TextureSize, TextureSize, 16, (RenderTextureFormat)7);
        renderTexture.name = TextureName;
        renderTexture.wrapMode = (TextureWrapMode)0;
        renderTexture.Create();
        camera.targetTexture = renderTexture;
        camera.rect = new Rect(0f, 0f, (float)GetUsedWidth() / GetTextureWidth(),
                               (float)GetUsedHeight() / GetTextureHeight());
        camera.aspect = (float)Screen.width / Screen.height;
    }

    public void OnDestroy()
    {
        Instance = null;
    }

    public RenderTexture GetRenderTexture()
    {
        return renderTexture;
    }

    public int GetTextureWidth()
    {
        return TextureSize;
    }

    public int GetTextureHeight()
    {
        return TextureSize;
    }

    public int GetUsedWidth()
    {
        return TextureSize;
    }

    public int GetUsedHeight()
    {
        return TextureSize;
    }
}
