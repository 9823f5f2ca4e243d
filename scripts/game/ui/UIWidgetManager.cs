using VantleEngine;

// Puts the menus' permanent widgets back in their place once the game is up again after a reset: the UI
// services' pieces are switched on with their object, so they are either all shown and told the screen, or
// hidden again, with the modal cover's idle veil put away and the car stat panel following the current panel.
public class UIWidgetManager : MonoBehaviour
{
    public static UIWidgetManager Instance;

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void Restore(bool showServices)
    {
        UIServiceRegistry services = UIServiceRegistry.Instance;
        bool hasServices = !ReferenceEquals(services, null) && services != null;
        if (showServices)
        {
            if (hasServices)
                services.ShowAllAndAnnounce();
            return;
        }
        if (hasServices)
            services.HideAll();
        PutAwayClearCoverVeil();
        CarStatPanel stats = CarStatPanel.GetInstance();
        if (ReferenceEquals(stats, null) || stats == null)
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        MenuPanel panel = navigator != null ? navigator.GetCurrentPanel() : null;
        stats.SetVisible(panel != null && panel.showCarStats);
    }

    // The modal cover lies under the services: their activation switches its veil on too. A veil that neither
    // fades nor shows (its fader idle at alpha 0) and has no panel over it goes off again, as its fade-out
    // would have left it; else it stayed on, invisible, and was drawn over the whole screen every frame.
    private static void PutAwayClearCoverVeil()
    {
        ModalCover cover = ModalCover.Instance;
        if (ReferenceEquals(cover, null) || cover == null || cover.coverObject == null || cover.panelInstance != null)
            return;
        MaterialFader veil = cover.coverObject.GetComponent(typeof(MaterialFader)) as MaterialFader;
        if (veil != null && (veil.IsBusy() || veil.value != 0f))
            return;
        cover.HideCoverObject();
    }
}
