using VantleEngine;
using GameScreens;

// The race's first state: behind the fader it loads the player's car and the opponent's from their
// bundles, dresses them, makes sure each has a garage picture, gives both their race behaviours, binds the
// HUD, builds the result screen ahead of time and then hands over to the line-up.
public class RaceStateIntro : RaceStateBase
{
    public const string PlayerCarPrefix = "Player Car ";
    public const string OpponentCarPrefix = "Opponent Car ";
    public const string RaceCarLayer = "RaceCar";
    public const string StartedText = "race";
    public const string StartedDetail = "intro";
    // The paint every car wears in the two special events.
    public const int SpecialEventPaint = 7;

    public CarInfo PlayerCarInfo;
    public CarInfo OpponentCarInfo;
    public GameObject PlayerCarObject;
    public GameObject OpponentCarObject;
    public CarAppearance PlayerAppearance;
    public CarAppearance OpponentAppearance;
    public bool PlayerReady;
    public bool OpponentReady;
    public int Step;

    // Whether a car's load has already fallen back to the database's default car.
    private bool playerFellBack;
    private bool opponentFellBack;
    // Set once a load that failed for good has left the race.
    private bool abandoned;

    public RaceStateIntro(RaceStateMachine machine) : base(machine, RaceStateEnum.Intro)
    {
    }

    private static RaceSetup Setup() { return RaceSetup.GetInstance(); }

    private RaceController Owner() { return Machine.Owner; }

    public override void Enter()
    {
        Camera main = Camera.main;
        if (main != null)
            main.useOcclusionCulling = false;
        CarEngineAudio.SetSlowTimeSound(0f);
        ScreenFader fader = ScreenFader.GetInstance();
        if (fader != null)
            fader.ShowFull();
        GestureInput gestures = GestureInput.GetInstance();
        if (gestures != null)
            gestures.gesturesEnabled = false;
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.LogEvent(49, StartedText, StartedDetail, string.Empty, string.Empty);
        FirstRaceShiftTutorial tutorial = FirstRaceShiftTutorial.instance;
        if (tutorial != null)
            tutorial.TryStart();
    }

    public override void Update()
    {
        switch (Step)
        {
        case 0:
            CarDatabase cars = CarDatabase.Instance;
            if (cars == null || !cars.IsLoaded)
                return;
            PrepareEventsScreen();
            Step = 1;
            LoadPlayerCar();
            break;
        case 1:
            if (!PlayerReady)
                return;
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            if (registry != null && registry.Opponent != null)
            {
                Step = 2;
                LoadOpponentCar();
            }
            else
                Machine.ChangeState(RaceStateEnum.LineUp);
            HideEventsScreen();
            break;
        case 2:
            if (!OpponentReady)
                return;
            ScreenFader fader = ScreenFader.GetInstance();
            if (fader != null)
                fader.Hide();
            Machine.ChangeState(RaceStateEnum.LineUp);
            break;
        }
    }

    // The default livery name and an empty key are no livery.
    public static bool IsRealLivery(string key)
    {
        return BundleRegistry.IsValidBundleName(key);
    }

    private static BundleRegistry Bundles()
    {
        BundleRegistry bundles = BundleRegistry.Instance;
        if (bundles == null)
            Debug.LogError("RaceStateIntro: no bundle registry; the race cars cannot load");
        return bundles;
    }

    private GameObject Requester()
    {
        RaceController owner = Owner();
        return owner != null ? owner.gameObject : null;
    }

    // ---- Player car ----

    public void LoadPlayerCar()
    {
        CarDatabase cars = CarDatabase.Instance;
        string key = Setup().PlayerCarKey;
        PlayerCarInfo = !string.IsNullOrEmpty(key) && cars.HasCar(key) ? cars.GetCarInfo(key) : cars.DefaultCar;
        LoadCar(BundleSlot.Slot0, PlayerCarInfo, OnPlayerBundle);
    }

