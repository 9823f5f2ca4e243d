using VantleEngine;

// Screen 32: the hub of the current car's customisation: tuning (15), the paint shop (16) and the
// number plate (33); while the menu is moved away a share button snapshots the screen. When a purchase leaves
// something to share the showroom turns to the car, and for a number plate a bubble points at the share button.
public class CarCustomiseScreen : MenuScreen
{
    public const string LockLabel = "CarCustomiseScreen.Share";
    public const string HintKey = "CUSTOMISE_SHARE_HINT";
    public static readonly ScreenID[] EntryScreens = { ScreenID.Screen15, ScreenID.Screen16, ScreenID.Screen33 };

    public StyledButtonSpawner shareButton;
    public Component alternativeButton;
    public GameObject snapshotFrame;
    public string[] entryTexts = { "CUSTOMISE_ENTRY_TUNING", "CUSTOMISE_ENTRY_PAINT", "CUSTOMISE_ENTRY_PLATE" };
    public Texture2D[] entryIcons;
    public BubbleMessage hintBubble;
    public int lastShareKind;
    public bool hintPending;
    public float entryWidth = 1.4f;

    public override ScreenID GetID()
    {
        return ScreenID.Screen32;
    }

    private static void SetActive(Component part, bool on)
    {
        if (part != null)
            part.gameObject.SetActiveRecursively(on);
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this, "OnShareButton");
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
            showroom.IdleSuspended = false;
        bool canTweet = iOS.CanSendTweet();
        SetActive(shareButton, canTweet && !SocialNetworkManager.sharingDisabled);
        SetActive(alternativeButton, !canTweet && !SocialNetworkManager.sharingDisabled);
        if (snapshotFrame != null)
            snapshotFrame.SetActiveRecursively(false);
        lastShareKind = SocialNetworkManager.pendingShareKind;
    }

    public override void HookContainers()
    {
        base.HookContainers();
        for (int i = 0; i < EntryScreens.Length; i++)
        {
            string text = entryTexts != null && i < entryTexts.Length ? entryTexts[i] : "";
            AddWidgetEntry(0, i, text, entryIcons != null && i < entryIcons.Length ? entryIcons[i] : null, entryWidth, i < 2,
                           false, true);
        }
        RefreshContainers();
    }

    public override void OnItemEvent(ListItem item)
    {
        var row = item as LabelPictureListItem;
        if (row == null)
            return;
        int entry = row.GetValue();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (entry >= 0 && entry < EntryScreens.Length && navigator != null)
            navigator.PushScreen(EntryScreens[entry]);
    }

    public override void Tick()
    {
        base.Tick();
        int kind = SocialNetworkManager.pendingShareKind;
        if (kind != lastShareKind)
        {
            ShowroomOverlay showroom = ShowroomOverlay.Instance;
            if (iOS.CanSendTweet() && !SocialNetworkManager.sharingDisabled && showroom != null &&
                showroom.CurrentState == ShowroomState.Orbit && showroom.TargetState == ShowroomState.Orbit)
            {
                showroom.RequestState((int)ShowroomState.Car);
                hintPending = true;
                // The menu slides away while the car is shown; the share button acts only then.
                if (showroom.TargetState == ShowroomState.Car)
                    BeginClose();
            }
            lastShareKind = kind;
        }
        // Back from the car (BACK hands the request to the showroom): the menu slides in again.
        ShowroomOverlay view = ShowroomOverlay.Instance;
        if (transitionState == 1 && !hintPending && view != null && view.CurrentState == ShowroomState.Orbit &&
            view.TargetState == ShowroomState.Orbit)
            BeginOpen();
        if (hintPending && transitionState == 1)
        {
            ShowShareHint();
            hintPending = false;
        }
        if (transitionState == 3 && hintBubble != null)
            DropHint();
    }

    private void DropHint()
    {
        if (hintBubble != null)
            Destroy(hintBubble.transform.parent != null ? hintBubble.transform.parent.gameObject : hintBubble.gameObject);
        hintBubble = null;
    }

    public bool ShowShareHint()
    {
        DropHint();
        if (SocialNetworkManager.pendingShareKind != 2)
            return false;
        BubbleManager bubbles = BubbleManager.Instance;
        if (bubbles == null)
            return false;
        Vector3 p = GetHintPosition(false);
        hintBubble = bubbles.Show(LocalisationManager.GetString(HintKey), true, p.x, p.y, p.z, true, 0f, 0.16f);
        return hintBubble != null;
    }

    public Vector3 GetHintPosition(bool second)
    {
        if (shareButton == null)
            return Vector3.zero;
        Vector3 p = shareButton.transform.position;
        float half = shareButton.size / 4f;
        if (second)
            p.y += half;
        else
            p.y = Mathf.Max(transform.position.y - UIScale.GetUnitsPerScreenHeight() / 2f + 0.4f, p.y + half);
        return p;
    }

    public void OnShareButton()
    {
        if (!InputLock.TryLock(LockLabel) || transitionState == 0)
            return;
        BubbleManager bubbles = BubbleManager.Instance;
        if (bubbles != null)
            bubbles.HideAll();
        DropHint();
        HideForSnapshot();
        SnapshotSharer sharer = SnapshotSharer.Instance;
        if (sharer != null)
            sharer.Share(OnSnapshotFinished);
        else
            OnSnapshotFinished();
        if (!iOS.CanSendTweet())
        {
            SocialNetworkManager.pendingShareKind = 0;
            SocialNetworkManager.pendingShareText = "";
        }
    }

    public void HideForSnapshot()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.HideHeader();
        SetActive(shareButton, false);
        SetActive(alternativeButton, false);
        if (snapshotFrame != null)
            snapshotFrame.SetActiveRecursively(true);
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
            showroom.enabled = false;
    }

    public void OnSnapshotFinished()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.ShowHeader();
        bool canTweet = iOS.CanSendTweet();
        SetActive(shareButton, canTweet);
        SetActive(alternativeButton, !canTweet);
        if (snapshotFrame != null)
            snapshotFrame.SetActiveRecursively(false);
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
            showroom.enabled = true;
    }

    public override void DestroySpawned()
    {
        base.DestroySpawned();
        ThumbnailCache cache = ThumbnailCache.Instance;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (cache != null && profile != null && profile.Data != null)
            cache.DeleteStale(profile.GetOrCreateGarageCar());
    }

    public override void Release()
    {
        DropHint();
        base.Release();
    }
}
