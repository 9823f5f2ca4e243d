using System;
using System.Collections;
using System.Globalization;
using System.IO;
using System.Text;
using VantleEngine;

// Square pictures of dressed cars: rendered by the studio camera, saved as PNG files in a folder per player
// profile under the temporary cache folder, and loaded back for the menus. A file's name holds everything
// that changes the picture, so a changed car gets a new file and the older ones can be deleted.
public class ThumbnailCache : MonoBehaviour
{
    public const string CacheFolderName = "Thumbnails";
    public const string DefaultFolderName = "default";
    // The car's child that never shows in a picture, and the layer only the studio camera sees.
    public const string HiddenChildName = "Showroom Only";
    public const string LayerName = "Thumbnail";
    public const string CubemapProperty = "_Cube";
    public const string Extension = ".png";
    // Every piece of a name is hex-encoded or a number, so the separator never occurs inside one.
    public const char Separator = '-';
    private const string FormatPlain = "{0}-{1}-{2}-{3}-{4}.png";
    private const string FormatDecal = "{0}-{1}-{2}-{3}-{4}-{5}.png";

    public static ThumbnailCache Instance;

    // Edge length of a picture in pixels.
    public static int imageSize = 256;

    private static Action<Texture2D> noCallback;

    public Transform anchor;
    public Camera captureCamera;
    public Light keyLight;
    public Light fillLight;
    public Texture environmentCubemap;
    // The current folder, relative to the cache folder; its full path is `folder`.
    private string relativeFolder;

    public string folder
    {
        get { return relativeFolder != null ? FileUtils.GetPath(relativeFolder) : null; }
        set
        {
            string relative = RelativeToCache(value);
            if (relative == null)
            {
                Debug.LogError("ThumbnailCache: the folder '" + value + "' is not inside the cache folder; kept " + folder);
                return;
            }
            relativeFolder = relative;
            CreateFolder();
        }
    }

    public void Awake()
    {
        Instance = this;
        if (iPhone.generation == iPhoneGeneration.iPad3Gen)
            imageSize = 512;
        SetFolder(DefaultFolderName);
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void UseProfileFolder()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile profile = profiles != null ? profiles.Current : null;
        string id = profile != null ? profile.GetStorageId() : null;
        SetFolder(profiles != null && !string.IsNullOrEmpty(id) ? Encode(id) : DefaultFolderName);
    }

    private void SetFolder(string name)
    {
        string relative = FileUtils.JoinPlainName(CacheFolderName, name);
        if (relative == null)
        {
            Debug.LogError("ThumbnailCache: '" + name + "' cannot name a cache folder");
            return;
        }
        relativeFolder = relative;
        CreateFolder();
    }

    private void CreateFolder()
    {
        string path = folder;
        if (!Directory.Exists(path))
            Directory.CreateDirectory(path);
    }

    // A full path inside the cache folder as a name relative to it; null outside it.
    private static string RelativeToCache(string path)
    {
        if (string.IsNullOrEmpty(path))
            return null;
        string root = Path.GetFullPath(FileUtils.CacheFolder).TrimEnd('/') + "/";
        string full = Path.GetFullPath(path).TrimEnd('/');
        if (!full.StartsWith(root, StringComparison.Ordinal))
            return null;
        string relative = full.Substring(root.Length);
        return FileUtils.IsInsideFolder(relative) ? relative : null;
    }

    // Lower-case hex of the text's UTF-8 bytes: a plain name whatever the text holds.
    public static string Encode(string text)
    {
        var encoded = new StringBuilder();
        foreach (byte b in Encoding.UTF8.GetBytes(text ?? ""))
            encoded.Append(b.ToString("x2", CultureInfo.InvariantCulture));
        return encoded.ToString();
    }