    private void LoadCar(BundleSlot slot, CarInfo info, System.Action<bool, string> done)
    {
        BundleRegistry bundles = Bundles();
        if (info == null || bundles == null)
        {
            done(false, info != null ? info.ModelBundleName : null);
            return;
        }
        bundles.LoadAsync(slot, info.ModelBundleName, done, Requester());
    }

    // A car whose bundle gave no object falls back once to the database's default car; a second failure
    // leaves the race.
    private bool CarLoaded(BundleSlot slot, bool loaded, CarInfo info, ref bool fellBack, bool opponent)
    {
        BundleRegistry bundles = BundleRegistry.Instance;
        // The slot's object is made afresh from the bundle just loaded, never one an earlier load left there.
        if (loaded && bundles != null && bundles.GetInstance(slot) != null)
            return true;
        string name = info != null ? info.ModelBundleName : "(none)";
        CarDatabase cars = CarDatabase.Instance;
        CarInfo fallback = cars != null ? cars.DefaultCar : null;
        if (!fellBack && fallback != null && bundles != null)
        {
            fellBack = true;
            Debug.LogError("RaceStateIntro: the car bundle '" + name + "' did not load; the default car '" + fallback.Key +
                           "' races instead");
            if (opponent)
                OpponentCarInfo = fallback;
            else
                PlayerCarInfo = fallback;
            LoadCar(slot, fallback, opponent ? (System.Action<bool, string>)OnOpponentBundle : OnPlayerBundle);
            return false;
        }
        Abandon("the car bundle '" + name + "' and the default car did not load");
        return false;
    }

    private void Abandon(string what)
    {
        if (abandoned)
            return;
        abandoned = true;
        Debug.LogError("RaceStateIntro: " + what + "; the race is left");
        RaceController owner = Owner();
        if (owner != null)
            owner.LeaveRace();
        else
            Machine.ChangeState(RaceStateEnum.Leave);
    }

    private void OnPlayerBundle(bool loaded, string name)
    {
        if (!CarLoaded(BundleSlot.Slot0, loaded, PlayerCarInfo, ref playerFellBack, false))
            return;
        LoadPlayerLivery();
    }

    public void LoadPlayerLivery()
    {
        RaceEventData raceEvent = Setup().Event;
        bool garageLivery = raceEvent == null || !raceEvent.IsRaceKindC();
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        string key = null;
        if (profile != null && profile.Data != null && garageLivery)
            key = profile.GetOrCreateGarageCar().DecalName;
        LoadLivery(BundleSlot.Slot2, key, OnPlayerCarLoaded);
    }

    private void LoadLivery(BundleSlot slot, string key, System.Action<bool, string> done)
    {
        BundleRegistry bundles = BundleRegistry.Instance;
        if (!IsRealLivery(key) || bundles == null)
        {
            done(true, key);
            return;
        }
        bundles.LoadAsync(slot, key, done, Requester());
    }

    private GameObject PlaceLoadedCar(BundleSlot slot, string prefix, string key, GameObject marker)
    {
        GameObject car = BundleRegistry.Instance.GetInstanceObject(slot);
        car.name = prefix + key;
        if (marker != null)
        {
            car.transform.position = marker.transform.position;
            car.transform.rotation = marker.transform.rotation;
        }
        int layer = LayerMask.NameToLayer(RaceCarLayer);
        if (layer >= 0)
            SetLayerRecursively(car, layer);
        car.SetActiveRecursively(true);
        return car;
    }

    // The livery of a slot, named by its key, when it loaded.
    private static GameObject LiveryObject(BundleSlot slot, bool loaded, string key)
    {
        if (!IsRealLivery(key) || !loaded)
            return null;
        BundleRegistry bundles = BundleRegistry.Instance;
        GameObject livery = bundles != null ? bundles.GetInstance(slot) : null;
        if (livery != null)
            livery.name = key;
        return livery;
    }

