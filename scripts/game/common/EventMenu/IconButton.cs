using VantleEngine;

// A small button showing one of five pictures by its kind, on a round background, with a marker shown
// while it is not locked.
public class IconButton : MonoBehaviour
{
    public const string ResourcePrefix = "ui/events/icon_";
    public const string BackgroundTexture = "ui/events/icon_background";
    public const string TextureProperty = "_MainTex";
    public const float Size = 0.64f;

    public static readonly string[] PictureNames = { "race", "garage", "store", "friends", "bonus" };

    public UIPushButton button;
    public AnimatedSprite picture;
    public GameObject marker;
    public AnimatedSprite background;
    public int kind;
    public int soundId = 1;
    public bool locked;
    public Vector3 storedPosition;

    public bool Locked
    {
        get { return locked; }
        set { locked = value; }
    }

    public Vector3 StoredPosition
    {
        get { return storedPosition; }
        set { storedPosition = value; }
    }

    public static string PictureName(int kind)
    {
        return kind >= 0 && kind < PictureNames.Length ? PictureNames[kind] : "";
    }

    public void Setup()
    {
        Load(picture, ResourcePrefix + PictureName(kind));
        if (button != null)
        {
            button.RemoveChangeCallback(PlaySound);
            button.AddChangeCallback(PlaySound);
        }
        soundId = locked ? 1 : 4;
        Load(background, BackgroundTexture);
    }

    // The whole texture as a 128 x 128 frame, 0.64 units square; a missing texture keeps the old one.
    private static void Load(AnimatedSprite sprite, string path)
    {
        if (sprite == null)
            return;
        var texture = Resources.Load(path) as Texture2D;
        if (texture == null)
        {
            Debug.LogWarning("IconButton: no picture '" + path + "'");
            return;
        }
        Renderer r = sprite.renderer;
        if (r != null)
            r.material.SetTexture(TextureProperty, texture);
        sprite.SetTexturePixelSize(texture.width, texture.height);
        sprite.Setup(Size, Size, new Vector2(0f, 127f), new Vector2(128f, 128f));
    }

    public void PlaySound(IUIObject control)
    {
        MusicPlayer music = MusicPlayer.Instance;
        if (!ReferenceEquals(music, null) && music != null)
            music.PlayTrack(soundId);
    }

    public void SetLocked(bool value)
    {
        locked = value;
        if (marker != null)
            marker.SetActiveRecursively(!value);
        soundId = value ? 1 : 4;
    }

    public void RefreshMarker()
    {
        if (marker != null)
            marker.SetActiveRecursively(!locked);
        soundId = 1;
    }
}
