using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }
}

namespace GameUI.CarTests
{
    // The shipped car bundle in a car database, a profile whose current car is the coupe, and what the tests
    // make; all of it is gone after each test.
    public class CarsFixture
    {
        protected readonly List<VantleEngine.Object> made = new List<VantleEngine.Object>();
        protected CarDatabase database;
        protected PlayerProfile profile;
        protected CarGarageInstance coupe;
        private WWW www;
        private AssetBundle bundle;

        protected T Keep<T>(T o) where T : VantleEngine.Object
        {
            made.Add(o);
            return o;
        }

        public static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(CarsFixture).Assembly.Location),
                                                     "..", "bundle", "Data"));
            }
        }

        [SetUp]
        public void LoadCars()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ClearLog();
            GameObject host = Keep(new GameObject("Cars"));
            AssetDatabaseClient.Instance = null;
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
            client.LocalIndex.Rebuild(client.Database);
            CarDatabase.Instance = null;
            database = host.AddComponent<CarDatabase>();
            www = new WWW("file://" + Path.Combine(Data, "AssetBundles/CustomAssetBundle-" + CarDatabase.BundleName));
            bundle = www.assetBundle;
            Assert.IsNotNull(bundle, www.error);
            database.Import(bundle.LoadAll(typeof(ScriptableObject)));
            Assert.IsTrue(database.IsLoaded);

            PlayerProfileManager.Instance = host.AddComponent<PlayerProfileManager>();
            profile = new PlayerProfile("cars");
            profile.CreateNewData();
            coupe = new CarGarageInstance();
            coupe.SetUp("coupe");
            profile.Data.Garage.Add(coupe);
            profile.Data.CurrentCarKey = "coupe";
            PlayerProfileManager.Instance.Current = profile;
        }

        [TearDown]
        public void Unload()
        {
            foreach (VantleEngine.Object o in made)
                if (o)
                    VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
            bundle.Unload(true);
            www.Dispose();
            CarDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            PlayerProfileManager.Instance = null;
            UpgradeStatsCalculator.Instance = null;
        }

        protected UpgradeStatsCalculator Calculator()
        {
            var calculator = Keep(new GameObject("Upgrade Stats")).AddComponent<UpgradeStatsCalculator>();
            Assert.AreSame(calculator, UpgradeStatsCalculator.Instance);
            return calculator;
        }

        protected static List<string> Log()
        {
            var lines = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                lines.Add(VantleHost.Probe.LogMessageAt(i));
            return lines;
        }

        protected SpriteRoot Sprite(string name, Transform parent, float width)
        {
            var o = new GameObject(name);
            o.transform.parent = parent;
            var sprite = (SpriteRoot)o.AddComponent(typeof(RegionSprite));
            sprite.width = width;
            sprite.height = 0.1f;
            return sprite;
        }

        protected SpriteText Text(string name, Transform parent)
        {
            var o = new GameObject(name);
            o.transform.parent = parent;
            return (SpriteText)o.AddComponent(typeof(SpriteText));
        }

        // A row with its eight sprites and three texts: caps 0.05 wide, arrows 0.04.
        protected CarStatBar Row(string name)
        {
            GameObject o = Keep(new GameObject(name));
            var row = o.AddComponent<CarStatBar>();
            Transform t = o.transform;
            row.background = Sprite("Background", t, 1f);
            row.fillLeftCap = Sprite("Left", t, 0.05f);
            row.fillMiddle = Sprite("Middle", t, 0.5f);
            row.changePiece = Sprite("Change", t, 0f);
            row.fillRightCap = Sprite("Right", t, 0.05f);
            row.increaseGoodArrow = Sprite("Up Good", t, 0.04f);
            row.increaseBadArrow = Sprite("Up Bad", t, 0.04f);
            row.decreaseGoodArrow = Sprite("Down Good", t, 0.04f);
            row.decreaseBadArrow = Sprite("Down Bad", t, 0.04f);
            row.labelText = Text("Label", t);
            row.valueText = Text("Value", t);
            row.changeText = Text("Change Text", t);
            return row;
        }
    }

    [TestFixture, Property("Label", "game-ui-cars")]
    public class UpgradeStatsTests : CarsFixture
    {
        private static CarStatKey Key(int[] l, int target, eUpgradeType type, bool up)
        {
            return new CarStatKey(l[0], l[1], l[2], l[3], l[4], l[5], l[6], target, type, up);
        }

        [Test]
        public void KeysDifferInAnyOfTheirTenFieldsAndTakeTheLevelsInTheStatusOrder()
        {
            int[] levels = { 1, 2, 3, 4, 0, 1, 2 };
            CarStatKey a = Key(levels, 3, eUpgradeType.Turbo, true);
            Assert.IsTrue(a == Key((int[])levels.Clone(), 3, eUpgradeType.Turbo, true));
            Assert.AreEqual(a.GetHashCode(), Key((int[])levels.Clone(), 3, eUpgradeType.Turbo, true).GetHashCode());
            var set = new HashSet<CarStatKey> { a };
            for (int i = 0; i < 7; i++)
            {
                var changed = (int[])levels.Clone();
                changed[i]++;
                Assert.IsTrue(set.Add(Key(changed, 3, eUpgradeType.Turbo, true)), "level " + i);
            }
            Assert.IsTrue(set.Add(Key(levels, 4, eUpgradeType.Turbo, true)), "target");
            Assert.IsTrue(set.Add(Key(levels, 3, eUpgradeType.Engine, true)), "type");
            Assert.IsTrue(set.Add(Key(levels, 3, eUpgradeType.Turbo, false)), "isUpgrade alone");
            Assert.AreEqual(11, set.Count);

            var car = new CarGarageInstance();
            for (int t = 0; t < 7; t++)
                car.Upgrades[t].FittedLevel = 10 + t;
            CarStatKey k = CarStatKey.For(car, eUpgradeType.Body, 2, 2);
            Assert.AreEqual(new[] { 14, 11, 10, 16, 12, 13, 15 },
                            new[] { k.level0, k.level1, k.level2, k.level3, k.level4, k.level5, k.level6 });
            Assert.IsFalse(k.isUpgrade, "the same level is no upgrade");
            Assert.IsTrue(CarStatKey.For(car, eUpgradeType.Body, 2, 3).isUpgrade);
            Assert.IsFalse(CarStatKey.For(car, eUpgradeType.Body, 3, 2).isUpgrade);
        }

        [Test]
        public void ARepeatedRequestIsServedFromTheCacheAndAChangedLevelMisses()
        {
            UpgradeStatsCalculator calculator = Calculator();
            calculator.RequestStats(coupe, eUpgradeType.Engine, 0, 2);
            CarTuningSnapshot first = calculator.Preview;
            Assert.IsNotNull(first);
            Assert.AreEqual(1, calculator.CacheCount);
            Assert.Greater(first.Horsepower, first.BaseHorsepower, "two engine levels add power");

            calculator.RequestStats(coupe, eUpgradeType.Engine, 0, 2);
            Assert.AreSame(first, calculator.Preview, "a hit builds no snapshot");
            Assert.AreEqual(1, calculator.CacheCount);

            coupe.Upgrades[(int)eUpgradeType.Tyres].FittedLevel = 1;
            calculator.RequestStats(coupe, eUpgradeType.Engine, 0, 2);
            Assert.AreNotSame(first, calculator.Preview, "another fitted level misses");
            Assert.AreEqual(2, calculator.CacheCount);
        }

        [Test]
        public void OfTheRequestsMadeDuringARunOnlyTheLastIsServedWhenItEnds()
        {
            UpgradeStatsCalculator calculator = Calculator();
            calculator.SetPlayerCar(coupe, false);
            Assert.IsTrue(calculator.IsRunning);
            calculator.RequestStats(coupe, eUpgradeType.Engine, 0, 1);
            calculator.RequestStats(coupe, eUpgradeType.Engine, 0, 3);
            Assert.AreEqual(0, calculator.CacheCount, "nothing is served while the run lasts");
            for (int i = 0; i < 40 && calculator.IsRunning; i++)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(calculator.IsDone);
            Assert.AreEqual(1, calculator.CacheCount);
            CarTuningSnapshot served = calculator.Preview;
            calculator.RequestStats(coupe, eUpgradeType.Engine, 0, 3);
            Assert.AreSame(served, calculator.Preview, "the last request was the one served");
            calculator.RequestStats(coupe, eUpgradeType.Engine, 0, 1);
            Assert.AreNotSame(served, calculator.Preview, "the earlier one never was");
        }

        [Test]
        public void ACurveSampledAgainWithTheSameKeysGivesTheSameSamplesAndAChangedKeyIsSampledAnew()
        {
            var curve = new AnimationCurve(new[] { new Keyframe(1000f, 100f), new Keyframe(7000f, 200f) });
            var first = new EngineTorqueCurve();
            first.Build(curve, 1f);
            var again = new EngineTorqueCurve();
            again.Build(curve, 1f);
            Assert.AreEqual(first.Evaluate(0.5f), again.Evaluate(0.5f));
            first.Add(again);
            Assert.AreEqual(150f, again.Evaluate(0.5f), 0.5f, "a built curve's own samples are its own");
            var scaled = new EngineTorqueCurve();
            scaled.Build(curve, 2f);
            Assert.AreEqual(300f, scaled.Evaluate(0.5f), 1f);
            curve.keys = new[] { new Keyframe(1000f, 100f), new Keyframe(7000f, 400f) };
            var changed = new EngineTorqueCurve();
            changed.Build(curve, 1f);
            Assert.AreEqual(250f, changed.Evaluate(0.5f), 1f);
        }

        [Test]
        public void ShownFiguresRoundUpWhileCachedRecordsRoundToNearest()
        {
            UpgradeStatsCalculator calculator = Calculator();
            calculator.BuildCompareModel("coupe");
            CarTuningSnapshot model = calculator.Compare;
            var cases = new[] { new { kg = 1000.1f, shown = 2205, record = 2205 },
                                new { kg = 999.8f, shown = 2205, record = 2204 } };
            foreach (var c in cases)
            {
                model.Mass = model.BaseMass = c.kg;
                calculator.ComputeStats(UpgradeStatsCalculator.CompareModel);
                Assert.AreEqual(c.shown, calculator.Weight, c.kg + " kg shown");
                UpgradeScreenCarStats record = UpgradeScreenCarStats.From(model);
                Assert.AreEqual(c.record, record.weight, c.kg + " kg in the record");
                Assert.AreEqual(0, record.weightGain);
            }
            Assert.AreEqual(model.Tier, calculator.Tier, "the compared car gives the tier");
        }

        [Test]
        public void AnImmediatePlayerCarIsRatedAtOnceWithoutAnEvent()
        {
            UpgradeStatsCalculator calculator = Calculator();
            int events = 0;
            calculator.StatsReady += (key, tier, rating) => events++;
            calculator.SetPlayerCar(coupe, true);
            Assert.IsFalse(calculator.IsRunning);
            Assert.Greater(calculator.Player.PerformanceIndex, 100, "the coupe finishes the quarter mile");
            Assert.LessOrEqual(calculator.CurrentRun.StepsTaken, CarPerformanceRun.DefaultMaxSteps);
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.AreEqual(0, events);
        }

        [Test]
        public void APlayerRunEndsWithin34FramesWithOneEventNamingThePlayersCar()
        {
            UpgradeStatsCalculator calculator = Calculator();
            var heard = new List<string>();
            int tierHeard = -1, ratingHeard = -1;
            calculator.StatsReady += (key, tier, rating) =>
            {
                heard.Add(key);
                tierHeard = tier;
                ratingHeard = rating;
            };
            // A preview of another car exists: the event still names the car whose run ended.
            var hatch = new CarGarageInstance();
            hatch.SetUp("hatch");
            calculator.RequestStats(hatch, eUpgradeType.Engine, 0, 1);
            calculator.SetPlayerCar(coupe, false);
            int frames = 0;
            while (calculator.IsRunning && frames < 60)
            {
                VantleHost.Probe.RunFrames(1, 0.02f);
                frames++;
            }
            Assert.LessOrEqual(frames, 34);
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.AreEqual(new[] { database.GetCarInfo("coupe").GetResourceNameB() }, heard.ToArray());
            Assert.AreEqual(calculator.Player.PerformanceIndex, ratingHeard);
            Assert.AreEqual(calculator.Player.PerformanceIndex, calculator.Rating, "the figures are the player's");
            Assert.AreEqual((int)database.GetCarInfo("coupe").Tier, tierHeard);
            Assert.AreSame(calculator.Player, profile.CurrentCarSnapshot);
        }

        [Test]
        public void ARunThatEndsBeforeAnyPreviewNamesNobody()
        {
            UpgradeStatsCalculator calculator = Calculator();
            var heard = new List<string>();
            calculator.StatsReady += (key, tier, rating) => heard.Add(key);
            calculator.BuildCompareModel("hatch");
            calculator.StartRun(true, calculator.Physics, true);
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.IsTrue(calculator.IsDone);
            Assert.AreEqual(new[] { "" }, heard.ToArray());
            Assert.IsFalse(Log().Exists(l => l.Contains("Exception")));

            // A cancelled run raises nothing.
            calculator.StartRun(false, calculator.Physics, true);
            calculator.CancelRun();
            VantleHost.Probe.RunFrames(2, 0.02f);
            Assert.AreEqual(1, heard.Count);
        }
    }

    [TestFixture, Property("Label", "game-ui-cars")]
    public class CarStatBarTests : CarsFixture
    {
        private CarStatPanel panel;

        [SetUp]
        public void MakePanel()
        {
            panel = Keep(new GameObject("Panel")).AddComponent<CarStatPanel>();
        }

        private static void AssertColour(Color expected, Color actual, string what)
        {
            Assert.AreEqual(expected.r, actual.r, 1e-5f, what);
            Assert.AreEqual(expected.g, actual.g, 1e-5f, what);
            Assert.AreEqual(expected.b, actual.b, 1e-5f, what);
        }

        private static float X(Component c)
        {
            return c.transform.localPosition.x;
        }

        [Test]
        public void ANegativeChangeMovesTheRightCapOutAndTakesItsWidthOffTheMiddle()
        {
            CarStatBar row = Row("Row");
            row.panel = panel;
            row.Refresh(1.1f, 50f, 100f, -10f, true);
            // inner 1.04: fill 0.52, change ceil(10.4) / 100 = 0.11, middle 0.52 - 0.02 - 0.02 - 0.11.
            Assert.AreEqual(0.11f, row.changePiece.width, 1e-5f);
            Assert.AreEqual(0.37f, row.fillMiddle.width, 1e-5f);
            Assert.AreEqual(0f, X(row.fillLeftCap), 1e-5f);
            Assert.AreEqual(0.05f, X(row.fillMiddle), 1e-5f);
            Assert.AreEqual(0.64f, X(row.fillRightCap), 1e-5f);
            Assert.AreEqual(0.42f, X(row.changePiece), 1e-5f);
            Assert.AreEqual(1.04f, row.background.width, 1e-5f);
            Assert.AreEqual(0.03f, X(row.background), 1e-5f);
            AssertColour(panel.firstStatColour, row.changePiece.color, "a fall where higher is better is bad");
            AssertColour(panel.firstStatColour, row.fillRightCap.color, "the right cap follows the change");
            AssertColour(panel.neutralColour, row.fillMiddle.color, "the fill is neutral");
            Assert.AreEqual("40", row.valueText.Text);
            Assert.AreEqual("10", row.changeText.Text);
            Assert.IsTrue(row.decreaseBadArrow.gameObject.active);
            Assert.IsFalse(row.decreaseGoodArrow.gameObject.active || row.increaseGoodArrow.gameObject.active ||
                           row.increaseBadArrow.gameObject.active);
            float valueWidth = row.valueText.GetWidth("40");
            Assert.AreEqual(UIUtils.Round2(1.1f - valueWidth - 0.05f), X(row.decreaseBadArrow), 1e-5f);
            Assert.AreEqual(UIUtils.Round2(1.1f - valueWidth - 0.05f - 0.04f - 0.05f), X(row.changeText), 1e-5f);
        }

        [Test]
        public void WithHigherIsBetterOffARiseIsBadAndNoChangeHidesThePieceTextAndArrows()
        {
            CarStatBar row = Row("Row");
            row.panel = panel;
            row.Refresh(1.1f, 2000f, 4000f, 150f, false);
            AssertColour(panel.firstStatColour, row.changePiece.color, "more weight is worse");
            AssertColour(panel.firstStatColour, row.changeText.Color, "so is its text");
            Assert.IsTrue(row.increaseBadArrow.gameObject.active);
            Assert.IsFalse(row.increaseGoodArrow.gameObject.active);
            Assert.AreEqual("2150", row.valueText.Text);

            row.Refresh(1.1f, -5f, 0f, 0f, false);
            Assert.IsFalse(row.changePiece.gameObject.active);
            Assert.IsFalse(row.changeText.gameObject.active);
            foreach (SpriteRoot arrow in new[] { row.increaseGoodArrow, row.increaseBadArrow, row.decreaseGoodArrow,
                                                 row.decreaseBadArrow })
                Assert.IsFalse(arrow.gameObject.active);
            Assert.AreEqual("-5", row.valueText.Text, "the value alone, in the invariant form");
            Assert.AreEqual(0f, row.changePiece.width, "no maximum: no change width");
            Assert.IsFalse(float.IsNaN(row.fillMiddle.width), "no maximum: a finite fill");
            AssertColour(panel.neutralColour, row.fillRightCap.color, "no change: a neutral cap");

            float middle = row.fillMiddle.width;
            row.Refresh(0f, 10f, 20f, 5f, true);
            Assert.AreEqual(middle, row.fillMiddle.width, "a row of length 0 keeps what it shows");
            Assert.AreEqual(-5f, row.value);
        }

        [Test]
        public void ShowingTheSameStatsAgainRedrawsNothingUntilTheShownValuesAreReset()
        {
            for (int i = 0; i < 4; i++)
            {
                panel.rows[i] = Row("Row " + i);
                panel.rows[i].panel = panel;
            }
            var stats = new UpgradeScreenCarStats { power = 400, powerGain = 20, weight = 3197, weightGain = 30,
                                                    grip = 4400, gripGain = 0, drag = 290, dragGain = -10 };
            panel.ShowStats(stats);
            Assert.AreEqual(4, panel.lastRedrawCount);
            AssertColour(panel.firstStatColour, panel.rows[1].changePiece.color, "a weight gain is worse");
            AssertColour(panel.secondStatColour, panel.rows[0].changePiece.color, "a power gain is better");
            AssertColour(panel.secondStatColour, panel.rows[3].changePiece.color, "less drag is better");
            panel.ShowStats(stats);
            Assert.AreEqual(0, panel.lastRedrawCount);
            stats.gripGain = 5;
            panel.ShowStats(stats);
            Assert.AreEqual(1, panel.lastRedrawCount, "only the row whose pair changed");
            panel.ResetShownValues();
            panel.ShowStats(stats);
            Assert.AreEqual(4, panel.lastRedrawCount);
        }

        [Test]
        public void ANullCarHidesThePanelWithoutARefresh()
        {
            var frameObject = Keep(new GameObject("Frame"));
            panel.frame = frameObject.AddComponent<NineSpriteFrame>();
            panel.statsShown = true;
            panel.SetCar(null, false);
            Assert.IsFalse(frameObject.active);
            Assert.IsNull(panel.GetCarKey());
            Assert.IsFalse(panel.statsShown);
        }
    }

    public class RecordingMusic : MusicPlayer
    {
        public readonly List<int> played = new List<int>();
        public override void PlayTrack(int track)
        {
            played.Add(track);
        }
    }

    [TestFixture, Property("Label", "game-ui-cars")]
    public class CarBannerTests : CarsFixture
    {
        private CarBanner banner;
        private TierBadge badge;

        private LocalisationManager.LookupMode savedMode;

        [TearDown]
        public void RestoreLookup()
        {
            LocalisationManager.Mode = savedMode;
        }

        [SetUp]
        public void MakeBanner()
        {
            // Names compare as their keys.
            savedMode = LocalisationManager.Mode;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            GameObject o = Keep(new GameObject("Banner"));
            banner = o.AddComponent<CarBanner>();
            banner.title = Text("Title", o.transform);
            var badgeObject = new GameObject("Badge");
            badgeObject.transform.parent = o.transform;
            badge = badgeObject.AddComponent<TierBadge>();
            badge.plate = Sprite("Plate", badgeObject.transform, 0.3f);
            badge.plateOverlay = Sprite("Overlay", badgeObject.transform, 0.3f);
            badge.tierText = Text("Tier", badgeObject.transform);
            badge.ratingText = Text("Rating", badgeObject.transform);
            banner.badgeObject = badge;
            banner.hasContent = true;
            banner.shownKey = "CAR_A";
            banner.shownTier = 2;
            banner.shownRating = 500;
        }

        private Vector3 BadgePos { get { return badge.transform.localPosition; } }
        private Vector3 TitlePos { get { return banner.title.transform.localPosition; } }

        [Test]
        public void ARatingArrivingWhileEnteringRestartsTheLeaveWhereTheEnterHadGotToMovingOnlyTheBadge()
        {
            // The badge of an earlier rating on its way in; the title stands at its place.
            banner.state = CarBanner.Entering;
            banner.badgeOnly = true;
            banner.clock = 0.6f;
            banner.title.transform.localPosition = banner.titleShownPos;
            banner.OnStatsReady("CAR_A", 2, 540);
            Assert.AreEqual(CarBanner.Leaving, banner.state);
            Assert.AreEqual(0.05f, banner.clock, 1e-6f);
            Assert.IsTrue(banner.badgeOnly);
            banner.Step(0.1f);
            Assert.AreEqual(banner.titleShownPos, TitlePos, "the title stays");
            Assert.AreNotEqual(banner.badgeShownPos, BadgePos, "the badge is on its way out");
            banner.Step(0.06f);
            Assert.AreEqual(CarBanner.Entering, banner.state, "0.2 s of leaving in all");
            Assert.AreEqual("540", badge.ratingText.Text, "the rating is written between the phases");
            for (int i = 0; i < 50 && banner.state != CarBanner.Idle; i++)
                banner.Step(0.02f);
            Assert.AreEqual(CarBanner.Idle, banner.state);
            Assert.IsFalse(banner.badgeOnly);
            Assert.AreEqual(banner.badgeShownPos, BadgePos);
            Assert.AreEqual(banner.titleShownPos, TitlePos);
        }

        // The first car's banner: the rating comes while the name still slides in (or out), and the name ends at
        // its place, not where it was when the rating came.
        [Test]
        public void ARatingArrivingWhileTheNameMovesBringsTheNameToItsPlace()
        {
            foreach (int moving in new[] { CarBanner.Entering, CarBanner.TitleEntering, CarBanner.TitleLeaving })
            {
                banner.state = moving;
                banner.badgeOnly = false;
                banner.clock = 0.1f;
                banner.pendingKey = banner.shownKey = "CAR_A";
                banner.title.transform.localPosition = banner.titleHiddenPos;
                badge.transform.localPosition = banner.badgeShownPos;
                banner.OnStatsReady("CAR_A", 2, 540 + moving);
                for (int i = 0; i < 200 && banner.state != CarBanner.Idle; i++)
                    banner.Step(0.02f);
                Assert.AreEqual(CarBanner.Idle, banner.state, "state " + moving);
                Assert.AreEqual(banner.titleShownPos, TitlePos, "the name at its place after state " + moving);
                Assert.AreEqual(banner.badgeShownPos, BadgePos, "state " + moving);
                Assert.AreEqual((540 + moving).ToString(), badge.ratingText.Text, "state " + moving);
            }
        }

        [Test]
        public void ANewNameAloneSwapsOnlyTheTitleAndANewRatingAloneIsWrittenAtOnce()
        {
            badge.transform.localPosition = banner.badgeShownPos;
            banner.SetContent("CAR_B", 2, 500);
            Assert.AreEqual(CarBanner.TitleLeaving, banner.state);
            banner.Step(0.1f);
            Assert.AreNotEqual(banner.titleShownPos, TitlePos, "the title moves");
            banner.Step(0.1f);
            Assert.AreEqual(CarBanner.TitleEntering, banner.state);
            Assert.AreEqual("CAR_B", banner.shownKey);
            for (int i = 0; i < 50 && banner.state != CarBanner.Idle; i++)
            {
                banner.Step(0.02f);
                Assert.AreEqual(banner.badgeShownPos, BadgePos, "the badge never moves");
            }
            Assert.AreEqual(CarBanner.Idle, banner.state);

            banner.SetContent("CAR_B", 2, 610);
            Assert.AreEqual(CarBanner.Idle, banner.state, "no animation");
            Assert.AreEqual("610", badge.ratingText.Text);
            banner.SetContent("CAR_C", 2, 620);
            Assert.AreEqual(CarBanner.Leaving, banner.state, "a new name with a new rating is a full swap");
        }

        [Test]
        public void ANameChangeOnScreen13PlaysTheSwapSoundAndNowhereElse()
        {
            var music = Keep(new GameObject("Music")).AddComponent<RecordingMusic>();
            MusicPlayer.Instance = music;
            try
            {
                banner.lastScreen = (ScreenID)12;
                banner.pendingKey = "CAR_B";
                banner.Apply();
                CollectionAssert.IsEmpty(music.played);
                banner.lastScreen = (ScreenID)13;
                banner.pendingKey = "CAR_C";
                banner.Apply();
                banner.Apply();
                CollectionAssert.AreEqual(new[] { 8 }, music.played, "once, for the changed name");
            }
            finally
            {
                MusicPlayer.Instance = null;
            }
        }

        [Test]
        public void TiersOutsideTheTablesShowNoNameOnAWhitePlateWarnedOnce()
        {
            foreach (int tier in new[] { -1, 99 })
            {
                VantleHost.Probe.ClearLog();
                badge.SetTier(tier, 321);
                badge.SetTier(tier, 321);
                Assert.AreEqual("", badge.tierText.Text, "tier " + tier);
                Assert.AreEqual("321", badge.ratingText.Text);
                Assert.AreEqual(Color.white, badge.plate.color);
                Assert.AreEqual(1, Log().FindAll(l => l.Contains("TierBadge: tier " + tier)).Count, "tier " + tier);
            }
            badge.SetTier(3, 700);
            Assert.AreEqual(CarTierColour.TierColours[(eCarTier)3], badge.plate.color);
            badge.SetAlpha(0.5f);
            Color c = CarTierColour.TierColours[(eCarTier)3];
            Assert.AreEqual(new Color(c.r, c.g, c.b, 0.5f), badge.plate.color, "the plate keeps its tier colour");

            var tint = Sprite("Tint", banner.transform, 0.1f);
            banner.tintSprites.Add(tint);
            banner.TintSprites(99);
            Assert.AreEqual(Color.white, tint.color);
        }

        [Test]
        public void WithoutACurrentPanelTheBannerFlagReadsFalse()
        {
            Assert.IsNull(GameScreenNavigator.GetInstance());
            Assert.IsFalse(CarBanner.PanelWantsBanner());
            banner.OnScreenChanged((ScreenID)5);
            Assert.IsFalse(banner.gameObject.active);
            Assert.AreEqual((ScreenID)5, banner.lastScreen);
            Assert.IsFalse(Log().Exists(l => l.Contains("Exception")));
        }
    }
}