    public void OnPlayerCarLoaded(bool loaded, string key)
    {
        RaceController owner = Owner();
        PlayerCarObject = PlaceLoadedCar(BundleSlot.Slot0, PlayerCarPrefix, key,
                                         owner != null ? owner.PlayerStartMarker : null);
        GameObject livery = LiveryObject(BundleSlot.Slot2, loaded, key);
        PlayerAppearance = PlayerCarObject.GetComponent<CarAppearance>();
        if (PlayerAppearance == null)
            PlayerAppearance = PlayerCarObject.AddComponent<CarAppearance>();
        RaceEventData raceEvent = Setup().Event;
        if (raceEvent != null)
        {
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            if (RaceEventTiers.IsExtraEvent(raceEvent))
                PlayerAppearance.SetVariant(SpecialEventPaint);
            else if (profile != null && profile.Data != null)
                PlayerAppearance.SetVariant(profile.GetOrCreateGarageCar().PaintIndex);
        }
        PlayerAppearance.ready = true;
        // Baked with or without a livery: the paint is in the baked texture.
        PlayerAppearance.ApplyDecals(livery, true);
        CapturePlayerThumbnail(key);
    }

    private static CarGarageInstance GarageRecord(string carKey, CarAppearance appearance, string livery)
    {
        CarGarageInstance record = new CarGarageInstance();
        record.CarKey = carKey;
        record.PaintIndex = appearance.GetPaintIndex();
        record.DecalName = IsRealLivery(livery) ? livery : string.Empty;
        return record;
    }

    // Runs the next step once the garage picture exists; a car not shown cannot be pictured.
    private static void EnsureThumbnail(CarGarageInstance record, GameObject car, System.Action next)
    {
        ThumbnailCache cache = ThumbnailCache.Instance;
        if (cache == null || cache.Exists(record) || car == null || !car.active)
        {
            next();
            return;
        }
        cache.Capture(record, car, null, picture => next());
    }

    public void CapturePlayerThumbnail(string livery)
    {
        RaceSetup setup = Setup();
        CarGarageInstance record = GarageRecord(setup.PlayerCarKey, PlayerAppearance, livery);
        setup.PlayerGarageEntry = record;
        EnsureThumbnail(record, PlayerCarObject, SetUpPlayerCar);
    }

    // The scene car's simulation parts, when its bundle brought none.
    public static void AddSimulation(GameObject car)
    {
        if (car.GetComponent<Engine>() == null)
            car.AddComponent<Engine>();
        if (car.GetComponent<GearBox>() == null)
            car.AddComponent<GearBox>();
        if (car.GetComponent<Wheels>() == null)
            car.AddComponent<Wheels>();
        CarPhysics physics = car.GetComponent<CarPhysics>();
        if (physics == null)
            physics = car.AddComponent<CarPhysics>();
        physics.Position = car.transform.position;
    }

    public void SetUpPlayerCar()
    {
        RaceSetup setup = Setup();
        AddSimulation(PlayerCarObject);
        RaceCar raceCar = PlayerCarObject.AddComponent<RaceCar>();
        RaceCarLook look = PlayerCarObject.AddComponent<RaceCarLook>();
        look.Init(PlayerAppearance, raceCar, true);
        CarUpgradeSetup config = setup.PlayerCarConfig;
        if (config == null)
            config = setup.PlayerCarConfig = CarUpgradeSetup.CreateCurrent();
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        config.FlagA = profile != null && profile.Data != null && profile.GetOptionFlagA();
        config.FlagB = true;
        float upgradeFigure = profile != null && profile.Data != null ? profile.GetOrCreateGarageCar().TuningValue : 0f;
        config.ValueA = PlayerCarInfo.FigureA * upgradeFigure + PlayerCarInfo.FigureB;
        config.ValueB = (int)config.ValueA;
        if (!setup.FreeRun && setup.Event != null && NotificationIdList.Contains(setup.Event.Id) &&
            NotificationIdList.HasAllowanceLeft() && config.Upgrades[3].FittedLevel == 0)
            config.Upgrades[3].FittedLevel = 1;
        raceCar.SetUp(PlayerCarInfo, PlayerAppearance, false, config);
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
        RaceCompetitor player = registry.Player ?? registry.AddCompetitor(CompetitorKind.Player);
        player.Attach(PlayerCarObject);
        RaceHudLoader hud = RaceHudLoader.GetInstance();
        hud.ShowFor(player.Car, RaceDistance(setup));
        hud.ResetHud();
        RaceHud shown = RaceHud.instance;
        RaceInputLatch latch = shown != null ? shown.extraWidget as RaceInputLatch : null;
        RaceController owner = Owner();
        if (owner != null && latch != null)
            owner.InputSampler = latch;
        PlayerReady = true;
    }

