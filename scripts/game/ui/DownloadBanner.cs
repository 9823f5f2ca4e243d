using VantleEngine;

// While content downloads, a small banner slides in naming the network in use, with a scrolling stripe; it
// slides out when the downloads stop. States: 0 hiding, 1 hidden, 2 showing, 3 shown. A change of activity
// is noticed only once the banner has settled.
public class DownloadBanner : MonoBehaviour, IUIService
{
    public const string MessageKey = "DOWNLOAD_BANNER_MESSAGE";
    public const string CarrierNetworkKey = "DOWNLOAD_BANNER_CARRIER";
    public const string LocalNetworkKey = "DOWNLOAD_BANNER_LOCAL";
    public const float SlideSeconds = 0.3f;

    public GameObject bannerBody;
    public GameObject slider;
    public SpriteText messageText;
    public Component endPiece;
    public SpriteRoot stripe;
    public SpriteRoot background;
    public int state = 1;
    public float stripeOffset;
    public Vector3 slideOffset = new Vector3(0f, 0.15f, 0f);
    public float stateTimer;
    public Vector3 parkedFrom;
    public float lastSlide = -4f;

    public virtual void OnScreenChanged(ScreenID id)
    {
    }

    public virtual void SetVisible(bool visible)
    {
        gameObject.SetActiveRecursively(visible);
        if (bannerBody != null)
            bannerBody.SetActiveRecursively(false);
    }

    public void Awake()
    {
        SlideGroup.RegisterWithInstance(bannerBody);
    }

    public void Start()
    {
        SetSlide(1f);
        Update();
    }

    public void Update()
    {
        bool busy = IsDownloadActive();
        Animate(Time.deltaTime);
        ScrollStripe(Time.deltaTime);
        Notice(busy);
    }

    public void Notice(bool busy)
    {
        if (busy && state == 1)
            BeginShow();
        else if (!busy && state == 3)
        {
            state = 0;
            stateTimer = 0f;
        }
    }

    public void Hide()
    {
        state = 0;
        stateTimer = 0f;
    }

    public void Park(bool back)
    {
        if (bannerBody == null)
            return;
        if (!back)
        {
            parkedFrom = bannerBody.transform.localPosition;
            bannerBody.transform.localPosition = new Vector3(-1000f, -1000f, 0f);
        }
        else
            bannerBody.transform.localPosition = parkedFrom;
    }

    public static int Reachability()
    {
        return ReachabilityMonitor.Poll();
    }

    public static bool IsDownloadActive()
    {
        if (Reachability() == 0)
            return false;
        if (CachedLoaderRegistry.Instance.HasLoaders())
            return true;
        return AssetDatabaseVersionPoller.Instance != null && AssetDatabaseVersionPoller.Instance.IsRequesting;
    }

    public static bool IsOtherActivity()
    {
        if (Reachability() == 0)
            return false;
        if (ServerRequestQueue.Instance != null && ServerRequestQueue.Instance.IsSending())
            return true;
        return AccountManager.Instance != null && AccountManager.Instance.IsRequestRunning;
    }

    public static bool IsAnyActivity()
    {
        return IsDownloadActive() || IsOtherActivity();
    }

    public void BeginShow()
    {
        state = 2;
        stateTimer = 0f;
        stripeOffset = 0.9f;
        SetMessage(Reachability());
        Layout();
    }

    // The message's network wording: carrier for 1, local for 2, none otherwise.
    public static string NetworkKeyFor(int reachability)
    {
        return reachability == 1 ? CarrierNetworkKey : reachability == 2 ? LocalNetworkKey : null;
    }

    public void SetMessage(int reachability)
    {
        string network = NetworkKeyFor(reachability);
        string text = network == null
                          ? ""
                          : LocalisationManager.Format(MessageKey, LocalisationManager.GetString(network));
        if (messageText != null)
            messageText.Text = text;
    }

    public void Layout()
    {
        float textWidth = messageText != null ? messageText.TotalWidth : 0f;
        float stripeWidth = stripe != null ? stripe.width : 0f;
        float w = Mathf.Ceil((textWidth + stripeWidth + 0.06f) * 100f) / 100f;
        if (background != null)
            background.SetSize(w, background.height);
        if (endPiece != null)
            SetLocalX(endPiece.transform, w);
        if (stripe != null)
            SetLocalX(stripe.transform, w);
    }

    private static void SetLocalX(Transform t, float x)
    {
        Vector3 p = t.localPosition;
        t.localPosition = new Vector3(x, p.y, p.z);
    }

    public static float WrapStripe(float offset, float dt)
    {
        return (offset + dt) % 1f;
    }

    public void ScrollStripe(float dt)
    {
        if (state == 1)
            return;
        stripeOffset = WrapStripe(stripeOffset, dt);
        if (stripe != null && stripe.renderer != null && stripe.renderer.material != null)
            stripe.renderer.material.SetTextureOffset(UIMaterialNames.MainTexture, new Vector2(0f, stripeOffset));
    }

    public void Animate(float dt)
    {
        switch (state)
        {
        case 0:
            stateTimer += dt;
            if (stateTimer >= SlideSeconds)
            {
                stateTimer = SlideSeconds;
                state = 1;
            }
            SetSlide(stateTimer / SlideSeconds);
            break;
        case 1:
            SetSlide(1f);
            break;
        case 2:
            stateTimer += dt;
            if (stateTimer >= SlideSeconds)
            {
                stateTimer = SlideSeconds;
                state = 3;
            }
            SetSlide(1f - stateTimer / SlideSeconds);
            break;
        case 3:
            SetSlide(0f);
            break;
        }
    }

    public void SetSlide(float x)
    {
        if (x == lastSlide)
            return;
        if (x < 1f)
        {
            if (lastSlide >= 1f && bannerBody != null)
                bannerBody.SetActiveRecursively(true);
            if (slider != null)
                slider.transform.localPosition = x * slideOffset;
            lastSlide = x;
        }
        else
        {
            if (bannerBody != null)
                bannerBody.SetActiveRecursively(false);
            lastSlide = 1f;
        }
    }
}
