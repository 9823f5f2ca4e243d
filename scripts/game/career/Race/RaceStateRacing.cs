using VantleEngine;

// From the launch until both cars have a finish time: steps the competitors, runs the HUD timer, sees the
// player's car cross the line, gives the opponent 0.2 s of frame time to cross before estimating its time,
// has the result built and hands over to the finish.
public class RaceStateRacing : RaceStateBase
{
    public const float OpponentGrace = 0.2f;
    public const float MphPerMetrePerSecond = 2.236f;
    // The prefix of the career's next-event text.
    public const string NextEventPrefix = "event_";

    public CarPhysics PlayerCar;
    public CarPhysics OpponentCar;
    public RaceTimingRecorder PlayerTiming;
    public RaceTimingRecorder OpponentTiming;
    public RaceCar OpponentRaceCar;
    public ShotSequence StagingShot;
    public float RaceDistance;
    public float PlayerFinishSpeedMph;
    public float PlayerFinishTime;
    public float OpponentFinishTime;
    private bool playerFinished;
    public bool OpponentFinished;
    public float TimeSincePlayerFinished;
    public bool Started;

    public RaceStateRacing(RaceStateMachine machine) : base(machine, RaceStateEnum.Racing)
    {
    }

    public bool PlayerFinished { get { return playerFinished; } }

    private static RaceSetup Setup() { return RaceSetup.GetInstance(); }

    // Whether the race runs to the half-mile mark.
    private static bool HalfMileRace(RaceSetup setup)
    {
        return !setup.FreeRun && setup.Event != null && setup.Event.IsHalfMile;
    }

    public override void Enter()
    {
        RaceSetup setup = Setup();
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.Player : null;
        RaceCompetitor opponent = registry != null ? registry.Opponent : null;
        PlayerCar = player != null ? player.Car : null;
        OpponentCar = null;
        OpponentRaceCar = null;
        OpponentTiming = null;
        if (opponent != null && opponent.Car != null)
        {
            OpponentCar = opponent.Car;
            OpponentRaceCar = opponent.RaceCar;
            OpponentTiming = OpponentCar.TimingRecorder;
        }
        PlayerTiming = PlayerCar != null ? PlayerCar.TimingRecorder : null;
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
        {
            StagingShot = director.FindSequence(RaceStateLineUp.StagingSequence);
            if (StagingShot != null && director.Current != StagingShot)
                director.Play(StagingShot);
        }
        // A grid the line-up gathered rises to its racing layout.
        RaceHud hud = RaceHud.instance;
        if (hud != null && hud.pieceGrid != null && hud.pieceGrid.IsGathered())
            hud.pieceGrid.Raise();
        RaceDistance = HalfMileRace(setup) ? RaceSetup.HalfMile : RaceSetup.QuarterMile;
        playerFinished = OpponentFinished = false;
        TimeSincePlayerFinished = 0f;
        Started = false;
    }

    public override void Exit()
    {
    }

