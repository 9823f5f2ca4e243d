using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    // The car card, the grid of cells and the small widget behaviours, built by the test.
    [TestFixture, Property("Label", "game-ui-cars")]
    public class CarGridTests : ScreenFixture
    {
        private GameObject Make(string name, GameObject parent)
        {
            var o = Keep(new GameObject(name));
            if (parent != null)
                o.transform.parent = parent.transform;
            return o;
        }

        private AnimatedSprite Sprite(string name, GameObject parent, float w, float h)
        {
            GameObject o = Make(name, parent);
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            var s = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
            s.SetSize(w, h);
            return s;
        }

        private SpriteText Text(string name, GameObject parent)
        {
            return (SpriteText)Make(name, parent).AddComponent(typeof(SpriteText));
        }

        // Caps of 0.1 either side of a middle 0.8 wide, all 0.9 high.
        private WrapFrame Frame(GameObject parent)
        {
            GameObject o = Make("Frame", parent);
            var f = (WrapFrame)o.AddComponent(typeof(WrapFrame));
            f.leftCap = Sprite("Left", o, 0.1f, 0.9f);
            f.middle = Sprite("Middle", o, 0.8f, 0.9f);
            f.rightCap = Sprite("Right", o, 0.1f, 0.9f);
            f.Start();
            return f;
        }

        private SingleCarSelectItem Card()
        {
            GameObject o = Make("Card", null);
            var card = (SingleCarSelectItem)o.AddComponent(typeof(SingleCarSelectItem));
            card.background = Sprite("Background", o, 1f, 1f);
            card.nameText = Text("Name", o);
            card.statusText = Text("Status", o);
            card.thumbnail = Sprite("Picture", o, 1f, 1f);
            card.frame = Frame(o);
            card.Reset();
            return card;
        }

        private PlayerProfileManager Profiles(params string[] garage)
        {
            var manager = (PlayerProfileManager)Make("Profiles", null).AddComponent(typeof(PlayerProfileManager));
            PlayerProfileManager.Instance = manager;
            manager.Current = Profile(garage);
            return manager;
        }

        private static PlayerProfile Profile(params string[] garage)
        {
            var profile = new PlayerProfile("cars");
            profile.CreateNewData();
            profile.Data.Garage.Clear();
            foreach (string key in garage)
                profile.Data.Garage.Add(new CarGarageInstance { CarKey = key, Tier = eCarTier.Tier2, DefinitionNumber = 320 });
            return profile;
        }

        [TearDown]
        public void ForgetProfiles()
        {
            PlayerProfileManager.Instance = null;
        }

        [Test]
        public void FitIntoFillsTheCellByTheNaturalShapeTheSecondSizeOnlyPickingTheCase()
        {
            // a, b, natural width and height, then base width, base height and picture edge.
            float[][] cases = {
                new[] { 1f, 1f, 2f, 1f, 2f, 1f, 2f },
                new[] { 1f, 1f, 1f, 2f, 1f, 2f, 1f },
                new[] { 1f, 2f, 1f, 1f, 1f, 1f, 1f },
                new[] { 2f, 1f, 1f, 1f, 2f, 2f, 2f },
                new[] { 1f, 0.1f, 1f, 1f, 1f, 1f, 1f },
            };
            SingleCarSelectItem card = Card();
            foreach (float[] c in cases)
            {
                string what = "FitInto(" + c[0] + ", " + c[1] + ") of " + c[2] + " x " + c[3];
                card.naturalWidth = c[2];
                card.naturalHeight = c[3];
                card.FitInto(c[0], c[1]);
                Assert.AreEqual(c[4], card.GetBaseSize().x, 1e-5f, what);
                Assert.AreEqual(c[5], card.GetBaseSize().y, 1e-5f, what);
                Assert.AreEqual(c[6], card.thumbBase, 1e-5f, what);
                Assert.AreEqual(c[6], card.thumbnail.width, 1e-5f, what + ": the picture is laid out at once");
                Assert.AreEqual(c[4], card.background.width, 1e-5f, what);
            }
        }

        [Test]
        public void ASelectedCardGrowsToOneHundredFifteenPercentAndShrinksBack()
        {
            SingleCarSelectItem card = Card();
            card.naturalWidth = 1f;
            card.naturalHeight = 1f;
            card.SetSelected(1);
            Assert.AreEqual(0, card.mode, "an empty card ignores selection");
            Assert.AreEqual(0f, card.clock);
            Assert.AreEqual(Color.white, card.nameText.color, "not even the colour changes");

            card.SetCar("nowhere");
            card.FitInto(1f, 1f);
            card.SetSelected(1);
            Assert.AreEqual(Color.white, card.nameText.color);
            Assert.AreEqual(0.15f, card.clock, 1e-6f);
            card.Step(0.075f);
            Assert.AreEqual(1.075f, card.width, 1e-5f, "half way");
            Assert.AreEqual(1.075f, card.thumbnail.width, 1e-5f);
            card.Step(0.1f);
            Assert.AreEqual(1.15f, card.width, 1e-5f);
            Assert.AreEqual(1.15f, card.background.width, 1e-5f, "the last step lays the card out rounded");
            Assert.AreEqual(-0.575f, card.nameText.transform.localPosition.y, 0.0051f, "the name sits under the card");
            Assert.AreEqual(0.08f, card.thumbnail.transform.localPosition.y, 1e-5f);
            card.Step(0.1f);
            Assert.AreEqual(1.15f, card.width, 1e-5f, "at rest nothing moves");

            card.SetSelected(0);
            Assert.AreEqual(new Color(0.4f, 0.4f, 0.4f, 1f), card.nameText.color);
            card.Step(0.05f);
            Assert.AreEqual(1.1f, card.width, 1e-5f);
            card.Step(0.1f);
            Assert.AreEqual(1f, card.width, 1e-5f);
        }

        [Test]
        public void ACardShowsTheCarItsPlayerOwnsAndNothingOfOneHeNeitherOwnsNorAwaits()
        {
            Profiles("coupe");
            SingleCarSelectItem card = Card();
            Assert.IsTrue(card.IsEmpty());
            Assert.IsFalse(card.thumbnail.gameObject.active, "an empty card hides its picture");
            Assert.IsFalse(card.frame.middle.gameObject.active);

            card.SetCar("nowhere");
            Assert.AreEqual("", card.nameText.text);
            Assert.AreEqual("", card.statusText.text, "no status");
            Assert.IsTrue(card.HasNoThumbnail());
            Assert.IsFalse(card.IsEmpty());
            Assert.IsTrue(card.thumbnail.gameObject.active, "the picture object is shown");
            Assert.IsTrue(card.frame.middle.gameObject.active, "the frame is shown");
            Assert.AreEqual(0.4f, card.frame.middle.Color.r, 1e-5f, "dimmed");

            card.Reset();
            card.SetCar("coupe");
            Assert.AreEqual("coupe", card.GetCarKey());
            Assert.AreEqual(LocalisationManager.GetString(SingleCarSelectItem.NoPictureKey), card.statusText.text,
                            "an owned car without a cached picture says so");
            Assert.IsFalse(card.HasNoThumbnail());
            Assert.AreEqual(1f, card.frame.middle.Color.r, 1e-5f, "bright");
        }

        private Grid MakeGrid(int columns, float[] rowHeights, List<Grid.Shizzle> overrides)
        {
            GameObject o = Make("Grid", null);
            var grid = (Grid)o.AddComponent(typeof(Grid));
            grid.columns = columns;
            foreach (float h in rowHeights)
                grid.rowPrefabs.Add(CellPrefab(typeof(GridCell), h));
            if (overrides != null)
                grid.overrides = overrides;
            return grid;
        }

        private GameObject CellPrefab(System.Type kind, float height)
        {
            GameObject o = Make("Prefab", null);
            var cell = (GridCell)o.AddComponent(kind);
            cell.height = height;
            return o;
        }

        private void Built(Grid grid)
        {
            grid.Start();
            for (int c = 0; c < grid.cells.GetLength(0); ++c)
                for (int r = 0; r < grid.cells.GetLength(1); ++r)
                    Keep(grid.cells[c, r].gameObject);
        }

        [Test]
        public void AGridPlacesItsCellsInColumnsAndRowsAroundItsOrigin()
        {
            Grid three = MakeGrid(3, new[] { 0.3f, 0.5f }, null);
            three.drawLines = true;
            Built(three);
            Assert.AreEqual(1.32f, three.GetCellWidth(), 1e-6f);
            Assert.AreEqual(3.96f, three.GetTotalWidth(), 1e-5f);
            Assert.AreEqual(0.8f, three.GetTotalHeight(), 1e-6f);
            float[] xs = { -1.32f, 0f, 1.32f };
            float[] ys = { 0.25f, -0.15f };
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                {
                    Vector3 p = three.GetCell(c, r).transform.localPosition;
                    Assert.AreEqual(xs[c], p.x, 1e-5f, "x of " + c + "," + r);
                    Assert.AreEqual(ys[r], p.y, 1e-5f, "y of " + c + "," + r);
                    Assert.AreEqual(1.32f, three.GetCell(c, r).GetWidth(), 1e-5f);
                    Assert.AreEqual("Cell " + c + "," + r, three.GetCell(c, r).name);
                }
            var horizontal = new List<float>();
            var vertical = new List<float>();
            foreach (Transform t in three.transform)
            {
                var line = t.GetComponent(typeof(AnimatedSprite)) as AnimatedSprite;
                if (line == null)
                    continue;
                Keep(t.gameObject);
                if (line.height == 0.01f)
                    horizontal.Add(t.localPosition.y);
                else
                    vertical.Add(t.localPosition.x);
            }
            CollectionAssert.AreEqual(new[] { 0.4f, 0.1f, -0.4f }, horizontal, new Near());
            CollectionAssert.AreEqual(new[] { -1.98f, -0.66f, 0.66f, 1.98f }, vertical, new Near());

            Grid four = MakeGrid(4, new[] { 0.3f, 0.3f }, null);
            Built(four);
            Assert.AreEqual(1f, four.GetCellWidth(), "4.0 over 4 columns");
            Assert.AreEqual(-1.5f, four.GetCell(0, 0).transform.localPosition.x, 1e-5f);
            four.width = 8f;
            Assert.AreEqual(1f, four.GetCellWidth(), "the caches are never cleared");
        }

        private class Near : System.Collections.IComparer
        {
            public int Compare(object a, object b)
            {
                return Mathf.Abs((float)a - (float)b) < 1e-5f ? 0 : 1;
            }
        }

        [Test]
        public void OverridesReplaceOneCellTheFirstForACellWinning()
        {
            var overrides = new List<Grid.Shizzle> {
                new Grid.Shizzle { prefab = CellPrefab(typeof(GridIconCell), 0.3f), column = 1, row = 0 },
                new Grid.Shizzle { prefab = CellPrefab(typeof(GridStatCell), 0.3f), column = 1, row = 0 },
            };
            Grid grid = MakeGrid(3, new[] { 0.3f, 0.3f }, overrides);
            Built(grid);
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    Assert.AreEqual(c == 1 && r == 0 ? typeof(GridIconCell) : typeof(GridCell),
                                    grid.GetCell(c, r).GetType(), "cell " + c + "," + r);
        }

        [Test]
        public void GetCellAnswersNullOutsideTheGridAndForAGridTooSmallToBuild()
        {
            Grid grid = MakeGrid(3, new[] { 0.3f, 0.5f }, null);
            Built(grid);
            Assert.IsNotNull(grid.GetCell(2, 1));
            Assert.IsNull(grid.GetCell(3, 0));
            Assert.IsNull(grid.GetCell(-1, 0));
            Assert.IsNull(grid.GetCell(0, 2));
            Assert.IsNull(grid.GetCell(0, -1));

            Grid narrow = MakeGrid(1, new[] { 0.3f, 0.5f }, null);
            narrow.Start();
            Assert.IsNull(narrow.cells, "one column builds nothing");
            Assert.IsNull(narrow.GetCell(0, 0));
            Grid flat = MakeGrid(3, new[] { 0.3f }, null);
            flat.Start();
            Assert.IsNull(flat.GetCell(0, 0), "one row builds nothing");
            Assert.AreEqual(-1f, flat.GetTotalHeight(), "no cells, no height");
        }

        private GridStatCell StatCell(out TierBadge badge)
        {
            GameObject o = Make("Stat", null);
            var cell = (GridStatCell)o.AddComponent(typeof(GridStatCell));
            cell.label = Text("Label", o);
            cell.background = Sprite("Background", o, 1f, 0.3f);
            cell.badgeObject = Make("Badge", o);
            badge = (TierBadge)cell.badgeObject.AddComponent(typeof(TierBadge));
            badge.tierText = Text("Tier", cell.badgeObject);
            badge.ratingText = Text("Rating", cell.badgeObject);
            cell.SetWidth(1.2f);
            cell.label.SetText("before");
            return cell;
        }

        [Test]
        public void AStatCellTakesTierAndRatingFromTheLastTwoPartsOfItsValue()
        {
            // value, label, label x, badge shown, tier, rating
            object[][] cases = {
                new object[] { "Kestrel_2_-1", "Kestrel", 0f, false, 2, -1 },
                new object[] { "Kestrel_3_250", "Kestrel", -0.3f, true, 3, 250 },
                new object[] { "Big_Red_Car_4_520", "Big_Red_Car", -0.3f, true, 4, 520 },
                new object[] { "Kestrel", "before", -0.3f, true, 0, 0 },
                new object[] { "Kestrel_two_5", "before", -0.3f, true, 0, 0 },
                new object[] { "Kestrel_2_", "before", -0.3f, true, 0, 0 },
                new object[] { "", "before", -0.3f, true, 0, 0 },
            };
            foreach (object[] c in cases)
            {
                TierBadge badge;
                GridStatCell cell = StatCell(out badge);
                string what = "'" + c[0] + "'";
                cell.SetValue((string)c[0]);
                Assert.AreEqual(c[1], cell.GetValue(), what);
                Assert.AreEqual((float)c[2], cell.label.transform.localPosition.x, 1e-5f, what);
                Assert.AreEqual(c[3], cell.badgeObject.active, what);
                ExpectBadge(badge, (int)c[4], (int)c[5], what);
                Assert.AreSame(badge, cell.GetBadge());
            }
        }

        private static void ExpectBadge(TierBadge badge, int tier, int rating, string what)
        {
            Assert.AreEqual(LocalisationManager.GetString(CarInfo.TierNameKeys[tier]), badge.tierText.text, what + ": tier");
            Assert.AreEqual(rating.ToString(), badge.ratingText.text, what + ": rating");
        }

        // An angle in [0, 360), 360 itself read as 0.
        private static float Turn(float degrees)
        {
            float a = degrees % 360f;
            if (a < 0f)
                a += 360f;
            return a > 359.999f ? 0f : a;
        }

        [Test]
        public void TheSpinnerStepsAQuarterTurnClockwiseAndStandsStillWithoutSteps()
        {
            var spinner = (StepSpinner)Make("Spinner", null).AddComponent(typeof(StepSpinner));
            float[] angles = { 270f, 180f, 90f, 0f, 270f };
            int[] indices = { -1, -2, -3, 0, -1 };
            for (int i = 0; i < angles.Length; ++i)
            {
                spinner.Step(0.02f);
                Assert.AreEqual(i == 0 ? 0 : indices[i - 1], spinner.index, "0.02 s is below a step");
                spinner.Step(0.01f);
                Assert.AreEqual(indices[i], spinner.index, "step " + i);
                Assert.AreEqual(angles[i], Turn(spinner.transform.localEulerAngles.z), 1e-3f, "step " + i);
            }
            spinner.steps = 0;
            spinner.Step(1f);
            Assert.AreEqual(0, spinner.index);
            Assert.AreEqual(0f, spinner.transform.localEulerAngles.z, "no NaN");
        }

        [Test]
        public void TheTrackerKeepsItsKeyForAnEmptyGarageAndRefreshesForANewProfile()
        {
            PlayerProfileManager profiles = Profiles("hatch");
            var tracker = (GarageCarTracker)Make("Tracker", null).AddComponent(typeof(GarageCarTracker));
            tracker.Awake();
            Assert.AreSame(tracker, GarageCarTracker.Instance);
            tracker.Update();
            Assert.AreEqual("hatch", tracker.carKey);

            profiles.Current = Profile();
            tracker.Update();
            Assert.AreEqual("hatch", tracker.carKey, "an empty garage keeps the key");
            profiles.Current.Data.Garage.Add(new CarGarageInstance { CarKey = "coupe" });
            tracker.Update();
            Assert.AreEqual("hatch", tracker.carKey, "the same profile is not looked at again");
            profiles.Current = Profile("coupe");
            tracker.Update();
            Assert.AreEqual("coupe", tracker.carKey, "another profile object refreshes");
            PlayerProfileManager.Instance = null;
            tracker.Update();
            Assert.AreEqual("coupe", tracker.carKey);
        }

        [Test]
        public void TheShowroomKeepsItsCarAndItsViewPerScreen()
        {
            PlayerProfileManager profiles = Profiles("coupe");
            profiles.Current.Data.CurrentCarKey = "coupe";
            var showroom = (CarShowroomWidget)Make("Showroom", null).AddComponent(typeof(CarShowroomWidget));
            showroom.Awake();
            Assert.AreSame(showroom, CarShowroomWidget.Instance);
            showroom.LayoutForScreen(ScreenID.Screen14);
            Assert.AreEqual(1.74f, showroom.viewValue);
            showroom.LayoutForScreen(ScreenID.Screen10);
            Assert.AreEqual(1.6f, showroom.viewValue);
            showroom.ShowCar("hatch");
            Assert.AreEqual("hatch", showroom.GetCurrentCarKey());
            showroom.SetSecondState(true);
            showroom.ResetSelection();
            Assert.IsFalse(showroom.secondState);
            showroom.ShowPlayerCar();
            Assert.AreEqual("coupe", showroom.GetCurrentCarKey());
            profiles.Current.Data.CurrentCarKey = "starter";
            profiles.Current.RefreshShowroomCar();
            Assert.AreEqual("starter", showroom.GetCurrentCarKey(), "the profile shows its current set-up's car");
            VantleEngine.Object.DestroyImmediate(showroom.gameObject);
            Assert.IsNull(CarShowroomWidget.Instance);
        }

        // The garage entry's rating, which the car banner and the race rewards read, follows the current car's
        // rated snapshot, and again when the entry holds another figure; another car's snapshot leaves it.
        [Test]
        public void TheCurrentCarsRatingGoesIntoItsGarageEntry()
        {
            PlayerProfile profile = Profiles("coupe", "hatch").Current;
            profile.Data.CurrentCarKey = "coupe";
            var showroom = (CarShowroomWidget)Make("Showroom", null).AddComponent(typeof(CarShowroomWidget));
            showroom.Awake();
            showroom.Update();
            Assert.AreEqual(320, profile.FindGarageCar("coupe").DefinitionNumber, "nothing rated yet");
            var cases = new[] {
                new { car = "hatch", rating = 410, coupe = 320, note = "another car's rating" },
                new { car = "coupe", rating = 0, coupe = 320, note = "a snapshot not rated" },
                new { car = "coupe", rating = 347, coupe = 347, note = "the current car rated" },
            };
            foreach (var c in cases)
            {
                profile.CurrentCarSnapshot = new CarTuningSnapshot(null, null, true) { CarKey = c.car, PerformanceIndex = c.rating };
                showroom.Update();
                Assert.AreEqual(c.coupe, profile.FindGarageCar("coupe").DefinitionNumber, c.note);
                Assert.AreEqual(320, profile.FindGarageCar("hatch").DefinitionNumber, c.note);
            }
            showroom.Update();
            Assert.AreEqual(347, profile.FindGarageCar("coupe").DefinitionNumber, "the same snapshot again");
            // A garage entry made anew for the car (its first purchase) starts at its game data's figure: it
            // takes the rating of the snapshot already rated.
            profile.FindGarageCar("coupe").DefinitionNumber = 300;
            showroom.Update();
            Assert.AreEqual(347, profile.FindGarageCar("coupe").DefinitionNumber, "the entry made anew");
            VantleEngine.Object.DestroyImmediate(showroom.gameObject);
        }

        [Test]
        public void TheWrapFrameWrapsContentOfAGivenSize()
        {
            WrapFrame frame = Frame(null);
            Assert.AreEqual(0.84f, frame.GetWidth(), 1e-5f, "0.8 middle, two 0.1 caps, margins -0.08");
            Assert.AreEqual(0.98f, frame.GetHeight(), 1e-5f);
            frame.Layout(0.5f, 2.12f);
            Assert.AreEqual(0.46f, frame.middle.width, 1e-5f);
            Assert.AreEqual(0.06f, frame.leftCap.width, 1e-5f);
            Assert.AreEqual(0.06f, frame.rightCap.width, 1e-5f);
            Assert.AreEqual(1.94f, frame.middle.height, 1e-5f);
            Assert.AreEqual(-0.23f, frame.leftCap.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(0.23f, frame.rightCap.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(0.17f, frame.middle.transform.localPosition.y, 1e-5f);
            Assert.AreEqual(0.5f, frame.GetWidth(), 1e-5f, "as wide as its content");
            Assert.AreEqual(1.94f, frame.GetHeight(), 1e-5f);
            frame.SetDimmed();
            Assert.AreEqual(new Color(0.4f, 0.4f, 0.4f, 1f), frame.rightCap.Color);
            frame.SetNormal();
            Assert.AreEqual(Color.white, frame.leftCap.Color);
        }

        [Test]
        public void ThePressInvokerCallsOncePerInputLockAndTheSwapButtonFollowsItsButton()
        {
            WidgetListener listener = (WidgetListener)Make("Listener", null).AddComponent(typeof(WidgetListener));
            var press = (InvokeOnPress)Make("Press", null).AddComponent(typeof(InvokeOnPress));
            press.target = listener;
            press.methodName = "OnClicked";
            press.OnPress();
            press.OnPress();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(1, listener.clicks, "the second press falls in the input lock");
            InputLock.lockTimer = 0f;
            press.methodName = "";
            press.OnPress();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(1, listener.clicks, "no method, no call");

            UIPushButton button = UIPushButton.Create("Swap", Vector3.zero);
            Keep(button.gameObject);
            var swap = (StateSwapButton)button.gameObject.AddComponent(typeof(StateSwapButton));
            swap.firstObject = Make("First", button.gameObject);
            swap.secondObject = Make("Second", button.gameObject);
            swap.Start();
            Assert.AreEqual(1.1f, button.width, 1e-6f);
            swap.SetMode(5);
            Assert.AreEqual(5, swap.mode);
            Assert.IsTrue(swap.firstObject.active && swap.secondObject.active, "mode 5 shows and hides nothing");
            swap.Update();
            Assert.AreEqual(0, swap.mode);
            Assert.IsTrue(swap.firstObject.active);
            Assert.IsFalse(swap.secondObject.active);
            button.buttonState = ButtonState.Pressed;
            swap.Update();
            Assert.AreEqual(1, swap.mode);
            Assert.IsFalse(swap.firstObject.active);
            Assert.IsTrue(swap.secondObject.active);
        }
    }
}
