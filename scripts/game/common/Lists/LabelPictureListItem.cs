using System.Collections;
using VantleEngine;

// A stretch row with a label and a picture: the picture is a texture the list hands over or an asset the
// row asks the asset system for, with a loading indicator after 0.2 s. The picture fades to a quarter of
// its brightness while the row is locked or disabled, and brightens while the row is pressed.
public class LabelPictureListItem : StretchListItem
{
    public const float PixelsPerUnit = 200f;
    public const float LoadingDelay = 0.2f;
    public const float FadeSeconds = 0.5f;
    public const float DimBrightness = 0.25f;
    public const float PressedBrightness = 0.8f;
    public const float NormalBrightness = 0.4f;
    public const float LabelledPictureY = 0.07f;
    // A picture wider than its row is drawn this much narrower than the row, its height in proportion.
    public const float PictureMargin = 0.1f;
    public const string BrightnessProperty = "_Brightness";
    public const string FailedPrefix = "LabelPictureListItem: the picture failed to load: ";
    public const string NoBundlePrefix = "LabelPictureListItem: no bundle for the picture: ";
    public const string NoTexturePrefix = "LabelPictureListItem: the picture's bundle holds no texture: ";

    public AnimatedSprite picture;
    public SpriteRoot loadingIndicator;
    public SpriteText label;
    public Texture2D loadedTexture;
    public int value = -1;
    public bool loadingShown;
    public bool pictureShown;
    public float fadeTimer;
    public float lastBrightness = -1f;
    public bool requestPending;
    public Color labelColour = new Color(0.25f, 0.25f, 0.25f, 1f);
    public Color labelColourDimmed = new Color(0.25f, 0.25f, 0.25f, 0.25f);
    private FileLoadCallback m_Loaded;
    // Whether the picture is shown, kept here so that the idle frame asks the engine nothing.
    private bool m_PictureOn;

    public void SetupWithTexture(int rowValue, string textKey, Texture2D texture, float rowWidth, bool leftBadge,
                                 bool rightBadge, bool upperCase)
    {
        Begin(rowValue, textKey, upperCase);
        Layout(rowWidth, leftBadge, rightBadge);
        if (texture != null)
            ShowTexture(texture);
        pictureShown = true;
        loadingShown = false;
        ApplyPictureFlags(false);
        PlacePicture();
    }

    public void SetupWithAsset(int rowValue, string textKey, string assetName, float rowWidth, bool leftBadge,
                               bool rightBadge, bool upperCase)
    {
        Begin(rowValue, textKey, upperCase);
        loadedTexture = null;
        AssetRequestManager assets = AssetRequestManager.Instance;
        if (assets != null)
        {
            if (m_Loaded == null)
                m_Loaded = OnAssetLoaded;
            requestPending = assets.RequestAsset(assetName, m_Loaded, this);
        }
        else
            Debug.LogWarning(FailedPrefix + assetName + " (no asset system)");
        Layout(rowWidth, leftBadge, rightBadge);
        loadingShown = false;
        pictureShown = false;
        ApplyPictureFlags(false);
        PlacePicture();
        StartCoroutine(ShowLoadingAfterDelay());
    }

    private void Begin(int rowValue, string textKey, bool upperCase)
    {
        StopAllCoroutines();
        if (label != null)
            label.SetColor(labelColour);
        requestPending = false;
        fadeTimer = 0f;
        lastBrightness = -1f;
        m_PictureOn = picture != null && picture.gameObject.active;
        name = LocalisationManager.GetString(textKey);
        if (label != null)
            label.SetText(upperCase ? name.ToUpper() : name);
        value = rowValue;
    }

    public IEnumerator ShowLoadingAfterDelay()
    {
        yield return new WaitForSeconds(LoadingDelay);
        if (loadedTexture == null && !pictureShown)
        {
            loadingShown = true;
            ApplyPictureFlags(true);
        }
    }

    public void OnAssetLoaded(string assetName, AssetBundle bundle, FileLoadResult result, object owner)
    {
        if (result != FileLoadResult.Ok)
        {
            Debug.LogWarning(FailedPrefix + assetName);
            return;
        }
        if (bundle == null)
        {
            Debug.LogWarning(NoBundlePrefix + assetName);
            return;
        }
        Object[] objects = bundle.LoadAll();
        Texture2D texture = null;
        if (objects != null && objects.Length > 0)
            texture = objects[objects.Length >= 2 ? 1 : 0] as Texture2D;
        if (texture == null)
        {
            // Left as a failed load leaves it; the bundle goes back to the asset system.
            Debug.LogWarning(NoTexturePrefix + assetName);
            ReleaseAsset(assetName);
            return;
        }
        loadedTexture = texture;
        loadingShown = false;
        pictureShown = true;
        ApplyPictureFlags(true);
        ShowTexture(texture);
        ReleaseAsset(assetName);
    }