    public static int ContentRevision()
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        return client != null && client.IsLoaded ? client.Database.GetVersionNumber() : 0;
    }

    public string GetFileName(CarGarageInstance record)
    {
        int revision = ContentRevision();
        string plate = Encode(record.Plate != null ? record.Plate.text : "");
        string key = Encode(record.CarKey);
        CultureInfo invariant = CultureInfo.InvariantCulture;
        if (string.IsNullOrEmpty(record.DecalName))
            return string.Format(invariant, FormatPlain, key, record.PaintIndex, imageSize, revision, plate);
        string[] pieces = record.DecalName.Split('_');
        string decal = Encode(pieces[pieces.Length - 1]);
        return string.Format(invariant, FormatDecal, key, decal, record.PaintIndex, imageSize, revision, plate);
    }

    // The record's file inside the current folder; null (logged) when no such file can be named.
    public string GetPath(CarGarageInstance record)
    {
        string name = FileUtils.JoinPlainName(relativeFolder, GetFileName(record));
        if (name == null)
        {
            Debug.LogError("ThumbnailCache: no picture file for the car '" + record.CarKey + "'");
            return null;
        }
        return FileUtils.GetPath(name);
    }

    public bool Exists(CarGarageInstance record)
    {
        string path = GetPath(record);
        FileUtils.WaitForWritesTo(path);
        return path != null && File.Exists(path);
    }

    public Texture2D Load(CarGarageInstance record)
    {
        string path = GetPath(record);
        FileUtils.WaitForWritesTo(path);
        if (path == null || !File.Exists(path))
            return null;
        byte[] bytes = File.ReadAllBytes(path);
        var texture = new Texture2D(imageSize, imageSize, TextureFormat.ARGB32, false);
        // Bytes that are no image load as the engine's RGB24 placeholder; a PNG decodes to ARGB32.
        if (!texture.LoadImage(bytes) || texture.format != TextureFormat.ARGB32)
        {
            // Gone, so the car is pictured again rather than failing here on every load.
            Debug.LogError("ThumbnailCache: the picture " + path + " is not a PNG image; it is deleted");
            Destroy(texture);
            try
            {
                File.Delete(path);
            }
            catch (Exception)
            {
            }
            return null;
        }
        texture.filterMode = FilterMode.Trilinear;
        return texture;
    }

    // Deletes the car's other pictures: the files whose names begin with its key and the separator. The
    // temporary file of the current picture, still being written, is left to its writer; another picture's is
    // deleted with its picture once that picture's writes are done.
    public void DeleteStale(CarGarageInstance record)
    {
        string current = GetFileName(record).ToLowerInvariant();
        string key = (Encode(record.CarKey) + Separator).ToLowerInvariant();
        string path = folder;
        if (path == null || !Directory.Exists(path))
            return;
        foreach (string file in Directory.GetFiles(path))
        {
            string name = Path.GetFileName(file).ToLowerInvariant();
            if (name == current || name == current + FileUtils.WritingSuffix ||
                !name.StartsWith(key, StringComparison.Ordinal))
                continue;
            string picture = name.EndsWith(FileUtils.WritingSuffix, StringComparison.Ordinal)
                                 ? file.Substring(0, file.Length - FileUtils.WritingSuffix.Length)
                                 : file;
            try
            {
                FileUtils.WaitForWritesTo(picture);
                File.Delete(file);
                if (picture != file)
                    File.Delete(picture);
            }
            catch (Exception)
            {
            }
        }
    }

    public void Clear()
    {
        string path = folder;
        if (path == null)
            return;
        FileUtils.FinishWrites();
        if (Directory.Exists(path))
            Directory.Delete(path, true);
        Directory.CreateDirectory(path);
    }

    public void RenderCar(string carKey, Action<Texture2D> callback)
    {
        var record = new CarGarageInstance();
        record.SetUp(carKey);
        RenderGarageCar(record, callback);
    }

    public void RenderCar(string carKey)
    {
        RenderCar(carKey, NoCallback());
    }

    public void RenderGarageCar(CarGarageInstance record)
    {
        RenderGarageCar(record, NoCallback());
    }

    public void RenderGarageCar(CarGarageInstance record, Action<Texture2D> callback)
    {
        var loader = new CarAssetRequest(record.CarKey, BundleSlot.Slot1, BundleSlot.Slot3, gameObject);
        loader.Start((key, car, decalRoot) =>
        {
            CarAppearance appearance = car != null ? car.GetComponent<CarAppearance>() : null;
            if (appearance != null)
                Dress(appearance, record, decalRoot);
            StartCoroutine(CaptureAfterFrame(record, car, null, picture =>
            {
                // The studio's copy stands where its slot made it, on the showroom's turntable: out of sight
                // once pictured.
                if (car != null)
                    car.SetActiveRecursively(false);
                if (callback != null)
                    callback(picture);
            }));
        }, key =>
        {
            if (callback != null)
                callback(null);
        });
    }

    private static Action<Texture2D> NoCallback()
    {
        if (noCallback == null)
            noCallback = texture => { };
        return noCallback;
    }

    // The record's paint and decals, applied at once.
    private static void Dress(CarAppearance appearance, CarGarageInstance record, GameObject decalRoot)
    {
        appearance.SetVariant(record.PaintIndex);
        appearance.ApplyDecals(decalRoot, true);
    }

    // A model made this frame is drawn from the next one on: the capture waits for it.
    public IEnumerator CaptureAfterFrame(CarGarageInstance record, GameObject car, Texture plateTexture,
                                         Action<Texture2D> callback)
    {
        yield return null;
        Capture(record, car, plateTexture, callback);
    }

    public void Capture(CarGarageInstance record, GameObject car, Texture plateTexture, Action<Texture2D> callback)
    {
        if (car == null || !car.active)
            return;
        CarAppearance appearance = car.GetComponent<CarAppearance>();
        Texture2D texture;
        if (appearance == null)
            texture = RenderPicture(record);
        else
        {
            var pose = appearance.gameObject.AddComponent<ThumbnailPose>();
            pose.Setup(appearance);
            Dress(appearance, record, appearance.decalRoot);
            // A plate rendered for this picture alone is freed with it.
            Texture2D ownPlate = null;
            PlateRenderer plates = PlateRenderer.Instance;
            if (plateTexture == null && plates != null && record.Plate != null)
                plateTexture = ownPlate = plates.Render(record.Plate);
            appearance.SetMaterialTexture(plateTexture);
            texture = RenderPicture(record);
            DestroyImmediate(pose);
            if (ownPlate != null)
                Destroy(ownPlate);
        }
        if (callback != null)
            callback(texture);
    }

    // Renders the studio at twice the size, halves it into the picture and saves the picture's PNG (made and
    // written on the file writer's thread; Exists and Load wait for it).
    private Texture2D RenderPicture(CarGarageInstance record)
    {
        int s = imageSize;
        RenderTexture large = RenderTexture.GetTemporary(2 * s, 2 * s, 1, RenderTextureFormat.ARGB32);
        RenderTexture.active = large;
        if (captureCamera == null)
            Debug.LogError("ThumbnailCache: no studio camera; the picture of '" + record.CarKey + "' is empty");
        else
        {
            captureCamera.targetTexture = large;
            captureCamera.Render();
            captureCamera.targetTexture = null;
        }
        RenderTexture small = RenderTexture.GetTemporary(s, s, 0, RenderTextureFormat.ARGB32);
        small.DiscardContents();
        Graphics.Blit(large, small);
        RenderTexture.active = small;
        RenderTexture.ReleaseTemporary(large);
        var texture = new Texture2D(s, s, TextureFormat.ARGB32, false);
        texture.ReadPixels(new Rect(0, 0, s, s), 0, 0);
        texture.Apply(false, false);
        RenderTexture.active = null;
        RenderTexture.ReleaseTemporary(small);
        string name = FileUtils.JoinPlainName(relativeFolder, GetFileName(record));
        if (name == null)
            Debug.LogError("ThumbnailCache: no picture file for the car '" + record.CarKey + "'; the picture is not saved");
        else
            FileUtils.QueueCachePicture(name, texture);
        return texture;
    }
}
