#if DEVELOPMENT_BUILD
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The developer menu's entries on a fresh career and screen 43 on its shipped prefab.
    [TestFixture, Property("Label", "dev-menu")]
    public class DevMenuTests
    {
        private readonly List<Object> m_Made = new List<Object>();
        private PlayerProfileManager m_Saved;
        private PlayerProfileManager m_Profiles;
        private GameScreenNavigator m_ShippedNavigator;
        private GameScreenNavigator m_Navigator;
        private EnergyManager m_SavedEnergy;

        [TestFixtureSetUp]
        public void StartWorld()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && RaceEventRegistry.Instance.Tiers != null &&
                                                      CompletedEvents.CurrentProfile() != null);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNotNull(RaceEventRegistry.Instance.Tiers, "the shipped events are loaded");
            Assert.IsNotNull(AccountManager.Instance.CurrentAccount, "the shipped start's account");
        }

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.RunFrames(2, 0.02f);
            m_Saved = PlayerProfileManager.Instance;
            m_Profiles = (PlayerProfileManager)Keep(new GameObject("Dev Menu Test Profiles")).AddComponent(typeof(PlayerProfileManager));
            PlayerProfileManager.Instance = m_Profiles;
            m_Profiles.Current = new PlayerProfile("devmenu");
            m_Profiles.Current.CreateNewData();
            m_Profiles.SaveRequested = false;
            m_ShippedNavigator = GameScreenNavigator.GetInstance();
            m_Navigator = (GameScreenNavigator)Keep(new GameObject("Dev Menu Test Navigator")).AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(m_Navigator);
            m_Navigator.screenStack.Clear();
            m_SavedEnergy = EnergyManager.Instance;
            EnergyManager.Instance = null;
            Keep(new GameObject("Dev Menu Test Energy")).AddComponent(typeof(EnergyManager));
            InputLock.lockTimer = 0f;
        }

        [TearDown]
        public void Finish()
        {
            PlayerProfileManager.Instance = m_Saved;
            GameScreenNavigator.SetInstance(m_ShippedNavigator);
            EnergyManager.Instance = m_SavedEnergy;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
            AssetLoaderQueue.DelayCompletionForTesting = false;
            AssetDatabaseVersionPoller.PollInterval = 900f;
            DiagnosticsEntry.RemoveBubble();
            foreach (Object o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
        }

        private T Keep<T>(T o) where T : Object
        {
            m_Made.Add(o);
            return o;
        }

        private PlayerProfile Profile()
        {
            return m_Profiles.Current;
        }

        private static void Tap(DevMenuEntry entry)
        {
            var p = new POINTER_INFO();
            p.@event = PointerEvent.Tap;
            entry.OnInput(ref p);
        }

        private static void Run(DevMenuEntry entry)
        {
            Tap(entry);
            entry.Tick();
        }

        private static DevMenuEntry Entry(Type type)
        {
            foreach (DevMenuEntry entry in DeveloperMenuScreen.CreateEntries())
                if (entry.GetType() == type)
                    return entry;
            throw new ArgumentException(type.Name + " is not among the menu's entries");
        }

        // A bound button with its label, as the strip row's spawner makes it.
        private LabelButton Button(string name)
        {
            GameObject o = Keep(new GameObject(name));
            var button = (LabelButton)o.AddComponent(typeof(LabelButton));
            GameObject text = new GameObject(name + " Label");
            text.transform.parent = o.transform;
            button.label = (SpriteText)text.AddComponent(typeof(SpriteText));
            return button;
        }

        [Test]
        public void EachEntryChangesTheCareerAsItsRowSays()
        {
            PlayerProfile profile = Profile();
            var cases = new List<KeyValuePair<Type, Action>>
            {
                Case(typeof(GrantPrimaryCurrencyEntry), () =>
                {
                    int before = profile.GetPrimaryCurrencyBalance();
                    Run(Entry(typeof(GrantPrimaryCurrencyEntry)));
                    Assert.AreEqual(before + 500000, profile.GetPrimaryCurrencyBalance());
                    Assert.IsTrue(m_Profiles.SaveRequested, "the career is marked changed");
                }),
                Case(typeof(GrantSecondaryCurrencyEntry), () =>
                {
                    int before = profile.GetSecondaryCurrencyBalance();
                    Run(Entry(typeof(GrantSecondaryCurrencyEntry)));
                    Assert.AreEqual(before + 250, profile.GetSecondaryCurrencyBalance());
                    Assert.IsTrue(m_Profiles.SaveRequested, "the career is marked changed");
                }),
                Case(typeof(CompleteEventsEntry), () =>
                {
                    Run(Entry(typeof(CompleteEventsEntry)));
                    CollectionAssert.AreEqual(new[] { 534, 535, 536, 537, 5382, 538 }, CompleteEventsEntry.EventIds,
                                              "5382 is marked between 537 and 538");
                    foreach (int id in CompleteEventsEntry.EventIds)
                        Assert.Contains(id, profile.GetCompletedEventIds());
                }),
                Case(typeof(UnlockAllEntry), () =>
                {
                    // No step has this id: only emptying the list removes it; the refresh then marks again
                    // the steps the unlocked career has done.
                    const int staleId = 4242;
                    profile.GetCompletedPromptIds().Add(staleId);
                    Run(Entry(typeof(UnlockAllEntry)));
                    for (int tier = 0; tier < 5; ++tier)
                        Assert.AreEqual(2, profile.GetTierSpecialState(tier), "tier " + tier + " unlocked");
                    Assert.IsTrue(profile.OwnsCar(DeveloperMenuScreen.CarKeysA[0]), "the tier cars are given");
                    List<int> completed = profile.GetCompletedPromptIds();
                    Assert.IsFalse(completed.Contains(staleId), "the completed prompts are emptied");
                    Assert.IsNotEmpty(completed, "the refresh marks the steps the career has done");
                }),
                Case(typeof(MaxUpgradesEntry), () =>
                {
                    profile.EnsureStarterCar();
                    Assert.IsTrue(profile.HasCurrentCarInGarage(), "the career has a car");
                    Run(Entry(typeof(MaxUpgradesEntry)));
                    CarGarageInstance car = profile.GetOrCreateGarageCar();
                    foreach (CarUpgradeStatus status in car.Upgrades)
                    {
                        Assert.AreEqual(CarUpgradeData.LevelsPerType, status.OwnedLevel);
                        Assert.AreEqual(CarUpgradeData.LevelsPerType, status.FittedLevel);
                    }
                }),
                Case(typeof(AddServerValueEntry), () =>
                {
                    int before = profile.GetEnergy();
                    Run(Entry(typeof(AddServerValueEntry)));
                    Assert.AreEqual(before + 1, profile.GetEnergy());
                }),
                Case(typeof(SpendServerValueEntry), () =>
                {
                    profile.TrySpendEnergy(profile.GetEnergy());
                    Assert.AreEqual(0, profile.GetEnergy());
                    Run(Entry(typeof(SpendServerValueEntry)));
                    Assert.AreEqual(0, profile.GetEnergy(), "a failed spend changes nothing");
                }),
                Case(typeof(AddProgressEntry), () =>
                {
                    int before = profile.GetExperience();
                    Run(Entry(typeof(AddProgressEntry)));
                    Assert.AreEqual(before + 21, profile.GetExperience());
                }),
                Case(typeof(FastPollEntry), () =>
                {
                    Run(Entry(typeof(FastPollEntry)));
                    Assert.AreEqual(5.0f, AssetDatabaseVersionPoller.PollInterval);
                }),
                Case(typeof(SlowPollEntry), () =>
                {
                    Run(Entry(typeof(SlowPollEntry)));
                    Assert.AreEqual(30.0f, AssetDatabaseVersionPoller.PollInterval);
                }),
                Case(typeof(HoldDownloadsEntry), () =>
                {
                    Run(Entry(typeof(HoldDownloadsEntry)));
                    Assert.IsTrue(AssetLoaderQueue.DelayCompletionForTesting);
                }),
                Case(typeof(Tier1EventsEntry), () =>
                {
                    Run(Entry(typeof(Tier1EventsEntry)));
                    RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
                    Assert.IsNotNull(tiers, "the shipped game data is loaded");
                    foreach (RaceKind kind in tiers.GetTierSet(1).GetKinds())
                        foreach (RaceEventGroup group in kind.Groups)
                            foreach (RaceEventData e in group.Events)
                                if (!e.IsUncountedKind())
                                    Assert.Contains(e.Id, profile.GetCompletedEventIds(), "tier 1's event " + e.Id);
                }),
                Case(typeof(Tier2CarEntry), () =>
                {
                    Run(Entry(typeof(Tier2CarEntry)));
                    Assert.IsTrue(profile.OwnsCar(DeveloperMenuScreen.CarKeysA[2]));
                }),
                Case(typeof(Tier0CarAltEntry), () =>
                {
                    Run(Entry(typeof(Tier0CarAltEntry)));
                    Assert.IsTrue(profile.OwnsCar(DeveloperMenuScreen.CarKeysB[0]));
                }),
            };
            foreach (KeyValuePair<Type, Action> c in cases)
            {
                Start();
                profile = Profile();
                try
                {
                    c.Value();
                }
                catch (AssertionException e)
                {
                    throw new AssertionException(c.Key.Name + ": " + e.Message);
                }
                finally
                {
                    Finish();
                }
            }
        }

        private static KeyValuePair<Type, Action> Case(Type type, Action check)
        {
            return new KeyValuePair<Type, Action>(type, check);
        }

        [Test]
        public void ScreenEntriesPushTheirScreens()
        {
            var pushes = new Dictionary<Type, ScreenID>
            {
                { typeof(PushScreen42Entry), ScreenID.Screen42 }, { typeof(PushScreen45Entry), ScreenID.Screen45 },
                { typeof(PushScreen46Entry), ScreenID.Screen46 }, { typeof(PushScreen40Entry), ScreenID.Screen40 },
                { typeof(PushScreen47Entry), ScreenID.Screen47 }, { typeof(LevelUpPreviewEntry), ScreenID.Screen26 },
            };
            foreach (KeyValuePair<Type, ScreenID> push in pushes)
            {
                m_Navigator.screenStack.Clear();
                Run(Entry(push.Key));
                Assert.AreEqual(push.Value, m_Navigator.GetTargetScreenID(), push.Key.Name);
            }
            Assert.AreEqual(67, LevelUpPanel.fromLevel);
            Assert.AreEqual(68, LevelUpPanel.toLevel);
        }

        [Test]
        public void TheLookupModeCyclesAndTheValueLabelStaysOne()
        {
            var lookup = (LookupModeEntry)Entry(typeof(LookupModeEntry));
            LabelButton button = Button("Lookup");
            lookup.Bind(button);
            LocalisationManager.Mode = LocalisationManager.LookupMode.Normal;
            var seen = new List<int>();
            for (int i = 0; i < 4; ++i)
            {
                Run(lookup);
                seen.Add((int)LocalisationManager.Mode);
                Assert.AreEqual(LocalisationManager.Mode.ToString().ToUpper(), button.label.Text, "the label follows the mode");
            }
            CollectionAssert.AreEqual(new[] { 2, 3, 1, 0 }, seen);

            var value = (ValueLabelEntry)Entry(typeof(ValueLabelEntry));
            LabelButton valueButton = Button("Value");
            value.Bind(valueButton);
            for (int i = 0; i < 3; ++i)
            {
                value.value = 7.5f;
                value.ApplyLabel();
                Assert.AreEqual(1.0f, value.value);
                Assert.AreEqual("VALUE 1.0", valueButton.label.Text);
            }
        }

        [Test]
        public void SeveralTapsBeforeATickRunTheActionOnceAndOtherEventsNone()
        {
            var grant = Entry(typeof(GrantSecondaryCurrencyEntry));
            int before = Profile().GetSecondaryCurrencyBalance();
            Tap(grant);
            Tap(grant);
            Tap(grant);
            grant.Tick();
            grant.Tick();
            Assert.AreEqual(before + 250, Profile().GetSecondaryCurrencyBalance());
            var press = new POINTER_INFO();
            foreach (PointerEvent e in new[] { PointerEvent.Press, PointerEvent.Release, PointerEvent.Move, PointerEvent.Drag })
            {
                press.@event = e;
                grant.OnInput(ref press);
            }
            grant.Tick();
            Assert.AreEqual(before + 250, Profile().GetSecondaryCurrencyBalance(), "only a tap asks for the action");
        }

        [Test]
        public void UnbindingAnyEntryRemovesTheDiagnosticsBubble()
        {
            GameObject holder = new GameObject("Bubble Holder");
            GameObject bubbleObject = new GameObject("Bubble");
            bubbleObject.transform.parent = holder.transform;
            DiagnosticsEntry.bubble = (BubbleMessage)bubbleObject.AddComponent(typeof(BubbleMessage));
            var other = Entry(typeof(EmptyEntry));
            other.Bind(Button("Empty"));
            other.Unbind();
            Assert.IsNull(DiagnosticsEntry.bubble);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(holder == null, "the bubble's holder is destroyed");
        }

        [Test]
        public void TheConfigLineHidesTokensKeysAndQueryStrings()
        {
            var cases = new[]
            {
                new[] { "https://127.0.0.1:9/db?sig=abc123", "https://127.0.0.1:9/db?[redacted]" },
                new[] { "stack apiKey=s3cr3t", "stack apiKey=[redacted]" },
                new[] { "token=xyz", "token=[redacted]" },
                new[] { "main", "main" },
            };
            foreach (string[] c in cases)
                Assert.AreEqual(c[1], ConfigDumpEntry.Redact(c[0]), c[0]);
            string line = ConfigDumpEntry.BuildLine();
            Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
            if (account != null && account.AccountToken.Length > 0)
                StringAssert.DoesNotContain(account.AccountToken, line);
            StringAssert.Contains("AccountToken=", line);
        }

        [Test]
        public void TheMenuHasFortyNineEntriesInSixPages()
        {
            List<DevMenuEntry> entries = DeveloperMenuScreen.CreateEntries();
            Assert.AreEqual(49, entries.Count);
            Assert.IsInstanceOf<GrantPrimaryCurrencyEntry>(entries[0]);
            Assert.IsInstanceOf<Tier0EventsEntry>(entries[29]);
            Assert.IsInstanceOf<DiagnosticsEntry>(entries[39]);
            Assert.IsInstanceOf<ConfigDumpEntry>(entries[48]);
            var sizes = new List<int>();
            foreach (List<DevMenuEntry> page in DeveloperMenuScreen.Paginate(entries))
                sizes.Add(page.Count);
            CollectionAssert.AreEqual(new[] { 9, 9, 9, 9, 9, 4 }, sizes);
            List<DevMenuEntry> last = DeveloperMenuScreen.Paginate(entries)[5];
            Assert.IsInstanceOf<Tier4CarAltEntry>(last[0], "the last page starts at entry 46");
        }

        [Test]
        public void TheShippedScreenShowsSixPagesAndSixDots()
        {
            var prefab = (GameObject)Resources.Load("ui/screens/screen43_prefab");
            Assert.IsNotNull(prefab, "screen 43 is a resource of the development build");
            var made = Keep((GameObject)Object.Instantiate(prefab));
            var screen = (DeveloperMenuScreen)made.GetComponentInChildren(typeof(DeveloperMenuScreen));
            Assert.AreEqual(ScreenID.Screen43, screen.GetID());
            screen.OnShown(false);
            PagedList pager = screen.GetPager();
            Assert.AreEqual(6, pager.GetCount());
            GameUI.PageDots dots = screen.GetPageIndicator();
            Assert.AreEqual(6, dots.dots.Count);
            Assert.AreEqual(49, screen.entries.Count);
            foreach (DevMenuEntry entry in screen.entries.GetRange(0, 9))
                Assert.IsNotNull(entry.button, "the first page's entries are bound");
            Assert.AreEqual("+500000 CASH", screen.entries[0].button.label.Text);
            int before = Profile().GetPrimaryCurrencyBalance();
            Tap(screen.entries[0]);
            Assert.AreEqual(before, Profile().GetPrimaryCurrencyBalance(), "nothing runs before the tick");
            screen.Tick();
            Assert.AreEqual(before + 500000, Profile().GetPrimaryCurrencyBalance(), "the tick runs the action");
            screen.DestroySpawned();
            foreach (DevMenuEntry entry in screen.entries)
                Assert.IsTrue(entry.button == null || !entry.pressed);
        }

        // The screen stores its six references after the menu screen's fields, in declaration order, each in its
        // own slot; the entries are not stored.
        [Test]
        public void TheScreenStoresItsReferencesInOrderAfterTheMenuScreensFields()
        {
            string[] references = { "firstTitle", "secondTitle", "accountLine", "detailsLine", "indicatorHolder", "anchor" };
            GameObject o = Keep(new GameObject("Stored Developer Menu"));
            o.SetActiveRecursively(false);
            var screen = (DeveloperMenuScreen)o.AddComponent(typeof(DeveloperMenuScreen));
            byte[] bare = VantleHost.SpriteProbe.StoredBytes(screen);
            int own = references.Length * 8;
            for (int i = bare.Length - own; i < bare.Length; ++i)
                Assert.AreEqual(0, bare[i], "an empty reference at byte " + i);
            screen.entries = DeveloperMenuScreen.CreateEntries();
            Assert.AreEqual(bare.Length, VantleHost.SpriteProbe.StoredBytes(screen).Length, "the entries are not stored");
            for (int k = 0; k < references.Length; ++k)
            {
                FieldInfo field = typeof(DeveloperMenuScreen).GetField(references[k]);
                GameObject filler = Keep(new GameObject("Stored filler"));
                filler.SetActiveRecursively(false);
                Object value = field.FieldType == typeof(GameObject) ? (Object)filler
                             : field.FieldType == typeof(Transform) ? (Object)filler.transform
                             : filler.AddComponent(field.FieldType);
                field.SetValue(screen, value);
                byte[] stored = VantleHost.SpriteProbe.StoredBytes(screen);
                Assert.AreEqual(bare.Length, stored.Length);
                for (int slot = 0; slot < references.Length; ++slot)
                {
                    bool empty = true;
                    for (int b = 0; b < 8; ++b)
                        empty &= stored[bare.Length - own + slot * 8 + b] == 0;
                    Assert.AreEqual(slot != k, empty, references[k] + " in slot " + slot);
                }
                field.SetValue(screen, null);
            }
        }

        [Test]
        public void TheCarUtilitiesGiveOneCarPerTierAndNothingOutside()
        {
            PlayerProfile profile = Profile();
            int count = profile.GetGarageCarCount();
            DeveloperMenuScreen.GiveCarA(5);
            DeveloperMenuScreen.GiveCarB(5);
            DeveloperMenuScreen.GiveCarA(-1);
            Assert.AreEqual(count, profile.GetGarageCarCount(), "5 or more gives nothing");
            DeveloperMenuScreen.GiveCarB(0);
            Assert.IsTrue(profile.OwnsCar(DeveloperMenuScreen.CarKeysB[0]));
            // Tiers 2-4 share one car: it is in the garage once, however many give it.
            for (int tier = 2; tier <= 4; ++tier)
            {
                DeveloperMenuScreen.GiveCarA(tier);
                DeveloperMenuScreen.GiveCarB(tier);
            }
            int shared = 0;
            foreach (CarGarageInstance car in profile.Data.Garage)
                shared += car.CarKey == DeveloperMenuScreen.CarKeysA[2] ? 1 : 0;
            Assert.AreEqual(1, shared, "one garage entry per car");
            Assert.IsNull(DeveloperMenuScreen.GetSeriesEventIds(0));
            Assert.IsNull(DeveloperMenuScreen.GetSeriesEventIds(5));
            List<int> ids = DeveloperMenuScreen.GetSeriesEventIds(1);
            Assert.IsNotNull(ids);
            RaceKind kind = RaceEventRegistry.Instance.Tiers.GetTierSet(0).GetKinds()[0];
            Assert.AreEqual(kind.Groups.Count > 0 ? kind.Groups[0].Events.Count : 0, ids.Count);
        }
    }

    // A release build keeps none of the development build's types or members.
    [TestFixture, Property("Label", "dev-menu")]
    public class ReleaseBuildTests
    {
        // Later cheats add their types here, and their members to DevelopmentMembers.
        public static readonly string[] DevelopmentTypes =
        {
            "DeveloperMenuScreen", "PlainLabelEntry", "TierEventsEntry", "TierCarEntry", "TierCarAltEntry",
            "GrantPrimaryCurrencyEntry", "GrantSecondaryCurrencyEntry", "ResetProgressEntry", "ValueLabelEntry",
            "DatabaseChangedEntry", "PollerNotifyEntry", "ClearDownloadCacheEntry", "EmptyEntry", "UnlockAllEntry",
            "LookupModeEntry", "TestLevelEntry", "PushScreen42Entry", "MaxUpgradesEntry", "AddServerValueEntry",
            "SpendServerValueEntry", "PushScreen45Entry", "CompleteEventsEntry", "LevelUpPreviewEntry",
            "PushScreen46Entry", "PushScreen40Entry", "ClearThumbnailsEntry", "TestSceneEntry", "FastPollEntry",
            "SlowPollEntry", "HoldDownloadsEntry", "CompletePromptEntry", "RestartEventPickerEntry",
            "RefreshPromptsEntry", "PushScreen47Entry", "Tier0EventsEntry", "Tier1EventsEntry", "Tier2EventsEntry",
            "Tier3EventsEntry", "Tier4EventsEntry", "Tier0CarEntry", "Tier1CarEntry", "Tier2CarEntry",
            "Tier3CarEntry", "Tier4CarEntry", "DiagnosticsEntry", "ClearKeychainEntry", "Tier0CarAltEntry",
            "Tier1CarAltEntry", "Tier2CarAltEntry", "Tier3CarAltEntry", "Tier4CarAltEntry", "PresentationTestEntry",
            "AddProgressEntry", "ConfigDumpEntry", "PresentationPreviewPanel", "SaveRestoreScreen", "SaveRestoreEntry",
        };

        // Type and member of development-only members on types every build has.
        public static readonly string[][] DevelopmentMembers =
        {
            new[] { "AccountSlots", "ClearAll" },
            new[] { "RaceEventListPanel", "StartEventWithInstantWin" },
            new[] { "OptionsPanel", "AddDeveloperButton" },
            new[] { "OptionsPanel", "OpenDeveloperMenu" },
            new[] { "OptionsPanel", "DeveloperButtonResource" },
        };

        private static Assembly Release()
        {
            string folder = Path.GetDirectoryName(typeof(ReleaseBuildTests).Assembly.Location);
            string path = Path.Combine(Path.Combine(folder, "release"), "Assembly-CSharp.Release.dll");
            Assert.IsTrue(File.Exists(path), "the release compile of the game assembly: " + path);
            return Assembly.LoadFrom(path);
        }

        [Test]
        public void TheReleaseAssemblyHasNoneOfTheDevelopmentTypesOrMembers()
        {
            Assembly debug = typeof(DeveloperMenuScreen).Assembly;
            Assembly release = Release();
            Assert.IsNotNull(release.GetType("GarageMenuScreen", false), "the release compile holds the game");
            Assert.IsNotNull(release.GetType("DevMenuEntry", false), "the strip row's entry base stays");
            var left = new List<string>();
            foreach (string name in DevelopmentTypes)
            {
                Assert.IsNotNull(debug.GetType(name, false), name + " is in the development build");
                if (release.GetType(name, false) != null)
                    left.Add(name);
            }
            foreach (string[] member in DevelopmentMembers)
            {
                Assert.IsNotEmpty(debug.GetType(member[0], true).GetMember(member[1]), member[0] + "." + member[1]);
                Type type = release.GetType(member[0], false);
                if (type != null && type.GetMember(member[1]).Length > 0)
                    left.Add(member[0] + "." + member[1]);
            }
            CollectionAssert.IsEmpty(left, "left in the release build");
        }
    }
}
#endif
