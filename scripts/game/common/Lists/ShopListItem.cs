using VantleEngine;

// One product cell of the store: title, icon, price button, an optional bonus tag and corner badge. Three
// sit side by side in a shop row, which fills them and hears their clicks.
public class ShopListItem : MonoBehaviour
{
    public delegate void ClickHandler(ShopListItem cell);

    public const float Held = 0.7f;
    public const float Empty = 0.4f;
    public const string ValueMarker = "\"";

    public ProductData product;
    public SpriteText title;
    public SpriteText priceText;
    public StateSprite iconWide;
    public StateSprite iconTall;
    public SpriteRoot frameLeft;
    public SpriteRoot frameRight;
    public SpriteRoot frameLabel;
    public StateSprite currentIcon;
    public GameObject badgeHolder;
    public SpriteRoot badgeKind1;
    public SpriteRoot badgeKind4;
    public SpriteRoot badgeKind2;
    public SpriteRoot badgeKind3;
    public GameObject bonusTag;
    public SpriteText bonusText;
    public SpriteRoot background;
    public StyledButtonSpawner priceButton;
    public ClickHandler clickHandler;
    public int look;

    // A clone comes up with all its parts active: the tag waits for a product with extra.
    public void Awake()
    {
        if (bonusTag != null)
            bonusTag.SetActiveRecursively(false);
    }

    public void Setup(ProductData item, int mode)
    {
        product = item;
        QRXProduct offer = item != null ? item.Product : null;
        StoreProductInfo info = item != null ? item.Info : null;
        int badge = offer != null ? offer.BadgeKind : 0;
        if (badgeHolder != null)
            badgeHolder.SetActiveRecursively(badge != 0);
        if (badge != 0)
        {
            Show(badgeKind1, badge == 1);
            Show(badgeKind2, badge == 2);
            Show(badgeKind3, badge == 3);
            Show(badgeKind4, badge == 4);
        }
        int primaryBonus = offer != null ? offer.PrimaryCurrencyBonus : 0;
        int secondaryBonus = offer != null ? offer.SecondaryCurrencyBonus : 0;
        if (mode == 0 && primaryBonus > 0)
            ShowBonus(UIUtils.FormatCloseBrace(primaryBonus));
        else if (mode == 1 && secondaryBonus > 0)
            ShowBonus(UIUtils.FormatOpenBrace(secondaryBonus));
        ShowProductIcon(mode, offer != null ? offer.IconFrame : 0);
        string name = info != null && info.Title != null ? info.Title : "";
        if (title != null)
            title.SetText(name);
        SetLook(0);
        if (priceButton != null)
        {
            // Set here: the cell's prefab cannot point its own button back at the cell.
            priceButton.target = this;
            priceButton.Build();
            if (priceButton.instance != null)
                priceButton.instance.SetActiveRecursively(true);
            string price = name;
            if ((mode == 0 || mode == 1) && !NamesPrice(info))
                price = info.FullPrice;
            else if (mode == 0)
                price = UIUtils.FormatCloseBrace(offer != null ? offer.PrimaryCurrencyAmount + primaryBonus : 0);
            else if (mode == 1)
                price = UIUtils.FormatOpenBrace(offer != null ? offer.SecondaryCurrencyAmount + secondaryBonus : 0);
            priceButton.SetText(price, true, true);
        }
        if (priceText != null)
            priceText.SetText(PriceLine(info));
        UIPushButton control = priceButton != null ? priceButton.GetControl() : null;
        if (control != null && frameLabel != null)
        {
            control.RefreshCollider();
            control.transform.position = frameLabel.transform.position;
        }
        // The row the cell sits in asks the input lock for the click; the button must not ask it first.
        if (priceButton != null && priceButton.buttonPart != null)
            priceButton.buttonPart.IgnoreInputLock();
        Turn(bonusTag, Random.Range(-60f, -20f));
        Turn(badgeHolder, Random.Range(-20f, 20f));
    }

    // Whether the price shows without the button: the info has a price and its text names it. The store's own
    // descriptions ("50 gold") name none; the button then shows the price, and the text tells the amount.
    public static bool NamesPrice(StoreProductInfo info)
    {
        if (info == null || string.IsNullOrEmpty(info.FullPrice))
            return true;
        return info.Description != null && info.Description.IndexOf(info.FullPrice, System.StringComparison.Ordinal) >= 0;
    }

    // The info's text with its placeholder replaced by the value text between two markers.
    public static string PriceLine(StoreProductInfo info)
    {
        if (info == null || info.Description == null)
            return "";
        if (string.IsNullOrEmpty(info.FullPrice))
            return info.Description;
        return info.Description.Replace(info.FullPrice, ValueMarker + (info.Price ?? "") + ValueMarker);
    }

    private void ShowBonus(string text)
    {
        if (bonusTag != null)
            bonusTag.SetActiveRecursively(true);
        if (bonusText != null)
            bonusText.SetText(text);
    }

    private static void Turn(GameObject o, float degrees)
    {
        if (o == null)
            return;
        Vector3 angles = o.transform.localEulerAngles;
        o.transform.localEulerAngles = new Vector3(angles.x, angles.y, degrees);
    }

    private static void Show(Component part, bool shown)
    {
        if (part != null)
            part.gameObject.active = shown;
    }

    public void ShowProductIcon(int mode, int frameIndex)
    {
        StateSprite icon = mode == 0 ? iconWide : mode == 1 ? iconTall : null;
        Show(iconWide, icon == iconWide && icon != null);
        Show(iconTall, icon == iconTall && icon != null);
        currentIcon = icon;
        if (icon == null)
            return;
        icon.PlayAnimByIndex(0, frameIndex);
        icon.StopAnim();
        Rect uv = icon.frame.uvArea;
        if (mode == 0)
            icon.SetSize(uv.width * 5.12f, uv.height * 2.56f);
        else
            icon.SetSize(uv.width * 2.56f, uv.height * 5.12f);
    }

    public void Clear()
    {
        Show(iconWide, false);
        Show(iconTall, false);
        if (title != null)
            title.SetText("");
        SetLook(2);
        if (priceButton != null && priceButton.instance != null)
            priceButton.instance.SetActiveRecursively(false);
        if (bonusTag != null)
            bonusTag.SetActiveRecursively(false);
    }

    public bool IsEmpty()
    {
        return product == null;
    }

    public ProductData GetProduct()
    {
        return product;
    }

    public int GetLook()
    {
        return look;
    }

    public void AddClickHandler(ClickHandler handler)
    {
        clickHandler += handler;
    }

    public void RemoveClickHandler(ClickHandler handler)
    {
        clickHandler -= handler;
    }

    public void OnClicked()
    {
        if (product != null && clickHandler != null)
            clickHandler(this);
    }

    public void SetLook(int value)
    {
        look = value;
        float grey = value == 1 ? Held : value == 2 ? Empty : 1f;
        var c = new Color(grey, grey, grey, 1f);
        Tint(background, c);
        Tint(iconWide, c);
        Tint(iconTall, c);
        Tint(frameLeft, c);
        Tint(frameRight, c);
        Tint(frameLabel, c);
    }

    private static void Tint(SpriteRoot part, Color c)
    {
        if (part != null)
            part.SetColor(c);
    }

    public void Update()
    {
        Tick();
    }

    public void Tick()
    {
        UIPushButton control = priceButton != null ? priceButton.GetControl() : null;
        bool held = control != null && control.buttonState == ButtonState.Pressed;
        if (look == 0 && held)
            SetLook(1);
        else if (look == 1 && !held)
            SetLook(0);
    }
}
