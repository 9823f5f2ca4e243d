#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using VantleEngine;

// The game's one channel for analytics: refreshes the player and race context before every event, builds
// the event's parameters from the catalogue and hands it to the metrics plug-in, the analytics plug-in, the
// event log file (uploaded in batches), the console and the debug trace.
public class EventHub : MonoBehaviour
{
    public const string GroupSeparator = "///";
    public const string ItemSeparator = "|/|";
    public const string ValueSeparator = "||";
    public const int UploadThreshold = 2048;
    public const int MaximumLogSize = 65536;

    internal const string TrueText = "true";
    internal const string NoOpponentText = "none";
    internal const string ChallengeLabel = "challenge";
    internal const string PlaceLabelPrefix = "race ";
    internal const string FalseText = "false";
    // The result's state: no good launch, a good launch, a good launch with the boost used.
    internal static readonly string[] ResultStateTexts = { "plain", "launch", "launch-boost" };
    internal const string DefaultContentVersion = "none";
    internal const string ContentVersionSeparator = ".";
    internal const string DefaultProductDescription = "game";
    internal const string LogFolderName = "EventLog";
    internal const string LogFileSuffix = ".log";
    internal const string TraceFolderName = "EventTrace";
    internal const string TraceFileName = "events.txt";
    internal const string UploadPath = "/analytics/events";
    internal const string UploadMethod = "POST";
    internal const string UploadAccountField = "account";
    internal const string UploadContentField = "events";
    internal const string MetricsServiceName = "metrics";
    internal const string PortalUpdated = "ZOR_PORTAL_STATUS_UPDATED_RESPONSE";
    internal const string PortalConnectedWithError = "ZOR_PORTAL_STATUS_CONNECTED_WITH_ERROR";
    internal const string MetricsOk = "ZOR_METRICS_STATUS_OK";
    internal static readonly string[] SwitchNames =
        { "BackgroundTimeout", "MaxFiles", "MaxFileSize", "MemoryBudget", "InitialFileSize" };

    internal const string PortalAddressSetting = "ZorPortalURL";
    internal const string PreSharedKeySetting = "ZorPreSharedKey";
    internal const string ProductKeySetting = "ZorProductKey";
    internal const string AnalyticsKeySetting = "AnalyticsProductKey";

    private static EventHub instance;
    private static readonly string portalAddress = BuildSetting(PortalAddressSetting);

    public string metricsStatus;
    public string portalStatus;
    public string productDescription = DefaultProductDescription;
    public PlayerProfile profile;
    public string carValueBefore, carValueAfter;
    public string resultTime, opponentTime, resultCountA, resultCountB, resultCountC, resultCountD;
    public string resultFlagA, resultWon, resultState, resultFigure, extraResultSplit, resultSplitA, resultSplitB;
    public string resultBeatsReference;
    public string raceEventNumber, raceEventName, raceEventLabel, raceEventFlag, tier, carName;
    public string balancePrimary, balanceSecondary, balanceThird, balanceFourth;
    public string deltaPrimary, deltaSecondary, deltaThird, deltaFourth;
    public string currentCarKey;
    public string accountTextA, accountTextB, accountTextC;
    public string hasProgressFlag, profileCounter, garageCarCount, sessionCount, currentCarCounter;
    public string raceCountTotal, raceCounterC, receivedPrimary, receivedSecondary, grantedPrimary, grantedSecondary;
    public string shareCountA, shareCountB, shareCountC, shareCountD;
    public string upgradeState0, upgradeState1, upgradeState2, upgradeState3, upgradeState4, upgradeState5, upgradeState6;
    public string contentVersion, progressLabel;
    public List<AnalyticsParameter> parameters;
    public string debugFolder;
    public WebRequest uploadRequest;
    public bool analyticsEnabled = true;
    public bool logFileEnabled = true;
    public bool sessionStarted;
    // The last session start found no career to count it in.
    public bool sessionUncounted;
    public bool accountKnown;
    public bool servicesEnabled = true;
    public bool consoleEnabled;
    public bool oneShotFlag;
    public DateTime timerStart = DateTime.MinValue;

    // Raised with the new definition number when the showroom's car definition changes; each profile
    // listens for its current car.
    public static event Action<int> CarDefinitionChanged;

