using System.Collections.Generic;
using VantleEngine;

// The scene's one cover that hides the menus while the game changes over to or from a race: a veil faded by
// its material fader, a panel over it (the race summary or a waiting message) and a full-screen sprite. It
// switches itself off once the veil and the panel are gone.
public class ModalCover : MonoBehaviour
{
    public const string VeilName = "Cover Veil";
    public const string WaitingKey = "MODAL_COVER_WAITING";
    public const float HideSeconds = 1.5f;

    public static ModalCover Instance;

    public GameObject coverObject;
    public AnimatedSprite screenSprite;
    public GameObject panelPrefab;
    public GameObject panelInstance;
    public bool isShowing;

    public bool IsShowing
    {
        get { return isShowing; }
        set { isShowing = value; }
    }

    public void Awake()
    {
        Instance = this;
        coverObject = null;
        foreach (GameObject o in HierarchyOf(transform))
            if (o.name == VeilName)
            {
                coverObject = o;
                break;
            }
        HideCoverObject();
        FitSpriteToScreen();
    }

    // The cover's own object first, then its children depth first, inactive ones included.
    private static List<GameObject> HierarchyOf(Transform root)
    {
        var found = new List<GameObject>();
        var pending = new Stack<Transform>();
        pending.Push(root);
        while (pending.Count > 0)
        {
            Transform t = pending.Pop();
            found.Add(t.gameObject);
            for (int i = t.childCount - 1; i >= 0; --i)
                pending.Push(t.GetChild(i));
        }
        return found;
    }

    private MaterialFader Fader()
    {
        return coverObject != null ? coverObject.GetComponent(typeof(MaterialFader)) as MaterialFader : null;
    }

    public bool IsFading()
    {
        MaterialFader fader = Fader();
        return fader != null && fader.state != 2;
    }

    public bool IsActive()
    {
        return gameObject.active;
    }

    // The race summary is shown only for a career race (mode 1) of a set event that is not one of the fixed
    // events and with neither race flag set.
    public static bool ShowsRaceSummary(int mode, bool modeFlag, bool secondFlag, bool fixedEvent, bool hasEvent)
    {
        return mode == 1 && !modeFlag && !secondFlag && !fixedEvent && hasEvent;
    }

    // A panel already up is removed first, as a message does, so no stray panel stays behind.
    public void Show()
    {
        gameObject.active = true;
        RemovePanel();
        EventInfoPanel panel = CreatePanel();
        if (panel != null)
        {
            if (ShowsRaceSummary(GameModeState.Instance != null ? (int)GameModeState.Instance.CurrentMode : 0, CurrentRace.modeFlag, CurrentRace.secondFlag,
                                 RaceEventData.IsFixedEvent(), CurrentRace.raceEvent != null))
                panel.ShowEvent(CurrentRace.raceEvent);
            else
                panel.ShowWaiting(WaitingKey);
        }
        MaterialFader fader = Fader();
        if (fader != null)
            fader.StartFade(0f, false);
    }

    public void ShowMessage(string key)
    {
        RemovePanel();
        EventInfoPanel panel = CreatePanel();
        if (panel != null)
            panel.ShowWaiting(key);
        isShowing = true;
    }

    public void ClearMessage()
    {
        RemovePanel();
        isShowing = false;
    }

    public void Hide()
    {
        RemovePanel();
        MaterialFader fader = Fader();
        if (fader != null)
            fader.StartFade(HideSeconds, true);
    }

    public void HideCoverNow()
    {
        MaterialFader fader = Fader();
        if (fader != null)
            fader.Hide();
    }

    public void ShowCoverObject()
    {
        if (coverObject != null)
            coverObject.SetActiveRecursively(true);
    }

    public void HideCoverObject()
    {
        if (coverObject != null)
            coverObject.SetActiveRecursively(false);
    }

    public void FitSpriteToScreen()
    {
        if (screenSprite == null)
            return;
        screenSprite.gameObject.active = true;
        screenSprite.Setup(UIScale.GetUnitsPerScreenWidth(), UIScale.GetUnitsPerScreenHeight(),
                           new Vector2(0f, Screen.height - 1), new Vector2(Screen.width, Screen.height));
        screenSprite.gameObject.active = false;
    }

    private EventInfoPanel CreatePanel()
    {
        if (panelPrefab == null)
        {
            Debug.LogError("ModalCover: no panel prefab");
            return null;
        }
        panelInstance = (GameObject)Object.Instantiate(panelPrefab);
        panelInstance.transform.parent = transform;
        EventInfoPanel panel = panelInstance.GetComponent(typeof(EventInfoPanel)) as EventInfoPanel;
        if (panel == null)
            Debug.LogError("ModalCover: the panel prefab has no EventInfoPanel");
        return panel;
    }

    private void RemovePanel()
    {
        if (panelInstance == null)
            return;
        panelInstance.SetActiveRecursively(false);
        Object.Destroy(panelInstance);
        panelInstance = null;
    }

    public void Update()
    {
        bool veilActive = coverObject != null && coverObject.active;
        if (!veilActive && (panelInstance == null || !panelInstance.active))
            gameObject.active = false;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }
}
