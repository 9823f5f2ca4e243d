using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.CustomiseTests
{
    [TestFixture, Property("Label", "menu-customise")]
    public class TuningTests : CustomiseFixture
    {
        [TearDown]
        public void ForgetStatics()
        {
            CarTuningScreen.lastTab = 0;
            CarUpgradesScreen.lastUpgradeType = 8;
        }

        private CarTuningScreen Open(int tab)
        {
            CarTuningScreen.lastTab = tab;
            return Screen<CarTuningScreen>(15);
        }

        private void Fitted(int type, int level)
        {
            car.Upgrades[type].OwnedLevel = level;
            car.Upgrades[type].FittedLevel = level;
        }

        private static bool Shown(GameObject page)
        {
            return page != null && page.active;
        }

        private static void AssertOnlyShown(CarTuningScreen screen, GameObject page, string what)
        {
            GameObject[] pages = { screen.linkPage, screen.biasPage, screen.biasLockedPage, screen.gearPage,
                                   screen.gearLockedPage, screen.dynoPurchasePage, screen.testRunPage, screen.dynoResultsPage };
            foreach (GameObject p in pages)
                Assert.AreEqual(p == page, Shown(p), what + ": " + p.name);
        }

        [Test]
        public void EachTabShowsThePageTheFittedLevelsOpenAndIsRemembered()
        {
            var cases = new[] {
                new { type = 3, level = 4, tab = 1, page = "bias locked" }, new { type = 3, level = 5, tab = 1, page = "bias" },
                new { type = 6, level = 1, tab = 2, page = "gear locked" }, new { type = 6, level = 2, tab = 2, page = "gear" },
                new { type = 0, level = 0, tab = 0, page = "link" }, new { type = 0, level = 0, tab = 3, page = "dyno purchase" },
                new { type = 0, level = 0, tab = 4, page = "test run" },
            };
            foreach (var c in cases)
            {
                Fitted(c.type, c.level);
                CarTuningScreen screen = Open(c.tab);
                Assert.AreEqual(5, screen.containers[0].GetCount(), "five tab rows");
                GameObject expected = c.page == "bias locked" ? screen.biasLockedPage : c.page == "bias" ? screen.biasPage
                                      : c.page == "gear locked" ? screen.gearLockedPage : c.page == "gear" ? screen.gearPage
                                      : c.page == "link" ? screen.linkPage : c.page == "dyno purchase" ? screen.dynoPurchasePage
                                      : screen.testRunPage;
                AssertOnlyShown(screen, expected, "type " + c.type + " at " + c.level + ", tab " + c.tab);
                Assert.AreEqual(c.tab, CarTuningScreen.lastTab);
                Object.DestroyImmediate(screen.gameObject);
            }
        }

        [Test]
        public void TheTabRowsTakeTheLastImageFirst()
        {
            CarTuningScreen screen = Open(0);
            int[] order = { 4, 0, 1, 2, 3 };
            for (int row = 0; row < order.Length; row++)
            {
                var item = (LabelPictureListItem)screen.containers[0].GetItem(row);
                Assert.AreEqual(row, item.GetValue());
                Assert.AreSame(screen.tabImages[order[row]], item.picture.renderer.material.mainTexture, "row " + row);
            }
        }

        [Test]
        public void TheLockedPagesOpenTheUpgradesOnTheirType()
        {
            CarTuningScreen screen = Open(1);
            screen.GetBiasLockedPage().OnButton();
            Assert.AreEqual(3, CarUpgradesScreen.lastUpgradeType);
            screen.GetGearLockedPage().OnButton();
            Assert.AreEqual(6, CarUpgradesScreen.lastUpgradeType);
            screen.GetLinkPage().OnButton();
            CollectionAssert.AreEqual(new[] { ScreenID.Screen14, ScreenID.Screen14, ScreenID.Screen24 }, navigator.Pushed);
        }

        [Test]
        public void TheBiasLabelReadsBothSides()
        {
            Fitted(3, 5);
            BiasTuningPage page = Open(1).GetBiasPage();
            var cases = new[] { new { bias = 0.5f, text = "100% / 100%" }, new { bias = 0.6f, text = "90% / 120%" },
                                new { bias = 1.0f, text = "50% / 200%" }, new { bias = 0f, text = "200% / 50%" } };
            foreach (var c in cases)
            {
                car.TuningValue = c.bias;
                page.Update();
                Assert.AreEqual(c.text, page.label.Text, "bias " + c.bias);
                Assert.AreEqual(c.bias * (page.handleMaxX - page.handleMinX) + page.handleMinX,
                                page.handle.transform.localPosition.x, 1e-5f, "the handle at bias " + c.bias);
            }
        }

        [Test]
        public void OnlyADragBegunOnTheHandleMovesTheBias()
        {
            var cameraObject = Keep(new GameObject("Tuning UI Camera"));
            cameraObject.transform.position = new Vector3(0f, 0f, -10f);
            var camera = (Camera)cameraObject.AddComponent(typeof(Camera));
            camera.orthographic = true;
            camera.orthographicSize = 1.6f;
            cameraObject.AddComponent(typeof(UICamera));
            Fitted(3, 5);
            car.TuningValue = 0.5f;
            BiasTuningPage page = Open(1).GetBiasPage();
            page.Update();
            Vector2 handle = UICamera.Instance.WorldToScreen(page.handle.transform.position);
            float unitsPerPixel = BiasTuningPage.PixelsToUnits(1f);
            float nearEdge = 0.3f / unitsPerPixel, outside = 0.5f / unitsPerPixel;
            var move = new GenericTouch { deltaPosition = new Vector2(Screen.width / 20f, 0f) };

            page.OnTouchBegan(new GenericTouch { position = handle + new Vector2(0f, outside) });
            page.OnDrag(move);
            Assert.AreEqual(0.5f, car.TuningValue, "a touch above the handle's square");

            page.OnTouchBegan(new GenericTouch { position = handle + new Vector2(nearEdge, -nearEdge) });
            page.OnDrag(move);
            float expected = 0.5f + BiasTuningPage.PixelsToUnits(move.deltaPosition.x) / page.referenceSprite.height;
            Assert.AreEqual(expected, car.TuningValue, 1e-5f, "a touch inside the square drags");
            for (int i = 0; i < 40; i++)
                page.OnDrag(move);
            Assert.AreEqual(1f, car.TuningValue, "clamped at 1");
            VantleHost.Probe.ClearLog();
            page.OnDragEnd(move);
            Assert.IsFalse(page.dragging);
            Assert.AreEqual(1, Events(6).Count, "the drag's end is logged");
        }

        [Test]
        public void TheDynoIsPaidEachTimeAfterARetestAndLeavingItAsksFirst()
        {
            Funds(0, 20);
            CarTuningScreen screen = Open(3);
            int price = GameTuning.GetDynoPrice((int)car.Tier);
            Assert.AreEqual(price, screen.dynoPrice);
            Assert.AreEqual(UIUtils.FormatOpenBrace(price), screen.GetDynoPurchasePage().priceLabel.Text);
            PlayerProfileManager.Instance.SaveRequested = false;
            screen.PayForDyno();
            Assert.AreEqual(20 - price, profile.GetSecondaryCurrencyBalance());
            Assert.IsTrue(profile.Data.dynoUnlocked);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested, "the payment is saved at once");
            AssertOnlyShown(screen, screen.dynoResultsPage, "paid");
            Assert.AreEqual(1, Events(5).Count, "the purchase is logged");
            DynoResultsPage results = screen.GetDynoResultsPage();
            Assert.AreEqual(LocalisationManager.GetString("TUNING_DYNO_0_60"), results.table.GetCell(0, 0).Text);
            Assert.Greater(results.results[0], 0f, "the car passes 60 mph");
            Assert.Greater(results.results[3], results.results[2], "the half mile after the quarter");
            Assert.AreEqual(DynoResultsPage.Format(results.results[2]), results.table.GetCell(2, 1).Text);

            screen.RetestDyno();
            AssertOnlyShown(screen, screen.dynoPurchasePage, "a retest");
            Assert.IsTrue(profile.Data.dynoUnlocked, "the record keeps the paid run");
            screen.PayForDyno();
            Assert.AreEqual(20 - 2 * price, profile.GetSecondaryCurrencyBalance(), "paid again");

            screen.OnBack();
            PopupData leave = PopupManager.Shown;
            Assert.IsNotNull(leave, "leaving asks first");
            Assert.AreEqual(0, navigator.Pops, "the screen stays");
            PlayerProfileManager.Instance.SaveRequested = false;
            PopupManager.Dismiss();
            leave.button2Callback();
            Assert.IsFalse(profile.Data.dynoUnlocked);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
            Assert.AreEqual(1, navigator.Pops);
        }

        [Test]
        public void APaidDynoShowsItsResultsOnTheNextVisitAndNoGoldMeansNoRun()
        {
            Funds(0, 0);
            CarTuningScreen screen = Open(3);
            screen.PayForDyno();
            Assert.IsNotNull(PopupManager.Shown, "the not-enough pop-up");
            Assert.IsFalse(profile.Data.dynoUnlocked);
            AssertOnlyShown(screen, screen.dynoPurchasePage, "not enough");
            PopupManager.Dismiss();
            Object.DestroyImmediate(screen.gameObject);

            profile.Data.dynoUnlocked = true;
            screen = Open(3);
            AssertOnlyShown(screen, screen.dynoResultsPage, "paid before");
            screen.OnBack();
            Assert.IsNotNull(PopupManager.Shown);
        }

        private GearTuningPage Gears(int level)
        {
            Fitted(6, level);
            CarTuningScreen screen = Open(2);
            GearTuningPage page = screen.GetGearPage();
            Assert.IsTrue(Shown(screen.gearPage));
            return page;
        }

        [Test]
        public void GearValuesAreClampedToTheGearboxLimits()
        {
            GearTuningPage page = Gears(5);
            page.SetFinalDrive(9f);
            Assert.AreEqual(GearBox.maxFinalDrive, car.FinalDrive);
            Assert.AreEqual(GearBox.maxFinalDrive, page.car.Car.GearBox.FinalDrive, "the live gearbox");
            page.SetGearRatio(0, 0.1f);
            Assert.AreEqual(GearBox.minRatios[0], car.GearRatios[0]);
            page.GetSelector().SetIndex(1);
            page.UpdateSlider();
            Assert.AreEqual(GearBox.minRatios[0], page.GetSlider().GetValue(), 1e-4f, "the slider shows the clamped value");
            page.GetSlider().slider.Value = 1f;
            page.ApplySliderValue();
            Assert.AreEqual(GearBox.maxRatios[0], car.GearRatios[0], 1e-4f);
        }

        [Test]
        public void BelowLevelFiveAGearCannotBeChosen()
        {
            foreach (int level in new[] { 2, 4, 5 })
            {
                GearTuningPage page = Gears(level);
                OptionSelector selector = page.GetSelector();
                selector.SetIndex(1);
                page.RevertStepForward();
                if (level < 5)
                {
                    Assert.AreEqual(0, selector.GetIndex(), "level " + level + " reverts to the final drive");
                    Assert.IsNotNull(PopupManager.Shown, "level " + level + " explains");
                    Assert.AreEqual(GearTuningPage.LockedTitleKey, PopupManager.Shown.titleKey);
                }
                else
                {
                    Assert.AreEqual(1, selector.GetIndex(), "level 5 chooses gear 1");
                    Assert.IsNull(PopupManager.Shown);
                }
                PopupManager.Dismiss();
                Object.DestroyImmediate(page.owner.gameObject);
            }
        }

        [Test]
        public void ALineBeyondTheMarginStopsAtIt()
        {
            GearTuningPage page = Gears(5);
            float margin = (1f - page.horizontalFill) / 2f * page.graphWidth;
            var start = new Vector3(page.originX, page.originY, -0.3f);
            var far = new Vector3(page.rightX + 0.5f, page.originY + 0.8f * page.graphHeight, -0.3f);
            float length = page.DrawLine(page.lines[0], start, far, Color.white);
            float angle = Mathf.Atan((far.y - start.y) / (far.x - start.x));
            Assert.AreEqual(page.rightX - margin - start.x, length * Mathf.Cos(angle), 1e-4f, "ends at the margin");
            var near = new Vector3(page.originX + 0.5f, far.y, -0.3f);
            Assert.AreEqual((near - start).magnitude, page.DrawLine(page.lines[0], start, near, Color.white), 1e-5f);
        }

        [Test]
        public void ResetPutsTheDefinitionsGearboxBack()
        {
            GearTuningPage page = Gears(5);
            GearBoxData defaults = database.GetCarInfo("starter").GearBox;
            page.SetFinalDrive(GearBox.minFinalDrive);
            page.SetGearRatio(0, GearBox.maxRatios[0]);
            float movedEnd = page.lineEnds[1].x;
            page.ResetToDefaults();
            Assert.AreEqual(defaults.finalDrive, car.FinalDrive);
            Assert.AreEqual(defaults.ratios[0], car.GearRatios[0]);
            Assert.AreEqual(defaults.ratios[0], page.car.Car.GearBox.GetGearRatio(1), "the live gearbox");
            Assert.AreEqual(defaults.finalDrive, page.car.Car.GearBox.FinalDrive);
            Assert.AreNotEqual(movedEnd, page.lineEnds[1].x, "the lines move back");
            Assert.AreEqual(page.GearEndX(2), page.lineEnds[1].x, 1e-5f);
        }
    }
}
