using System;
using System.Collections.Generic;
using VantleEngine;

// The timed deliveries: schedules bought cars and upgrades with a notice for cars, hands over what is due
// every frame and shows one pop-up that lists it. Times are universal, so neither a time-zone change nor
// daylight saving moves a delivery.
public class ArrivalScheduler : MonoBehaviour
{
    public const string NoticeKey = "NOTIFICATION_CAR_DELIVERED";
    public const string NoticeActionKey = "NOTIFICATION_CAR_DELIVERED_ACTION";
    public const string PopupTitleKey = "POPUP_DELIVERY_TITLE";
    public const string OneCarKey = "POPUP_DELIVERY_ONE_CAR";
    public const string SeveralCarsKey = "POPUP_DELIVERY_CARS";
    public const string UpgradeCurrentKey = "POPUP_DELIVERY_UPGRADE";
    public const string UpgradeOtherKey = "POPUP_DELIVERY_UPGRADE_OTHER";
    public const string UpgradeForCarKey = "POPUP_DELIVERY_UPGRADE_FOR_CAR";
    public const string MixedKey = "POPUP_DELIVERY_MIXED";
    public const string OkKey = "TEXT_BUTTON_OK";
    public const string GoToKey = "TEXT_BUTTON_SHOW";
    public const string ShareKey = "TEXT_BUTTON_SHARE";
    public const string Separator = "\n";
    public const string Continuation = "...";
    public const int CarSelectScreenId = 13;
    public const int UpgradeScreenId = 14;

    private static readonly int[] BlockingScreens = { 6, 27, 28, 35, 21, 44, 45, 26, 30 };

    public static ArrivalScheduler Instance;

    public ArrivalQueue Queue;
    public string ShareText = "";
    public Arrival PopupTarget;

    public ArrivalScheduler()
    {
        Queue = new ArrivalQueue();
    }

    public static DateTime GetNow()
    {
        return GameClock.UtcNow;
    }

    public void Awake()
    {
        if (!ReferenceEquals(Instance, null) && Instance != null && Instance != this)
        {
            Debug.LogError("ArrivalScheduler: a second scheduler; the first stays");
            return;
        }
        Instance = this;
    }

    public void Update()
    {
        CheckArrivals();
    }

    public void Schedule(Arrival arrival)
    {
        arrival.ArrivalTime = GetNow().AddSeconds((double)arrival.DelaySeconds);
        if (arrival.DelaySeconds > 0f && arrival.Kind == Arrival.CarKind)
        {
            string message = LocalisationManager.Format(NoticeKey, CarDisplayName(arrival.CarId));
            string action = LocalisationManager.GetString(NoticeActionKey);
            arrival.NotificationId = NotificationManager._nativeNotificationAdd((int)arrival.DelaySeconds, message, action);
        }
        Queue.InsertByTime(arrival);
    }

    public void Cancel(Arrival arrival)
    {
        Arrival removed = Queue.Remove(arrival);
        if (removed == null)
        {
            Debug.LogWarning("ArrivalScheduler: no such delivery to cancel (" + arrival.CarId + ")");
            return;
        }
        if (removed.NotificationId >= 0)
            NotificationManager._nativeNotificationCancel(removed.NotificationId);
    }

    // Every pending delivery starts its full delay again from now, with a new notice.
    public void RestartAllTimers()
    {
        var copy = new List<Arrival>();
        for (int i = 0; i < Queue.Count; i++)
            copy.Add(Queue.GetAt(i));
        foreach (Arrival arrival in copy)
        {
            Cancel(arrival);
            arrival.NotificationId = -1;
            Schedule(arrival);
        }
    }

    private static Arrival CarProbe(string carId)
    {
        return new Arrival { Kind = Arrival.CarKind, CarId = carId };
    }

    private static Arrival UpgradeProbe(string carId, int upgradeType)
    {
        return new Arrival { Kind = Arrival.UpgradeKind, CarId = carId, UpgradeType = upgradeType };
    }

    public void CancelCarArrival(string carId)
    {
        Cancel(CarProbe(carId));
    }

    public void CancelUpgradeArrival(string carId, int upgradeType)
    {
        Cancel(UpgradeProbe(carId, upgradeType));
    }

    public bool HasCarArrival(string carId)
    {
        return Queue.IndexOf(CarProbe(carId)) >= 0;
    }

    public bool HasUpgradeArrival(string carId, int upgradeType)
    {
        return Queue.IndexOf(UpgradeProbe(carId, upgradeType)) >= 0;
    }

    public Arrival FindCarArrival(string carId)
    {
        return Queue.GetAt(Queue.IndexOf(CarProbe(carId)));
    }

    public Arrival FindUpgradeArrival(string carId, int upgradeType)
    {
        return Queue.GetAt(Queue.IndexOf(UpgradeProbe(carId, upgradeType)));
    }

    private static void SplitRemaining(Arrival arrival, out int minutes, out int seconds)
    {
        minutes = seconds = 0;
        if (arrival == null)
            return;
        long total = (arrival.ArrivalTime - GetNow()).Ticks / TimeSpan.TicksPerSecond;
        if (total < 0)
            total = 0;
        minutes = (int)(total / 60);
        seconds = (int)(total - minutes * 60L);
    }