    // 402.325 m for a free run or without an event, else the event's distance.
    public static float RaceDistance(RaceSetup setup)
    {
        if (setup.FreeRun || setup.Event == null)
            return RaceSetup.QuarterMile;
        return setup.Event.IsHalfMile ? RaceSetup.HalfMile : RaceSetup.QuarterMile;
    }

    // ---- Opponent car ----

    public void LoadOpponentCar()
    {
        CarDatabase cars = CarDatabase.Instance;
        string key = Setup().OpponentCarKey;
        if (!string.IsNullOrEmpty(key) && cars.HasCar(key))
            OpponentCarInfo = cars.GetCarInfo(key);
        else
        {
            var tier = PlayerCarInfo != null ? cars.GetCarsOfTier(PlayerCarInfo.Tier) : null;
            OpponentCarInfo = tier != null && tier.Count > 0 ? tier[0] : cars.DefaultCar;
        }
        LoadCar(BundleSlot.Slot1, OpponentCarInfo, OnOpponentBundle);
    }

    private void OnOpponentBundle(bool loaded, string name)
    {
        if (!CarLoaded(BundleSlot.Slot1, loaded, OpponentCarInfo, ref opponentFellBack, true))
            return;
        LoadOpponentLivery();
    }

    public string OpponentLiveryKey()
    {
        RaceSetup setup = Setup();
        string key = BundleRegistry.NoBundleName;
        if (setup.Event != null && !setup.FreeRun && !string.IsNullOrEmpty(setup.Event.OpponentLiveryKey))
            key = setup.Event.OpponentLiveryKey;
        return key;
    }

    public void LoadOpponentLivery()
    {
        LoadLivery(BundleSlot.Slot3, OpponentLiveryKey(), OnOpponentCarLoaded);
    }

    // The opponent's paint in a kind-B race: the livery key's last character code modulo the paints.
    public static int KindBPaint(string livery, int paintCount)
    {
        if (string.IsNullOrEmpty(livery) || paintCount <= 0)
            return 0;
        return livery[livery.Length - 1] % paintCount;
    }

