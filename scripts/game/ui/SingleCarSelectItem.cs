using VantleEngine;

// One card of a grid of the player's cars: a framed picture, the car's name, a status line and its tier
// badge. The selected card grows to 115 % over 0.15 s and its name turns white; a card whose car is on its
// way counts the time down and rebuilds itself when the car arrives.
public class SingleCarSelectItem : MonoBehaviour
{
    public const string NoPictureKey = "TEXT_CAR_NO_PICTURE";
    public const float AnimationSeconds = 0.15f;
    public const float SelectedGrowth = 0.15f;
    public static readonly Color DeselectedName = new Color(0.4f, 0.4f, 0.4f, 1f);

    public delegate void SelectedHandler(SingleCarSelectItem item);

    public string carKey;
    public SpriteRoot background;
    public SpriteText nameText;
    public SpriteText statusText;
    public AnimatedSprite thumbnail;
    public WrapFrame frame;
    public Component badgeObject;
    public event SelectedHandler Selected;
    public float naturalWidth;
    public float naturalHeight;
    public float thumbBase;
    public float baseWidth;
    public float baseHeight;
    public float width;
    public float height;
    public float thumbSize;
    public bool hasStatus;
    public bool layoutDirty;
    public bool isEmpty = true;
    public bool noThumbnail = true;
    public float clock;
    public int mode;

    private static PlayerProfile Profile()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        return ReferenceEquals(manager, null) || manager == null ? null : manager.Current;
    }

    private static ArrivalScheduler Arrivals()
    {
        ArrivalScheduler scheduler = ArrivalScheduler.Instance;
        return ReferenceEquals(scheduler, null) || scheduler == null ? null : scheduler;
    }

    // A text is laid out again only when it changes (the status line is set every frame).
    private static void Show(SpriteText text, string s)
    {
        if (text != null && text.text != s)
            text.SetText(s);
    }

    public void SetCar(string key)
    {
        carKey = key;
        PlayerProfile profile = Profile();
        ArrivalScheduler arrivals = Arrivals();
        bool owned = profile != null && profile.OwnsCar(key);
        bool arriving = arrivals != null && arrivals.HasCarArrival(key);
        Texture2D picture = null;
        if (!owned && !arriving)
            Show(nameText, "");
        else
        {
            frame.SetNormal();
            if (owned)
            {
                CarGarageInstance car = profile.FindGarageCar(key);
                if (badgeObject != null)
                    badgeObject.gameObject.SetActiveRecursively(true);
                TierBadge badge = GetBadge();
                if (badge != null)
                    badge.SetTier((int)car.Tier, car.DefinitionNumber);
                noThumbnail = false;
                ThumbnailCache cache = ThumbnailCache.Instance;
                picture = ReferenceEquals(cache, null) || cache == null ? null : cache.Load(car);
            }
            if (arriving)
            {
                Show(statusText, arrivals.GetCarArrivalTimeText(key));
                hasStatus = true;
            }
            CarDatabase cars = CarDatabase.Instance;
            Show(nameText, ReferenceEquals(cars, null) || cars == null ? "" : cars.GetCarDisplayName(key));
            if (picture != null)
            {
                int size = ThumbnailCache.imageSize;
                thumbnail.SetTexture(picture);
                thumbnail.SetPixelDimensions(size, size);
                thumbnail.SetLowerLeftPixel(0, size - 1);
                thumbnail.renderer.enabled = true;
            }
            if (!arriving && picture == null)
                Show(statusText, LocalisationManager.GetString(NoPictureKey));
        }
        isEmpty = false;
        thumbnail.gameObject.active = true;
        frame.SetShown(true);
    }

    public void Reset()
    {
        Show(nameText, "");
        Show(statusText, "");
        naturalWidth = frame.GetWidth();
        naturalHeight = frame.GetHeight();
        hasStatus = false;
        isEmpty = true;
        noThumbnail = true;
        clock = 0f;
        thumbnail.gameObject.active = false;
        frame.SetShown(false);
        if (badgeObject != null)
            badgeObject.gameObject.SetActiveRecursively(false);
        frame.SetDimmed();
    }

    // The second argument only decides which side of the cell the card fills.
    public void FitInto(float a, float b)
    {
        float r = naturalWidth / naturalHeight;
        if (a / b > r)
        {
            baseWidth = a;
            baseHeight = a * naturalHeight / naturalWidth;
            thumbBase = a;
        }
        else
        {
            baseWidth = a * r;
            baseHeight = a;
            thumbBase = a * r;
        }
        layoutDirty = true;
        Update();
    }

    public void SetSelected(int m)
    {
        if (isEmpty)
            return;
        if (m != mode)
        {
            mode = m;
            clock = AnimationSeconds;
        }
        if (nameText != null)
            nameText.SetColor(m == 1 ? Color.white : DeselectedName);
    }

    public void OnTapped()
    {
        SelectedHandler handlers = Selected;
        if (handlers != null)
            handlers(this);
    }

    public bool IsEmpty()
    {
        return isEmpty;
    }

    public bool HasNoThumbnail()
    {
        return noThumbnail;
    }

    public string GetCarKey()
    {
        return carKey;
    }

    public Vector2 GetNaturalSize()
    {
        return new Vector2(naturalWidth, naturalHeight);
    }

    public Vector2 GetBaseSize()
    {
        return new Vector2(baseWidth, baseHeight);
    }

    public TierBadge GetBadge()
    {
        return badgeObject != null ? badgeObject.GetComponent(typeof(TierBadge)) as TierBadge : null;
    }

    public void UpdateStatus()
    {
        if (!hasStatus)
            return;
        PlayerProfile profile = Profile();
        if (profile != null && profile.OwnsCar(carKey))
        {
            string key = carKey;
            Reset();
            SetCar(key);
            return;
        }
        ArrivalScheduler arrivals = Arrivals();
        if (arrivals != null)
            Show(statusText, arrivals.GetCarArrivalTimeText(carKey));
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float dt)
    {
        UpdateStatus();
        if (layoutDirty)
            layoutDirty = false;
        else if (clock == 0f)
            return;
        clock = Mathf.Max(clock - dt, 0f);
        float t = clock / AnimationSeconds;
        float grow = 1f + SelectedGrowth * (mode == 0 ? t : 1f - t);
        width = baseWidth * grow;
        height = baseHeight * grow;
        thumbSize = thumbBase * grow;
        thumbnail.SetSize(thumbSize, thumbSize);
        bool ends = t <= 0f || t >= 1f;
        float w = ends ? UIUtils.Round2(width) : width;
        float h = ends ? UIUtils.Round2(height) : height;
        if (nameText != null)
            UIUtils.SetLocalY(nameText.gameObject, ends ? UIUtils.Round2(-height / 2f) : -height / 2f);
        frame.Layout(w, h);
        if (background != null)
            background.SetSize(w, h);
        TierBadge badge = GetBadge();
        if (badge != null)
            badge.SetPosition(-width / 2f - 0.02f, height / 2f + 0.04f);
        UIUtils.SetLocalY(thumbnail.gameObject, 0.08f);
    }
}