    private void ReleaseAsset(string assetName)
    {
        AssetRequestManager assets = AssetRequestManager.Instance;
        if (assets != null)
            assets.ReleaseAsset(assetName, this);
        requestPending = false;
    }

    // The whole texture as the picture's one frame, at 200 pixels per unit.
    private void ShowTexture(Texture2D texture)
    {
        if (picture == null)
            return;
        picture.SetTexture(texture);
        Vector2 size = PictureSize(texture.width / PixelsPerUnit, texture.height / PixelsPerUnit, width);
        picture.Setup(size.x, size.y, new Vector2(0f, texture.height - 1), new Vector2(texture.width, texture.height));
        lastBrightness = -1f;
    }

    // The picture's size in its row: its own, or fitted inside a row narrower than it.
    public static Vector2 PictureSize(float w, float h, float rowWidth)
    {
        if (rowWidth <= PictureMargin || w <= rowWidth)
            return new Vector2(w, h);
        float fitted = rowWidth - PictureMargin;
        return new Vector2(fitted, h * fitted / w);
    }

    public void ApplyPictureFlags(bool restartFade)
    {
        if (picture == null || loadingIndicator == null)
            return;
        if (restartFade)
            fadeTimer = FadeSeconds;
        picture.gameObject.active = pictureShown;
        loadingIndicator.gameObject.active = loadingShown;
        m_PictureOn = pictureShown;
    }

    public void PlacePicture()
    {
        float y = name == "" ? 0f : LabelledPictureY;
        if (picture != null)
            UIUtils.SetLocalY(picture.gameObject, y);
        if (loadingIndicator != null)
            UIUtils.SetLocalY(loadingIndicator.gameObject, y);
    }

    public int GetValue()
    {
        return value;
    }

    public override bool IsReady()
    {
        return pictureShown;
    }

    public override void Release()
    {
        if (AssetRequestManager.Instance != null && requestPending)
        {
            AssetRequestManager.Instance.CancelRequestsOf(this);
            requestPending = false;
        }
        loadedTexture = null;
    }

    public override void Hide()
    {
        SetShown(picture, false);
        SetShown(loadingIndicator, false);
        SetShown(label, false);
        m_PictureOn = false;
        base.Hide();
    }

    public override void Detach()
    {
        picture = null;
        loadingIndicator = null;
        loadedTexture = null;
        m_PictureOn = false;
        base.Detach();
    }

    public override void Show()
    {
        ApplyPictureFlags(false);
        SetShown(label, true);
        base.Show();
    }

    public override void SetState(int state)
    {
        base.SetState(state);
        switch (state)
        {
        case 0:
            SetLabelColour(labelColour);
            pressedLook = false;
            UpdatePressedLook();
            break;
        case 1:
            SetLabelColour(labelColour);
            break;
        case 2:
            SetLabelColour(labelColourDimmed);
            break;
        }
    }

    private void SetLabelColour(Color c)
    {
        if (label != null)
            label.SetColor(c);
    }

    public override void SetSelected(bool value)
    {
        if (value != selected)
        {
            fadeTimer = FadeSeconds;
            SetLabelColour(value ? labelColourDimmed : labelColour);
        }
        base.SetSelected(value);
    }

    public float TargetBrightness()
    {
        if (!m_PictureOn || ReferenceEquals(picture, null) || disabled || selected)
            return DimBrightness;
        return 1f;
    }

    public override void UpdateContent()
    {
        Fade(fadeTimer > 0f ? Time.deltaTime : 0f);
        TrackPress();
    }

    // One frame of the brightness fade.
    public void Fade(float dt)
    {
        float brightness = TargetBrightness();
        if (fadeTimer > 0f)
        {
            fadeTimer = Mathf.Max(fadeTimer - dt, 0f);
            float t = fadeTimer / FadeSeconds;
            brightness = disabled || selected ? DimBrightness + 0.75f * t : DimBrightness + 0.75f * (1f - t);
        }
        if (brightness != lastBrightness)
        {
            lastBrightness = brightness;
            SetBrightness(brightness);
        }
    }

    private void SetBrightness(float brightness)
    {
        if (ReferenceEquals(picture, null) || !picture)
            return;
        Renderer r = picture.renderer;
        if (r != null)
            r.material.SetFloat(BrightnessProperty, brightness);
    }

    public override void UpdatePressedLook()
    {
        base.UpdatePressedLook();
        if (pressedLook)
            SetBrightness(PressedBrightness);
        else
        {
            // Let go: the next frame puts back the fade's brightness, so a released row does not stay dim.
            SetBrightness(NormalBrightness);
            lastBrightness = -1f;
        }
    }
}