    // The paint nearest the other car's body colour.
    public static int PaintAgainst(CarAppearance appearance, Color other)
    {
        int best = -1;
        float bestDistance = float.MaxValue;
        for (int i = 0; i < appearance.paintColours.Count; i++)
        {
            Color c = appearance.paintColours[i];
            float d = (c.r - other.r) * (c.r - other.r) + (c.g - other.g) * (c.g - other.g) +
                      (c.b - other.b) * (c.b - other.b);
            if (d < bestDistance)
            {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }

    public void OnOpponentCarLoaded(bool loaded, string key)
    {
        RaceController owner = Owner();
        OpponentCarObject = PlaceLoadedCar(BundleSlot.Slot1, OpponentCarPrefix, key,
                                           owner != null ? owner.OpponentStartMarker : null);
        GameObject livery = LiveryObject(BundleSlot.Slot3, loaded, key);
        OpponentAppearance = OpponentCarObject.GetComponent<CarAppearance>();
        if (OpponentAppearance == null)
            OpponentAppearance = OpponentCarObject.AddComponent<CarAppearance>();
        ChooseOpponentPaint(key);
        OpponentAppearance.ready = true;
        if (livery != null)
            OpponentAppearance.ApplyDecals(livery, true);
        BakeOpponentPlate();
    }

    public void ChooseOpponentPaint(string livery)
    {
        RaceSetup setup = Setup();
        RaceEventData raceEvent = setup.Event;
        CarAppearance appearance = OpponentAppearance;
        if ((setup.EventColourRace || setup.NotificationRace) && raceEvent != null)
        {
            Color colour = new Color(raceEvent.OpponentColourR / 255f, raceEvent.OpponentColourG / 255f,
                                     raceEvent.OpponentColourB / 255f, 1f);
            int last = Mathf.Max(0, appearance.paintColours.Count - 1);
            if (appearance.paintColours.Count == 0)
                appearance.paintColours.Add(colour);
            else
                appearance.paintColours[last] = colour;
            appearance.SetVariant(last);
            return;
        }
        int paint;
        if (raceEvent != null && raceEvent.IsRaceKindB())
            paint = KindBPaint(livery, appearance.paintColours.Count);
        else
            paint = PaintAgainst(appearance, PlayerAppearance != null ? PlayerAppearance.GetPaintColour() : Color.white);
        appearance.SetVariant(paint < 0 ? 0 : paint);
    }

    public static readonly Color PlateRed = new Color(0.8f, 0f, 0.1f, 1f);

    public void BakeOpponentPlate()
    {
        PlateRenderer plates = PlateRenderer.Instance;
        AIDriverData driver = Setup().OpponentDriver;
        if (plates == null)
        {
            CaptureOpponentThumbnail();
            return;
        }
        NumberPlate plate = new NumberPlate(driver != null ? driver.Label : string.Empty, Color.white, PlateRed, Color.white);
        plates.RenderPlate(plate, (baked, texture) =>
        {
            if (OpponentAppearance != null)
                OpponentAppearance.SetMaterialTexture(texture);
            CaptureOpponentThumbnail();
        });
    }

    public void CaptureOpponentThumbnail()
    {
        RaceSetup setup = Setup();
        CarGarageInstance record = GarageRecord(setup.OpponentCarKey, OpponentAppearance, OpponentLiveryKey());
        setup.OpponentGarageEntry = record;
        EnsureThumbnail(record, OpponentCarObject, SetUpOpponentCar);
    }

    public void SetUpOpponentCar()
    {
        RaceSetup setup = Setup();
        AddSimulation(OpponentCarObject);
        AIPlayer driver = OpponentCarObject.AddComponent<AIPlayer>();
        driver.DriverData = setup.OpponentDriver;
        driver.SkipRevWait = false;
        RaceCar raceCar = OpponentCarObject.AddComponent<RaceCar>();
        RaceCarLook look = OpponentCarObject.AddComponent<RaceCarLook>();
        look.Init(OpponentAppearance, raceCar, false);
        CarUpgradeSetup config = setup.OpponentCarConfig;
        if (config == null)
            config = setup.OpponentCarConfig = new CarUpgradeSetup();
        config.FlagA = false;
        config.FlagB = false;
        raceCar.SetUp(OpponentCarInfo, OpponentAppearance, true, config);
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
        RaceCompetitor opponent = registry.Opponent ?? registry.AddCompetitor(CompetitorKind.Computer);
        opponent.Attach(OpponentCarObject);
        RaceHud hud = RaceHud.instance;
        if (hud != null)
            hud.SetOpponent(opponent.Car);
        OpponentReady = true;
    }

    // ---- Helpers ----

    public static void SetLayerRecursively(GameObject o, int layer)
    {
        o.layer = layer;
        foreach (Transform child in o.transform)
            SetLayerRecursively(child.gameObject, layer);
    }

    public static UIComponent KeptEventsScreen;

    public void PrepareEventsScreen()
    {
        RaceResultScreen.SetPreparing(true);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        KeptEventsScreen = navigator != null ? navigator.CreateScreen(ScreenID.Screen40) : null;
    }

    // The prepared result screen goes back to its first frames and out of sight, children and all: an
    // object's own flag hides only itself. The navigator shows it again recursively.
    public void HideEventsScreen()
    {
        RaceResultScreen.SetPreparing(false);
        if (KeptEventsScreen == null)
            return;
        RaceResultScreen prepared = RaceResultScreen.instance;
        if (prepared != null)
            prepared.ResetPresentation();
        KeptEventsScreen.gameObject.SetActiveRecursively(false);
    }
}
