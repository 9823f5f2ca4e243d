#if VANTLE_ENGINE_API
using VantleEngine;

// After a successful account answer, shows a blocking prompt when the server reports a newer application
// version than the installed one; its button opens the store page and restarts the game.
public class UpdateAvailablePrompt : MonoBehaviour
{
    internal const string PromptId = "update-available";
    private const string Title = "Update available";
    private const string Text = "A new version of the game is available. Please update to keep playing online.";
    private const string ButtonLabel = "Update";
    private const int Priority = 3;
    private const AssetSystemManager.Reason UpdateRestartReason = AssetSystemManager.Reason.UpdatePage;

    public static UpdateAvailablePrompt Instance;

    private bool checkRequested;

    void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        AccountManager.RequestSucceeded += OnAccountAnswer;
    }

    void OnDestroy()
    {
        if (Instance != this)
            return;
        AccountManager.RequestSucceeded -= OnAccountAnswer;
        Instance = null;
    }

    private void OnAccountAnswer()
    {
        checkRequested = true;
    }

    public bool CheckRequested
    {
        get { return checkRequested; }
    }

    void Update()
    {
        if (!checkRequested || !MayShow())
            return;
        AccountManager manager = AccountManager.Instance;
        Account account = manager != null ? manager.CurrentAccount : null;
        if (account != null && VersionCheck.CompareVersions(account.NewestApplicationVersion, iOS.GetApplicationVersion()) > 0)
            Show();
        else
            checkRequested = false;
    }

    private static bool MayShow()
    {
        GameModeState mode = GameModeState.Instance;
        if (mode == null || mode.GetPendingMode() != 0)
            return false;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        int screen = navigator != null ? (int)navigator.GetCurrentScreenID() : 0;
        return screen != 6 && screen != 27 && screen != 30;
    }

    private void Show()
    {
        if (PopupManager.IsPopupShown(PromptId))
            return;
        PopupManager.Show(PopupManager.CreateOneButtonPopupWithOptions(Title, Text, true, OnUpdatePressed, ButtonLabel, true,
                                                                       true, PromptId),
                          Priority);
    }

    private static void OnUpdatePressed()
    {
        AssetSystemManager.OpenStorePage();
        AssetSystemManager.Restart(UpdateRestartReason);
    }
}
#endif