    public void GetCarArrivalTime(string carId, out int minutes, out int seconds)
    {
        SplitRemaining(FindCarArrival(carId), out minutes, out seconds);
    }

    public void GetUpgradeArrivalTime(string carId, int upgradeType, out int minutes, out int seconds)
    {
        Arrival arrival = FindUpgradeArrival(carId, upgradeType);
        if (arrival == null)
            Debug.LogWarning("ArrivalScheduler: no upgrade delivery queued for " + carId);
        SplitRemaining(arrival, out minutes, out seconds);
    }

    public string GetCarArrivalTimeText(string carId)
    {
        if (FindCarArrival(carId) == null)
            return "";
        int minutes, seconds;
        GetCarArrivalTime(carId, out minutes, out seconds);
        return "" + minutes + ":" + (seconds <= 9 ? "0" : "") + seconds;
    }

    public int CountPendingCarArrivals()
    {
        int count = 0;
        for (int i = 0; i < Queue.Count; i++)
        {
            Arrival a = Queue.GetAt(i);
            if (!a.Arrived && a.Kind == Arrival.CarKind)
                count++;
        }
        return count;
    }

    // Empties the queue; the notices stay scheduled.
    public void ClearAll()
    {
        Queue.Clear();
    }

    public void RefreshProfileNotifications()
    {
        if (CompletedEvents.CurrentProfile() != null)
            NotificationManager.RefreshCachedDueDate();
    }

    public void CheckArrivals()
    {
        if (CompletedEvents.CurrentProfile() == null)
            return;
        CarDatabase cars = CarDatabase.Instance;
        if (ReferenceEquals(cars, null) || cars == null || !cars.IsLoaded || !CanShowArrivals())
            return;
        DateTime now = GetNow();
        Arrival a = Queue.FirstNotArrived();
        if (a == null || a.ArrivalTime > now)
            return;
        var arrived = new List<Arrival>();
        while (a != null && a.ArrivalTime <= now)
        {
            a.Arrived = true;
            if (a.NotificationId >= 0)
                NotificationManager._nativeNotificationCancel(a.NotificationId);
            arrived.Add(a);
            a = Queue.FirstNotArrived();
        }
        DeliverArrivals(arrived);
    }

    public static bool CanShowArrivals()
    {
        if (GameModeState.CurrentPendingMode() != 0)
            return false;
        if (PopupManager.PopupOnScreen)
            return false;
        int screen = (int)UIOverlay.CurrentScreenID();
        if (Array.IndexOf(BlockingScreens, screen) >= 0)
            return false;
        // Nothing arrives under the shared overlay.
        if (OverlayObjectHolder.Instance.shown)
            return false;
        // Nor while the race-event list starts the event it has entered.
        if (screen == 2 && IsEventListStarting())
            return false;
        return !ServerTimeRequest.Busy;
    }