    public static void RaiseCarDefinitionChanged(int number)
    {
        Action<int> changed = CarDefinitionChanged;
        if (changed != null)
            changed(number);
    }

    // A post-race store offer is showing; the race-again press clears it.
    public static bool storeOfferShown;

    public static EventHub Instance
    {
        get { return instance; }
        internal set { instance = value; }
    }

    public void Start()
    {
        if (instance != null)
            return;
        instance = this;
        // The hub that claims the instance outlives the level it came with: nothing else would log after it.
        DontDestroyOnLoad(gameObject);
        StartSession();
        metricsStatus = "";
        iOSEvents.OnApplicationDidEnterBackground += OnEnterBackground;
        iOSEvents.OnApplicationWillEnterForeground += OnEnterForeground;
        portalStatus = "";
    }

    public void OnDestroy()
    {
        // An upload under way ends with the hub, not when the collector gets to it.
        if (uploadRequest != null)
            uploadRequest.Finish();
        uploadRequest = null;
        if (instance != this)
            return;
        iOSEvents.OnApplicationDidEnterBackground -= OnEnterBackground;
        iOSEvents.OnApplicationWillEnterForeground -= OnEnterForeground;
        instance = null;
    }

    public void Update()
    {
        if (sessionUncounted)
            sessionUncounted = !CountSession();
        PollServices();
        PollUpload();
    }

    private void OnEnterBackground()
    {
        LogEvent((int)AnalyticsEvent.SessionEnd, "", "", "", "");
        UploadLogFile();
    }

    private void OnEnterForeground()
    {
        StartSession();
    }

    private static string BuildSetting(string name)
    {
        return ZorBinding.GetBuildSetting(name) ?? "";
    }

    public void StartSession()
    {
        if (!servicesEnabled)
            return;
        string preSharedKey = BuildSetting(PreSharedKeySetting);
        string productKey = BuildSetting(ProductKeySetting);
        if (!sessionStarted)
        {
            sessionStarted = true;
            if (analyticsEnabled)
                AnalyticsBinding.StartSession(BuildSetting(AnalyticsKeySetting));
            AssetDatabaseClient client = AssetDatabaseClient.Instance;
            if (client != null && client.IsLoaded)
                productDescription = client.Database.GetDescription();
            ZorBinding.PortalConnect(portalAddress, preSharedKey, productKey, productDescription);
        }
        ZorBinding.StartSession(preSharedKey, productKey);
        sessionUncounted = !CountSession();
        LogEvent((int)AnalyticsEvent.SessionStart, "", "", "", "");
    }

    // Raises the current career's session counter; false without a career. A session started before the
    // career was loaded (the cold start) is counted once the career is there.
    private bool CountSession()
    {
        profile = CurrentProfile();
        if (profile == null || profile.Data == null)
            return false;
        profile.SetHubStartCount(profile.GetHubStartCount() + 1);
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
        return true;
    }

    public void PollServices()
    {
        if (!servicesEnabled)
            return;
        portalStatus = ZorBinding.PortalUpdate();
        metricsStatus = ZorBinding.MetricsUpdate();
        bool answered = portalStatus == PortalUpdated || (portalStatus == PortalConnectedWithError && metricsStatus == MetricsOk);
        if (!answered)
            return;
        ZorBinding.SetConnectionParams(ZorBinding.PortalGetServiceURL(MetricsServiceName), ZorBinding.PortalGetCoreID());
        var values = new int[SwitchNames.Length];
        var parsed = new bool[SwitchNames.Length];
        for (int i = 0; i < SwitchNames.Length; ++i)
            parsed[i] = int.TryParse(ZorBinding.PortalGetSwitchValue(SwitchNames[i]), NumberStyles.Integer,
                                     CultureInfo.InvariantCulture, out values[i]);
        if (parsed[0])
            ZorBinding.MetricsSetAppBackgroundTimeout(values[0]);
        if (parsed[1] && parsed[2] && parsed[3] && parsed[4])
            ZorBinding.SetSystemParams(values[3], values[2], values[1], values[4]);
        ZorBinding.SetHandledResponse(true);
    }

    public void PollUpload()
    {
        if (uploadRequest != null && uploadRequest.IsDone)
        {
            uploadRequest.Finish();
            uploadRequest = null;
        }
    }