    public override void FixedUpdate()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.RacingFixedStepAll();
    }

    // The timing mark of the race's distance.
    private float MarkTime(RaceTimingRecorder timing, RaceSetup setup)
    {
        if (timing == null)
            return 0f;
        return HalfMileRace(setup) ? timing.halfMileTime : timing.quarterMileTime;
    }

    public override void Update()
    {
        RaceSetup setup = Setup();
        RaceController owner = Machine.Owner;
        if (!Started)
        {
            Started = true;
            if (owner != null && owner.EventBus != null)
                owner.EventBus.Raise(RaceEventBus.RaceStart);
        }
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        if (registry != null)
            registry.RacingUpdateAll();
        if (PlayerCar == null)
            return;
        RaceHud hud = RaceHud.instance;
        if (hud != null)
            hud.SetReadoutValue(playerFinished ? PlayerFinishTime : (PlayerTiming != null ? PlayerTiming.Elapsed : 0f));
        bool crossed = PlayerCar.Distance > RaceDistance;
        if (!playerFinished && crossed)
        {
            playerFinished = true;
            PlayerFinishSpeedMph = PlayerCar.Speed * MphPerMetrePerSecond;
            PlayerFinishTime = MarkTime(PlayerTiming, setup);
            if (hud != null)
            {
                hud.messageFlag2 = true;
                hud.SetReadoutValue(PlayerFinishTime);
            }
        }
        if (playerFinished && !OpponentFinished)
        {
            if (setup.FreeRun || OpponentCar == null)
                OpponentFinished = true;
            else
            {
                TimeSincePlayerFinished += Time.deltaTime;
                if (TimeSincePlayerFinished > OpponentGrace)
                {
                    OpponentFinishTime = OpponentCar.Distance >= RaceDistance
                                             ? MarkTime(OpponentTiming, setup)
                                             : OpponentCar.EstimateFinishTime(HalfMileRace(setup));
                    OpponentFinished = true;
                }
                else if (OpponentCar.Distance > RaceDistance)
                {
                    OpponentFinishTime = MarkTime(OpponentTiming, setup);
                    OpponentFinished = true;
                }
            }
        }
        if (crossed && playerFinished && OpponentFinished)
        {
            BuildRaceResult();
            Machine.ChangeState(RaceStateEnum.Finish);
        }
    }

    // Within a millisecond behind counts as a win with equal times; the player's time is truncated to whole
    // milliseconds.
    public static bool DecideWin(ref float playerTime, float opponentTime, bool hasOpponent)
    {
        if (!hasOpponent)
            return true;
        bool won = playerTime < opponentTime;
        float behind = playerTime - opponentTime;
        if (behind > 0f && behind < 0.001f)
        {
            playerTime = opponentTime;
            won = true;
        }
        return won;
    }

    public static float TruncateToMilliseconds(float seconds)
    {
        return (float)(int)(seconds * 1000f) / 1000f;
    }

    // The result's two splits: the time to 60 mph and the time at the eighth mile (-1 when not reached).
    private static float SplitSixty(RaceTimingRecorder timing)
    {
        return timing != null ? timing.SixtyTime : 0f;
    }

    private static float SplitEighth(RaceTimingRecorder timing)
    {
        return timing != null ? timing.eighthMileTime : 0f;
    }

    private static string Seconds(float t)
    {
        return t.ToString("0.000", System.Globalization.CultureInfo.InvariantCulture);
    }

    public void BuildRaceResult()
    {
        RaceSetup setup = Setup();
        RaceController owner = Machine.Owner;
        if (owner != null && owner.EventBus != null)
            owner.EventBus.Raise(RaceEventBus.RaceFinish);
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor playerCompetitor = registry != null ? registry.Player : null;
        RaceCar playerRaceCar = playerCompetitor != null ? playerCompetitor.RaceCar : null;
        bool hasOpponent = OpponentCar != null && !setup.FreeRun;
        RaceEventData raceEvent = setup.Event;

        RaceResult player = new RaceResult();
        float time = PlayerFinishTime;
        player.Won = DecideWin(ref time, OpponentFinishTime, hasOpponent);
        PlayerFinishTime = time;
        player.FinishTime = TruncateToMilliseconds(time);
        player.FinishSpeedMph = PlayerFinishSpeedMph;
        player.TopSpeedMph = PlayerCar.TopSpeedMph;
        player.SplitTime1 = SplitSixty(PlayerTiming);
        player.SplitTime2 = SplitEighth(PlayerTiming);
        if (PlayerTiming != null)
            Debug.Log("RaceStateRacing: the player's run: 30 mph at " + Seconds(PlayerTiming.CheckpointTimes[0]) +
                      " s, 60 mph at " + Seconds(PlayerTiming.SixtyTime) + " s, 1/8 mile at " +
                      Seconds(PlayerTiming.eighthMileTime) + " s, 1/4 mile at " + Seconds(PlayerTiming.quarterMileTime) +
                      " s");
        player.CarFigure = PlayerCar.PowerDisplayScale;
        GearChangeLogic logic = PlayerCar.GearChangeLogic;
        if (logic != null)
        {
            player.ShiftCount = logic.ShiftCount;
            player.RatingCount2 = logic.EarlyShifts;
            player.RatingCount3 = logic.GoodShifts;
            player.RatingCount1 = logic.PerfectShifts;
            player.RatingCount4 = logic.OverRevShifts;
            player.ShiftFlag = logic.GoodLaunch;
        }
        player.BoostUsed = PlayerCar.NitrousUsed;
        player.EventId = raceEvent != null ? raceEvent.Id : 0;
        player.NotificationMatch = raceEvent != null && NotificationIdList.Contains(raceEvent.Id) &&
                                   NotificationIdList.HasAllowanceLeft();
        if (playerRaceCar != null)
        {
            player.CarValue1 = playerRaceCar.CarValue1;
            player.CarValue2 = playerRaceCar.CarValue2;
        }
        player.CountA = player.RatingCount1;
        player.CountB = player.RatingCount3;
        player.BonusEarned = player.ShiftFlag;
        player.CarClass = PlayerCar.Tier;
        player.CarRating = RatedPerformance(setup, player.CarValue1);

        UpdateCareer(setup, PlayerCar.Distance);

        RaceResult opponent = null;
        if (hasOpponent)
        {
            opponent = new RaceResult();
            opponent.Won = !player.Won;
            opponent.FinishTime = OpponentFinishTime;
            opponent.FinishSpeedMph = OpponentCar.Speed * MphPerMetrePerSecond;
            opponent.TopSpeedMph = OpponentCar.TopSpeedMph;
            opponent.SplitTime1 = SplitSixty(OpponentTiming);
            opponent.SplitTime2 = SplitEighth(OpponentTiming);
            opponent.BoostUsed = OpponentCar.NitrousUsed;
            opponent.CarValue1 = OpponentRaceCar != null ? OpponentRaceCar.CarValue1 : 0;
            opponent.CarValue2 = raceEvent != null ? raceEvent.OpponentFigure : 0;
            if (setup.SameCarRace)
            {
                opponent.CarValue1 = player.CarValue1;
                opponent.CarValue2 = player.CarValue2;
            }
            opponent.EventId = player.EventId;
            opponent.CarClass = OpponentCar.Tier;
            opponent.CarRating = opponent.CarValue1;
        }
        RaceResults.RecordResult(player);
        RaceResults.OpponentResult = opponent;
    }

    // The rating the garage shows for the car raced (its rated snapshot), else the car's first figure.
    private static int RatedPerformance(RaceSetup setup, int fallback)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        CarTuningSnapshot rated = profile != null ? profile.CurrentCarSnapshot : null;
        if (rated == null || setup.TestDrive || rated.PerformanceIndex <= 0 || rated.CarKey != setup.PlayerCarKey)
            return fallback;
        return rated.PerformanceIndex;
    }

    // The race's distance goes into the career and the car's garage entry; a free run changes nothing.
    public static void UpdateCareer(RaceSetup setup, float distance)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null || profile.Data == null || setup.FreeRun)
            return;
        profile.SetTotalDistance(profile.GetTotalDistance() + distance);
        profile.GetOrCreateGarageCar().RunningTotal += distance;
        RaceEventData raceEvent = setup.Event;
        if (raceEvent == null)
            return;
        RaceEventTiers tiers = RaceEventRegistry.Instance != null ? RaceEventRegistry.Instance.Tiers : null;
        bool pendingRace = GameModeState.CurrentPendingMode() == (int)GameMode.Race;
        bool second = tiers != null && ReferenceEquals(raceEvent, tiers.ExtraEventB);
        if (second && pendingRace)
            profile.SetModeRacesRun(profile.GetModeRacesRun() + 1);
        if (raceEvent.IsBeforeLastThreeOfGroup() || raceEvent.IsRaceKindA())
            profile.SetLadderProgressText(NextEventPrefix + (raceEvent.LadderIndex + 1).ToString(
                                              System.Globalization.CultureInfo.InvariantCulture));
        EventHub hub = EventHub.Instance;
        if (RaceEventTiers.IsExtraEvent(raceEvent) && pendingRace && hub != null)
            hub.LogEvent(4, string.Empty, string.Empty, string.Empty, string.Empty);
    }
}
