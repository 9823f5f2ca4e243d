using VantleEngine;

// The store's entry (29): two large buttons that open the store on the secondary-currency products (category
// 1) or on the primary-currency products (category 0), and an information text, laid out under the header. It
// can tell the player that in-app purchases are blocked.
public class StoreEntryPanel : MenuPanel
{
    public const string BlockedPopupId = StoreScreen.BlockedPopupId;
    public const float InfoWidth = 1.8f;
    public const float InfoGap = 0.12f;

    public GameObject categoryOneButton;
    public GameObject categoryZeroButton;
    public GameObject infoText;

    private ChangeCallback m_OpenOne;
    private ChangeCallback m_OpenZero;

    public override ScreenID GetID()
    {
        return ScreenID.Screen29;
    }

    public override void Release()
    {
    }

    public StyledButtonSpawner GetCategoryOneButton()
    {
        return categoryOneButton != null ? (StyledButtonSpawner)categoryOneButton.GetComponent(typeof(StyledButtonSpawner)) : null;
    }

    public StyledButtonSpawner GetCategoryZeroButton()
    {
        return categoryZeroButton != null ? (StyledButtonSpawner)categoryZeroButton.GetComponent(typeof(StyledButtonSpawner)) : null;
    }

    public override void OnShown(bool back)
    {
        ScreenButtons.BuildAll(this);
        RemoveHandlers();
        m_OpenOne = OpenCategoryOne;
        m_OpenZero = OpenCategoryZero;
        UIPushButton one = Control(GetCategoryOneButton());
        UIPushButton zero = Control(GetCategoryZeroButton());
        if (one != null)
            one.AddChangeCallback(m_OpenOne);
        if (zero != null)
            zero.AddChangeCallback(m_OpenZero);
        base.OnShown(back);
        Layout();
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
        RemoveHandlers();
    }

    public override void OnDestroy()
    {
        RemoveHandlers();
        base.OnDestroy();
    }

    private void RemoveHandlers()
    {
        UIPushButton one = Control(GetCategoryOneButton());
        UIPushButton zero = Control(GetCategoryZeroButton());
        if (one != null && m_OpenOne != null)
            one.RemoveChangeCallback(m_OpenOne);
        if (zero != null && m_OpenZero != null)
            zero.RemoveChangeCallback(m_OpenZero);
        m_OpenOne = null;
        m_OpenZero = null;
    }

    private static UIPushButton Control(StyledButtonSpawner spawner)
    {
        return spawner != null ? spawner.GetControl() : null;
    }

    // The two buttons share the height under the header in three equal gaps; the information text stands beside.
    public void Layout()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        float h = overlay != null ? overlay.GetBarHeight() : 0f;
        float height = UIScale.GetUnitsPerScreenHeight() - h;
        StyledButtonSpawner first = GetCategoryOneButton();
        StyledButtonSpawner second = GetCategoryZeroButton();
        Vector2 a = Size(first);
        Vector2 b = Size(second);
        float gap = (height - (a.y + b.y)) / 3f;
        if (second != null)
            UIUtils.SetLocalY(categoryZeroButton, UIUtils.Round2(-h - gap - b.y / 2f));
        if (first != null)
            UIUtils.SetLocalY(categoryOneButton, UIUtils.Round2(-h - 2f * gap - b.y - a.y / 2f));
        if (infoText != null)
            UIUtils.SetLocalY(infoText, UIUtils.Round2(-h - gap + 0.08f - 0.36f));
        float w = UIScale.GetUnitsPerScreenWidth();
        float side = (w - (a.x + InfoWidth + InfoGap)) / 3f;
        if (infoText != null)
            UIUtils.SetLocalX(infoText, UIUtils.Round2(side + (InfoWidth + InfoGap) / 2f));
        PlaceButton(second, categoryZeroButton, side);
        PlaceButton(first, categoryOneButton, side);
    }

    private static Vector2 Size(StyledButtonSpawner spawner)
    {
        UIWidget widget = spawner != null ? spawner.GetWidget() : null;
        return widget != null ? widget.GetSize() : Vector2.zero;
    }

    // Left of the centre by the side margin, the button's side piece and half its frame.
    private static void PlaceButton(StyledButtonSpawner spawner, GameObject holder, float side)
    {
        var button = spawner != null ? spawner.GetWidget() as ButtonWidget : null;
        if (button == null || holder == null)
            return;
        float piece = button.normalLeft != null ? button.normalLeft.width : 0f;
        float frame = button.normalCentre != null ? button.normalCentre.width : 0f;
        UIUtils.SetLocalX(holder, UIUtils.Round2(-side - piece - frame / 2f));
    }

    public void OpenCategoryOne(IUIObject control)
    {
        OpenStore(1);
    }

    public void OpenCategoryZero(IUIObject control)
    {
        OpenStore(0);
    }

    private static void OpenStore(int category)
    {
        StoreScreen.productCategory = category;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(ScreenID.Screen12);
    }

    public void ShowPurchasesBlockedPopup()
    {
        PopupManager.ShowOneButtonPopup(StoreScreen.BlockedTitleKey, StoreScreen.BlockedTextKey, true, OnBlockedButton,
                                        StoreScreen.OkLabel, 0, BlockedPopupId);
    }

    public void CheckPurchasesAllowed()
    {
        bool shown = PopupManager.IsPopupShown(BlockedPopupId);
        if (!iOS.CanHaveIAP() && !shown)
            ShowPurchasesBlockedPopup();
        else if (shown)
            PopupManager.Dismiss();
    }

    public void OnBlockedButton()
    {
    }
}