    // Context setters.
    public void SetSessionText(int value)
    {
        carValueBefore = carValueAfter = Decimal(value);
    }

    public void SetSecondSessionText(int value)
    {
        carValueAfter = Decimal(value);
    }

    public void SetFourValues(int primary, int secondary, int third, int fourth)
    {
        deltaPrimary = Decimal(primary);
        deltaSecondary = Decimal(secondary);
        deltaThird = Decimal(third);
        deltaFourth = Decimal(fourth);
    }

    public void CaptureCounts(CarUpgradeStatus[] statuses)
    {
        upgradeState0 = Decimal(statuses[0].FittedLevel);
        upgradeState4 = Decimal(statuses[4].FittedLevel);
        upgradeState6 = Decimal(statuses[6].FittedLevel);
        upgradeState5 = Decimal(statuses[5].FittedLevel);
        upgradeState1 = Decimal(statuses[1].FittedLevel);
        upgradeState3 = Decimal(statuses[3].FittedLevel);
        upgradeState2 = Decimal(statuses[2].FittedLevel);
    }

    public void SetCurrentCarKey(string key)
    {
        currentCarKey = key;
    }

    public void SetOneShotFlag(bool value)
    {
        oneShotFlag = value;
    }

    public void LogEvent(int id, string a, string b, string c, string d)
    {
        RefreshContext();
        if (id == (int)AnalyticsEvent.TransitionTiming && string.IsNullOrEmpty(a))
        {
            timerStart = DateTime.Now;
            return;
        }
        if (id == (int)AnalyticsEvent.AccountIdentified)
        {
            accountKnown = true;
            AnalyticsBinding.SetUserID(a);
        }
        string[] arguments = { a, b, c, d };
        foreach (EventArms.ArmKey key in EventArms.Of(id))
            AddParameter(key.Key, key.Argument >= 0 ? arguments[key.Argument] : "", "", "");
        Send(id);
    }

    public void AddParameter(AnalyticsParam key, string value, string unusedA, string unusedB)
    {
        if (parameters == null)
            parameters = new List<AnalyticsParameter>();
        parameters.Add(new AnalyticsParameter(key, ValueOf(key, value)));
    }

    private static string Flag(bool value)
    {
        return value ? TrueText : FalseText;
    }

    private string ValueOf(AnalyticsParam key, string argument)
    {
        switch ((int)key)
        {
            case 1: return raceEventFlag;
            case 2: return raceEventName;
            case 3: return raceEventNumber;
            case 5: return raceEventName;
            case 7: case 8: case 9: case 19: case 20: case 21: case 23: case 24: case 25: case 26: case 27:
            case 28: case 32: case 33: case 59: case 74: case 75:
                return argument;
            case 10: return accountTextB;
            case 11: return accountTextA;
            case 12: return accountTextC;
            case 13: return Flag(accountKnown);
            case 14: return raceEventLabel;
            case 15: return resultTime;
            case 16: return opponentTime;
            case 17: return resultWon;
            case 18: return resultState;
            case 22:
                bool flag = oneShotFlag;
                oneShotFlag = false;
                return Flag(flag);
            case 29: return (DateTime.Now - timerStart).TotalMilliseconds.ToString(CultureInfo.InvariantCulture);
            case 30: return grantedPrimary;
            case 31: return grantedSecondary;
            case 35: return contentVersion;
            case 36: return tier;
            case 37: return deltaPrimary;
            case 38: return deltaSecondary;
            case 39: return balancePrimary;
            case 40: return balanceSecondary;
            case 41: return balanceThird;
            case 42: return deltaThird;
            case 43: return balanceFourth;
            case 44: return deltaFourth;
            case 45: return carName;
            case 46: return carValueBefore;
            case 47: return carValueAfter;
            case 48: return resultCountC;
            case 49: return resultCountB;
            case 50: return resultCountA;
            case 51: return resultCountD;
            case 52: return resultFigure;
            case 53: return extraResultSplit;
            case 54: return resultBeatsReference;
            case 55: return resultSplitA;
            case 56: return resultSplitB;
            case 57: return resultFlagA;
            case 58: return hasProgressFlag;
            case 60: return progressLabel;
            case 61: return garageCarCount;
            case 62: return sessionCount;
            case 63: return currentCarCounter;
            case 64: return raceCountTotal;
            case 66: return profileCounter;
            case 67: return raceCounterC;
            case 68: return receivedPrimary;
            case 69: return receivedSecondary;
            case 70: return shareCountA;
            case 71: return shareCountD;
            case 72: return shareCountB;
            case 73: return shareCountC;
            case 76: return upgradeState0;
            case 77: return upgradeState4;
            case 78: return upgradeState6;
            case 79: return upgradeState5;
            case 80: return upgradeState1;
            case 81: return upgradeState3;
            case 82: return upgradeState2;
            default: return "";
        }
    }

