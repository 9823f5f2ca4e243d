using System;
using VantleEngine;

// Where a plate object stands while the plates are shown.
[Serializable]
public class PlatePose
{
    public Vector3 Position;
    public Quaternion Rotation = Quaternion.identity;
}

// The versus name plates of the line-up: shown with both drivers and cars, held for a second once the fly-by
// shots end, faded out over a second and hidden. The line-up state starts the fade early (State = Fading).
public class VersusPresenter : MonoBehaviour
{
    public const string SecondInstanceError = "VersusPresenter: a second presenter is in the scene; the first stays";
    public const float FadeSeconds = 1f;
    public const float PlayerPlateScale = 1.5f;

    public GameObject PlayerPlate;
    public GameObject OpponentPlate;
    public PlatePose PlayerPlatePose = new PlatePose();
    public PlatePose OpponentPlatePose = new PlatePose();
    public VersusPresenterState State;
    public float FadeTimer;
    public float HoldTimer;
    public float HoldTime = 1f;

    public static VersusPresenter Instance;

    // The game mode's pending value (1: a career race is pending).
    [NonSerialized] public Func<int> PendingMode = GameModeState.CurrentPendingMode;

    public void Start()
    {
        if (Instance != null && Instance != this)
            Debug.LogError(SecondInstanceError);
        else
            Instance = this;
    }

    public void OnEnable()
    {
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
            director.SequenceFinished += OnShotSequenceFinished;
        Hide();
    }

    public void OnDisable()
    {
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
            director.SequenceFinished -= OnShotSequenceFinished;
    }

    public void Show()
    {
        // The director may have woken after this presenter was enabled.
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
        {
            director.SequenceFinished -= OnShotSequenceFinished;
            director.SequenceFinished += OnShotSequenceFinished;
        }
        State = VersusPresenterState.Shown;
        SetUpPlates();
    }

    public void Wait()
    {
        State = VersusPresenterState.ShownWaiting;
    }

    public void OnShotSequenceFinished(string sequenceName)
    {
        if (State != VersusPresenterState.Shown && State != VersusPresenterState.ShownWaiting)
            return;
        State = VersusPresenterState.Holding;
        Pose(PlayerPlate, PlayerPlatePose);
        Pose(OpponentPlate, OpponentPlatePose);
        if (PlayerPlate != null)
            PlayerPlate.transform.localScale = new Vector3(PlayerPlateScale, PlayerPlateScale, PlayerPlateScale);
    }

    public void StartFade()
    {
        State = VersusPresenterState.Fading;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        if (State == VersusPresenterState.Holding)
        {
            if (HoldTimer < HoldTime)
                HoldTimer += delta;
            else
            {
                State = VersusPresenterState.Fading;
                HoldTimer = 0f;
            }
        }
        else if (State == VersusPresenterState.Fading)
        {
            FadeTimer += delta;
            if (FadeTimer > FadeSeconds)
            {
                State = VersusPresenterState.Hidden;
                Hide();
            }
            SetAlpha(PlayerPlate, 1f - FadeTimer);
            SetAlpha(OpponentPlate, 1f - FadeTimer);
        }
    }

    public void Hide()
    {
        if (PlayerPlate != null)
        {
            PlayerPlate.SetActiveRecursively(false);
            PlayerPlate.transform.localScale = Vector3.one;
        }
        if (OpponentPlate != null)
            OpponentPlate.SetActiveRecursively(false);
    }

    private static void Pose(GameObject plate, PlatePose pose)
    {
        if (plate == null || pose == null)
            return;
        plate.transform.localPosition = pose.Position;
        plate.transform.localRotation = pose.Rotation;
    }

    private static RaceNamePlate PlateOf(GameObject plate)
    {
        return plate != null ? plate.GetComponent(typeof(RaceNamePlate)) as RaceNamePlate : null;
    }

    private static void SetAlpha(GameObject plate, float alpha)
    {
        RaceNamePlate p = PlateOf(plate);
        if (p != null)
            p.SetAlpha(alpha);
    }

    private static string CarName(string carKey)
    {
        CarDatabase cars = CarDatabase.Instance;
        CarInfo info = cars != null && !string.IsNullOrEmpty(carKey) ? cars.GetCarInfo(carKey) : null;
        return info != null ? LocalisationManager.GetString(info.NameKey) : string.Empty;
    }

    private static void RaceCarFigures(RaceCompetitor competitor, out int first, out int second)
    {
        RaceCar car = competitor != null ? competitor.RaceCar : null;
        first = car != null ? car.CarValue1 : 0;
        second = car != null ? car.CarValue2 : 0;
    }

    // A garage entry's two plate figures: the car database's figure for its car and the one it stores.
    public static void GarageFigures(CarGarageInstance entry, out int first, out int second)
    {
        first = second = 0;
        if (entry == null)
            return;
        CarDatabase cars = CarDatabase.Instance;
        CarInfo info = cars != null && !string.IsNullOrEmpty(entry.CarKey) ? cars.GetCarInfo(entry.CarKey) : null;
        first = info != null ? info.QuotedPower : 0;
        second = entry.AcquireValue;
    }

    public void SetUpPlates()
    {
        FadeTimer = 0f;
        foreach (GameObject plate in new[] { PlayerPlate, OpponentPlate })
            if (plate != null)
                plate.SetActiveRecursively(true);
        Pose(PlayerPlate, PlayerPlatePose);
        Pose(OpponentPlate, OpponentPlatePose);

        RaceSetup setup = RaceSetup.GetInstance();
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        bool special = RaceEventData.IsCurrentEventTierExtra() && PendingMode() == 1;
        int p1, p2, o1, o2;
        if (special)
            GarageFigures(setup.PlayerGarageEntry, out p1, out p2);
        else
            RaceCarFigures(registry != null ? registry.Player : null, out p1, out p2);
        if (special)
            GarageFigures(setup.OpponentGarageEntry, out o1, out o2);
        else if (setup.SameCarRace)
        {
            o1 = p1;
            o2 = p2;
        }
        else
            RaceCarFigures(registry != null ? registry.Opponent : null, out o1, out o2);

        RaceNamePlate player = PlateOf(PlayerPlate);
        if (player != null)
        {
            PlayerProfileManager profiles = PlayerProfileManager.Instance;
            string name = profiles != null && profiles.Current != null
                ? profiles.Current.GetDisplayName(player.NameText) : string.Empty;
            player.SetUp(name, CarName(setup.PlayerCarKey), p1, p2);
        }
        RaceNamePlate opponent = PlateOf(OpponentPlate);
        if (opponent != null)
            opponent.SetUp(setup.GetOpponentName(), CarName(setup.OpponentCarKey), o1, o2);
    }
}
