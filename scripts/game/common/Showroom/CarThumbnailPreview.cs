using System.Collections.Generic;
using VantleEngine;

// A developer aid: walks through every car of the car database, has the thumbnail cache take each car's
// picture and shows it on the quad with the car's key, one car every 3 seconds.
public class CarThumbnailPreview : MonoBehaviour
{
    public const string TextureProperty = "_MainTex";
    public const float Interval = 3f;

    public GameObject quad;
    public SpriteText nameLabel;
    public List<CarInfo> cars = new List<CarInfo>();
    public Texture2D thumbnail;
    public int nextIndex;
    public bool ready = true;
    public float timer = 10f;

    public void Start()
    {
        CarDatabase database = CarDatabase.Instance;
        cars = database != null ? database.GetAllCars() : new List<CarInfo>();
        ThumbnailCache cache = ThumbnailCache.Instance;
        if (cache != null)
            cache.Clear();
    }

    public void Update()
    {
        if (!ready)
            return;
        if (timer >= Interval)
        {
            RenderNext();
            timer = 0f;
        }
        else
            timer += Time.deltaTime;
    }

    private void RenderNext()
    {
        ready = false;
        if (cars == null || nextIndex >= cars.Count)
            return;
        var record = new CarGarageInstance();
        record.SetUp(cars[nextIndex].Key);
        record.PaintIndex = 0;
        var loader = new CarAssetRequest(record.CarKey, BundleSlot.Slot0, BundleSlot.Slot2, gameObject);
        nextIndex++;
        loader.Start((key, car, decal) => OnLoaded(record, car, decal), key => OnFailed(record));
    }

    private void OnLoaded(CarGarageInstance record, GameObject car, GameObject decal)
    {
        if (nameLabel != null)
            nameLabel.Text = record.CarKey;
        ThumbnailCache cache = ThumbnailCache.Instance;
        if (car == null || cache == null)
        {
            OnFailed(record);
            return;
        }
        CarAppearance appearance = car.GetComponent<CarAppearance>();
        if (appearance != null)
        {
            appearance.SetVariant(record.PaintIndex);
            appearance.ApplyDecals(decal, true);
        }
        CarPartPoser poser = car.GetComponent<CarPartPoser>();
        if (poser != null)
            poser.Setup();
        cache.StartCoroutine(cache.CaptureAfterFrame(record, car, null, OnCaptured));
    }

    private void OnCaptured(Texture2D texture)
    {
        if (thumbnail != null)
            Destroy(thumbnail);
        thumbnail = texture;
        Renderer shown = quad != null ? quad.renderer : null;
        if (shown != null && shown.sharedMaterial != null)
            shown.sharedMaterial.SetTexture(TextureProperty, texture);
        ready = true;
    }

    private void OnFailed(CarGarageInstance record)
    {
        Debug.LogError("CarThumbnailPreview: no thumbnail for the car '" + record.CarKey + "'");
    }
}