    private static string Decimal(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static PlayerProfile CurrentProfile()
    {
        return CompletedEvents.CurrentProfile();
    }

    private static Account CurrentAccount()
    {
        return AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
    }

    // Missing sources leave their fields as they were.
    public void RefreshContext()
    {
        if (parameters == null)
            parameters = new List<AnalyticsParameter>();
        parameters.Clear();
        profile = CurrentProfile();
        contentVersion = DefaultContentVersion;
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (client != null && client.IsLoaded)
            contentVersion = client.Database.GetDescription() + ContentVersionSeparator +
                             Decimal(client.Database.GetVersionNumber());
        if (profile != null)
        {
            balancePrimary = Decimal(profile.GetPrimaryCurrencyBalance());
            balanceSecondary = Decimal(profile.GetSecondaryCurrencyBalance());
            balanceFourth = Decimal(EnergyManager.GetEnergy());
            Account account = CurrentAccount();
            balanceThird = Decimal(account != null ? account.GrantedCounter : 0);
            if (account != null)
            {
                accountTextA = account.ServerTextA;
                accountTextB = account.ServerTextB;
                accountTextC = account.ServerTextC;
                grantedPrimary = Decimal(account.GrantedPrimaryCurrency);
                grantedSecondary = Decimal(account.GrantedSecondaryCurrency);
                receivedPrimary = Decimal(account.GrantedPrimaryCurrency + profile.GetPrimaryEarned());
                receivedSecondary = Decimal(account.GrantedSecondaryCurrency + profile.GetSecondaryEarned());
            }
            if (PlayerProfileManager.Instance != null)
                profileCounter = Decimal(PlayerProfileManager.GetGarageCarCount());
            progressLabel = profile.GetLadderProgressText();
            if (profile.GetGarage() != null)
                garageCarCount = Decimal(profile.GetGarage().Count);
            sessionCount = Decimal(profile.GetHubStartCount());
            raceCountTotal = Decimal(profile.GetRacesRun() + profile.GetModeRacesRun());
            raceCounterC = Decimal(profile.GetBonusRacesUsed());
            // The current car's upgrades bought (event 37 is logged while it is 0).
            currentCarCounter = Decimal(profile.GetOrCreateGarageCar().UpgradesBought);
            // The counters the career record keeps for the hub: the two screens' and the tweets and posts shared.
            shareCountA = Decimal(profile.GetScreenCounterA());
            shareCountB = Decimal(profile.GetScreenCounterB());
            shareCountC = Decimal(profile.GetStoreCounterA());
            shareCountD = Decimal(profile.GetStoreCounterB());
            // The purchase counter: whether the player has bought anything.
            hasProgressFlag = Flag(profile.GetSavedIntF() > 0);
            RaceEventData current = RaceSetup.GetInstance().Event;
            if (current != null)
            {
                raceEventNumber = Decimal(current.Id);
                raceEventName = current.Name;
            }
        }
        RefreshResult();
        CarDatabase cars = CarDatabase.Instance;
        if (profile != null && cars != null && cars.IsLoaded && currentCarKey != null && cars.HasCar(currentCarKey))
        {
            CarInfo info = cars.GetCarInfo(currentCarKey);
            carName = LocalisationManager.GetString(info.PictureName);
            tier = info.Tier.ToString();
        }
        RefreshRaceEvent(RaceSetup.GetInstance().Event);
    }

    // The last race's result: won, its state, the two times, the rating counters, the splits, and whether it
    // beats the player's best on the board; the split of the race before, when there is one.
    private void RefreshResult()
    {
        RaceResult result = RaceResults.LastResult;
        if (result == null)
            return;
        RaceResult opponent = RaceResults.OpponentResult;
        resultWon = Flag(result.Won);
        resultTime = result.FinishTime.ToString(CultureInfo.InvariantCulture);
        opponentTime = opponent != null ? opponent.FinishTime.ToString(CultureInfo.InvariantCulture) : NoOpponentText;
        resultState = ResultStateTexts[!result.ShiftFlag ? 0 : result.BoostUsed ? 2 : 1];
        resultCountA = Decimal(result.RatingCount2);
        resultCountB = Decimal(result.RatingCount3);
        resultCountC = Decimal(result.RatingCount1);
        resultCountD = Decimal(result.RatingCount4);
        resultFlagA = Flag(result.NotificationMatch);
        resultFigure = result.CarFigure.ToString(CultureInfo.InvariantCulture);
        resultSplitA = result.SplitTime1.ToString(CultureInfo.InvariantCulture);
        resultSplitB = result.SplitTime2.ToString(CultureInfo.InvariantCulture);
        RaceResult previous = RaceResults.PreviousResult;
        if (previous != null)
            extraResultSplit = previous.SplitTime1.ToString(CultureInfo.InvariantCulture);
        Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
        float best = services != null ? services.GetBestTimeForCurrentRace() : 0f;
        resultBeatsReference = Flag(best > 0f && result.FinishTime < best);
    }

    // The current event's label, half-mile flag and tier; a ladder race or one before its group's last three
    // is labelled by its place.
    private void RefreshRaceEvent(RaceEventData current)
    {
        if (current == null)
            return;
        raceEventLabel = current.Name;
        raceEventFlag = Flag(current.IsHalfMile);
        TierEventSet set = current.Kind != null ? current.Kind.GetTierSet() : null;
        if (set != null)
            tier = ((eCarTier)set.GetTier()).ToString();
        if (current.IsRaceKindB())
            raceEventLabel = ChallengeLabel;
        if (current.IsBeforeLastThreeOfGroup() || current.IsRaceKindA())
        {
            int count;
            raceEventLabel = PlaceLabelPrefix + Decimal(current.GetPositionInGroup(out count) + 1);
        }
    }

    // One item per parameter in three groups (keys 7 to 34, 35 and above, 6 and below), always two group
    // separators. Values are percent-encoded so that none forms a separator or a line.
    public string BuildParameterText()
    {
        var groups = new[] { new StringBuilder(), new StringBuilder(), new StringBuilder() };
        if (parameters != null)
        {
            foreach (AnalyticsParameter parameter in parameters)
            {
                int number = (int)parameter.key;
                StringBuilder group = groups[number >= 35 ? 1 : number >= 7 ? 0 : 2];
                if (group.Length > 0)
                    group.Append(ItemSeparator);
                group.Append(parameter.key.ToString()).Append(ValueSeparator);
                EncodeValue(parameter.value, group);
            }
        }
        return groups[0].Append(GroupSeparator).Append(groups[1]).Append(GroupSeparator).Append(groups[2]).ToString();
    }

    internal static void EncodeValue(string value, StringBuilder output)
    {
        if (value == null)
            return;
        foreach (char c in value)
        {
            switch (c)
            {
                case '%': output.Append("%25"); break;
                case '|': output.Append("%7C"); break;
                case '/': output.Append("%2F"); break;
                case '\r': output.Append("%0D"); break;
                case '\n': output.Append("%0A"); break;
                default: output.Append(c); break;
            }
        }
    }

    public static string EventName(int id)
    {
        return ((AnalyticsEvent)id).ToString();
    }

    public void Send(int id)
    {
        if (servicesEnabled && !sessionStarted)
            return;
        string name = EventName(id);
        string text = BuildParameterText();
        // The timed players' log takes each event with its session time.
        TimingLogger timing = TimingLogger.instance;
        if (!ReferenceEquals(timing, null) && timing != null)
            timing.Record(name);
        if (logFileEnabled)
            WriteToLogFile(name + " " + text);
        if (consoleEnabled)
        {
            Debug.Log("Event " + name + ": " + text);
            if (Application.platform != RuntimePlatform.IPhonePlayer)
                WriteEventFile(name, parameters);
        }
        if (analyticsEnabled)
            AnalyticsBinding.LogEventWithParameters(name, text, false);
        ZorBinding.LogEvent(name, text);
    }

    // The log file of an account: its id hex-encoded, so that no id can name another path.
    public static string GetLogFilePath(string accountId)
    {
        var name = new StringBuilder();
        foreach (byte b in Encoding.UTF8.GetBytes(accountId ?? ""))
            name.Append(b.ToString("x2", CultureInfo.InvariantCulture));
        name.Append(LogFileSuffix);
        return AppendPlainPathName(LogFolder(), name.ToString());
    }

    internal static string LogFolder()
    {
        return AppendPlainPathName(Application.temporaryCachePath, LogFolderName);
    }

    // Joins two path parts with exactly one separator between them.
    internal static string AppendPlainPathName(string path, string name)
    {
        if (string.IsNullOrEmpty(path))
            return name;
        if (string.IsNullOrEmpty(name))
            return path;
        bool slashAfter = path[path.Length - 1] == '/';
        bool slashBefore = name[0] == '/';
        if (slashAfter && slashBefore)
            return path + name.Substring(1);
        return slashAfter || slashBefore ? path + name : path + "/" + name;
    }

    private static Account LoggingAccount()
    {
        Account account = CurrentAccount();
        if (account == null || account.IsPlaceholder || account.GetServerNumber() == 0)
            return null;
        return account;
    }

    public void WriteToLogFile(string line)
    {
        Account account = LoggingAccount();
        if (account == null)
            return;
        try
        {
            Directory.CreateDirectory(LogFolder());
            string path = GetLogFilePath(account.AccountId);
            long size = File.Exists(path) ? new FileInfo(path).Length : 0;
            if (size < MaximumLogSize)
                File.AppendAllText(path, line + "\n", new UTF8Encoding(false));
            if (size > UploadThreshold)
                UploadLogFile();
        }
        catch (IOException error)
        {
            Debug.LogError("EventHub: cannot write the event log: " + error.Message);
        }
        catch (UnauthorizedAccessException error)
        {
            Debug.LogError("EventHub: cannot write the event log: " + error.Message);
        }
    }

    internal static string UploadAddress()
    {
        return Endpoint.RemotePrefix + Endpoint.ServiceServer() + UploadPath;
    }

    // Sends the whole log file of the current account and deletes it; the content is not kept for a retry.
    public void UploadLogFile()
    {
        if (!servicesEnabled || !ReachabilityMonitor.IsReachable())
            return;
        Account account = CurrentAccount();
        if (account == null)
            return;
        string path = GetLogFilePath(account.AccountId);
        try
        {
            if (!File.Exists(path) || new FileInfo(path).Length == 0)
                return;
            byte[] content = File.ReadAllBytes(path);
            if (uploadRequest != null)
            {
                uploadRequest.Finish();
                uploadRequest = null;
            }
            uploadRequest = new WebRequest(UploadAddress(), null, UploadMethod);
            uploadRequest.PostItem(UploadAccountField, account.AccountId);
            uploadRequest.PostItem(UploadContentField, Encoding.UTF8.GetString(content));
            uploadRequest.Start();
            File.Delete(path);
        }
        catch (IOException error)
        {
            Debug.LogError("EventHub: cannot upload the event log: " + error.Message);
        }
        catch (UnauthorizedAccessException error)
        {
            Debug.LogError("EventHub: cannot upload the event log: " + error.Message);
        }
    }

    public void WriteEventFile(string name, List<AnalyticsParameter> eventParameters)
    {
        try
        {
            if (debugFolder == null)
                debugFolder = AppendPlainPathName(Application.temporaryCachePath, TraceFolderName);
            Directory.CreateDirectory(debugFolder);
            var text = new StringBuilder();
            text.Append("=== ").Append(name).Append(" ===\n");
            if (eventParameters != null)
                foreach (AnalyticsParameter parameter in eventParameters)
                    text.Append("  ").Append(parameter.key.ToString()).Append(" = ").Append(parameter.value).Append('\n');
            File.AppendAllText(AppendPlainPathName(debugFolder, TraceFileName), text.ToString());
        }
        catch (IOException error)
        {
            Debug.LogError("EventHub: cannot write the event trace: " + error.Message);
        }
    }
}
#endif