    private static bool IsEventListStarting()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        RaceEventListPanel list = navigator != null ? navigator.GetCurrentPanel() as RaceEventListPanel : null;
        return list != null && list.IsBusy;
    }

    public void DeliverArrivals(List<Arrival> arrived)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        foreach (Arrival a in arrived)
        {
            if (a.Kind == Arrival.CarKind)
            {
                profile.AddCarToGarage(a.CarId, a.DeliveryParameter);
                Debug.Log("ArrivalScheduler: delivered car " + a.CarId);
            }
            else if (a.Kind == Arrival.UpgradeKind)
            {
                profile.IncrementOwnedLevel(a.CarId, a.UpgradeType);
                Debug.Log("ArrivalScheduler: delivered upgrade for " + a.CarId + ": " + (eUpgradeType)a.UpgradeType);
            }
        }
        MarkChanged();
        ShowArrivalPopup(arrived);
    }

    private static void MarkChanged()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    private static string CarDisplayName(string carId)
    {
        CarDatabase cars = CarDatabase.Instance;
        CarInfo info = !ReferenceEquals(cars, null) && cars != null ? cars.GetCarInfo(carId) : null;
        return info != null ? LocalisationManager.GetString(info.GetResourceNameB()) : carId;
    }

    public void ShowArrivalPopup(List<Arrival> arrived)
    {
        MarkChanged();
        var carNames = new List<string>();
        var upgradeCarNames = new List<string>();
        PopupTarget = null;
        bool allForCurrentCar = true;
        int cars = 0, upgrades = 0;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        string currentCar = profile != null ? profile.GetCurrentCarKey() : null;
        CarDatabase database = CarDatabase.Instance;
        foreach (Arrival a in arrived)
        {
            CarInfo info = database.HasCar(a.CarId) ? database.GetCarInfo(a.CarId) : null;
            if (info == null)
            {
                Debug.Log("ArrivalScheduler: no car " + a.CarId + "; its delivery stays queued");
                continue;
            }
            if (a.CarId != currentCar)
                allForCurrentCar = false;
            string name = LocalisationManager.GetString(info.GetResourceNameB());
            if (a.Kind == Arrival.UpgradeKind)
            {
                upgradeCarNames.Add(name);
                Cancel(a);
                upgrades++;
                if (PopupTarget == null)
                    PopupTarget = a;
            }
            else if (a.Kind == Arrival.CarKind)
            {
                Cancel(a);
                cars++;
                if (PopupTarget == null)
                {
                    carNames.Add(name);
                    PopupTarget = a;
                }
                else if (database.GetCarInfo(PopupTarget.CarId).GetAssetEntryValueA() >= info.GetAssetEntryValueA())
                    carNames.Add(name);
                else
                {
                    carNames.Insert(0, name);
                    PopupTarget = a;
                }
            }
        }
        MarkChanged();
        if (cars == 0 && upgrades == 0)
            return;
        string title = PopupTitleKey;
        if (upgrades == 1 && cars == 0)
        {
            if (allForCurrentCar)
                PopupManager.ShowTwoButtonPopupWithOptions(title, LocalisationManager.Format(UpgradeCurrentKey, upgradeCarNames[0]),
                                                           true, OnDismissArrivalPopup, OnGoToArrival, OkKey, GoToKey, false,
                                                           true, 0, PopupData.DefaultPopupId);
            else
                PopupManager.ShowOneButtonPopupWithOptions(title, LocalisationManager.Format(UpgradeOtherKey, upgradeCarNames[0]),
                                                           true, OnDismissArrivalPopup, OkKey, false, true, 0,
                                                           PopupData.DefaultPopupId);
            return;
        }
        if (upgrades == 0)
        {
            ShareText = CarList(carNames);
            string key = carNames.Count == 1 ? OneCarKey : SeveralCarsKey;
            PopupManager.ShowTwoButtonPopupWithOptions3(title, LocalisationManager.Format(key, ShareText), true,
                                                        OnDismissArrivalPopup, OnGoToArrival, OnShareArrivals, OkKey, GoToKey,
                                                        false, true, 0, PopupData.DefaultPopupId);
            return;
        }
        int budget = 5;
        string text = "";
        foreach (string name in carNames)
        {
            if (budget-- <= 0)
                break;
            text += name + Separator;
        }
        var seen = new List<string>();
        foreach (string name in upgradeCarNames)
        {
            if (seen.Contains(name))
                continue;
            seen.Add(name);
            if (budget-- <= 0)
                break;
            text += LocalisationManager.Format(UpgradeForCarKey, name) + Separator;
        }
        PopupManager.ShowOneButtonPopupWithOptions(title, LocalisationManager.Format(MixedKey, text), true, OnDismissArrivalPopup,
                                                   OkKey, false, true, 0, PopupData.DefaultPopupId);
    }

    // Up to four names, each followed by the separator; a fifth or later car adds the continuation.
    public static string CarList(List<string> carNames)
    {
        string text = "";
        for (int k = 0; k < carNames.Count; k++)
        {
            if (k < 3)
            {
                text += carNames[k] + Separator;
                continue;
            }
            text += carNames[k];
            if (carNames.Count >= 5)
                text += Continuation;
            text += Separator;
            break;
        }
        return text;
    }

    public void OnDismissArrivalPopup()
    {
        PopupTarget = null;
    }

    public void OnGoToArrival()
    {
        if (PopupTarget == null)
        {
            Debug.LogError("ArrivalScheduler: no delivery to go to");
            return;
        }
        ScreenNavigator navigator = GameScreenNavigator.GetInstance();
        int current = navigator != null ? (int)navigator.GetCurrentScreenID() : 0;
        if (PopupTarget.Kind == Arrival.CarKind)
        {
            CarSelectScreen screen = current == CarSelectScreenId ? CurrentScreen<CarSelectScreen>(navigator) : null;
            if (screen != null)
                screen.ShowCar(PopupTarget.CarId);
            else
            {
                CarSelectScreen.selectCarKey = PopupTarget.CarId;
                Open(navigator, CarSelectScreenId);
            }
        }
        else if (PopupTarget.Kind == Arrival.UpgradeKind)
        {
            CarUpgradesScreen.openedForDelivery = true;
            CarUpgradesScreen screen = current == UpgradeScreenId ? CurrentScreen<CarUpgradesScreen>(navigator) : null;
            if (screen != null)
                screen.ShowUpgradeType(PopupTarget.UpgradeType);
            else
            {
                CarUpgradesScreen.lastUpgradeType = PopupTarget.UpgradeType;
                Open(navigator, UpgradeScreenId);
            }
        }
        PopupTarget = null;
    }

    private static T CurrentScreen<T>(ScreenNavigator navigator) where T : Component
    {
        if (navigator == null || navigator.currentScreen == null)
            return null;
        return navigator.currentScreen.GetComponent<T>();
    }

    private static void Open(ScreenNavigator navigator, int id)
    {
        if (navigator == null)
            return;
        if (navigator.ContainsScreen((ScreenID)id))
            navigator.PopToScreen((ScreenID)id);
        else
            navigator.PushScreen((ScreenID)id);
    }

    public void OnShareArrivals()
    {
        SocialNetworkManager.Share(1, ShareText, true);
    }
}
