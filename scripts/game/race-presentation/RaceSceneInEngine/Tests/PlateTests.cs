using NUnit.Framework;
using VantleEngine;

namespace RaceScene.EngineTests
{
    using VantleHost;

    // The level's versus presenter and its two plates, with the race's cars as competitors.
    [TestFixture, Property("Label", "race-scene")]
    public class PlateTests : SceneFixture
    {
        private VersusPresenter presenter;
        private RaceNamePlate playerPlate;
        private RaceNamePlate opponentPlate;

        [SetUp]
        public void FindPresenter()
        {
            Frames(1);
            presenter = VersusPresenter.Instance;
            Assert.IsNotNull(presenter, "the level's presenter");
            Assert.IsNotNull(SequenceManager.Instance, "the level's camera director");
            // Enabled again now that the director has started, it listens to it.
            presenter.enabled = false;
            presenter.enabled = true;
            presenter.State = VersusPresenterState.Hidden;
            presenter.HoldTimer = presenter.FadeTimer = 0f;
            playerPlate = (RaceNamePlate)presenter.PlayerPlate.GetComponent(typeof(RaceNamePlate));
            opponentPlate = (RaceNamePlate)presenter.OpponentPlate.GetComponent(typeof(RaceNamePlate));

            RaceSetup setup = RaceSetup.GetInstance();
            setup.Event = null;
            setup.SameCarRace = false;
            setup.OpponentDriver = new AIDriverData();
            setup.OpponentDriver.Name = "rival";
            setup.OpponentDriver.DisplayName = "Rival";
            setup.PlayerGarageEntry = new CarGarageInstance();
            setup.PlayerGarageEntry.AcquireValue = 31;
            setup.OpponentGarageEntry = new CarGarageInstance();
            setup.OpponentGarageEntry.AcquireValue = 41;
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.CreateInstance();
            registry.Reset();
            Competitor(registry, CompetitorKind.Player, 11, 12);
            Competitor(registry, CompetitorKind.Computer, 21, 22);
            presenter.PendingMode = () => 0;
        }

        [TearDown]
        public void HidePlates()
        {
            presenter.State = VersusPresenterState.Hidden;
            presenter.Hide();
            if (RaceCompetitorRegistry.Instance != null)
                RaceCompetitorRegistry.Instance.Reset();
            RaceEventRegistry.Instance.Tiers = null;
        }

        private void Competitor(RaceCompetitorRegistry registry, CompetitorKind kind, int value1, int value2)
        {
            GameObject car = Make(kind + " Car");
            var raceCar = (RaceCar)car.AddComponent(typeof(RaceCar));
            raceCar.CarValue1 = value1;
            raceCar.CarValue2 = value2;
            RaceCompetitor competitor = registry.AddCompetitor(kind);
            competitor.CarObject = car;
            competitor.RaceCar = raceCar;
        }

        private static float TextAlpha(RaceNamePlate plate)
        {
            return plate.TextRenderers[0].material.GetColor(RaceNamePlate.TintProperty).a;
        }

        [Test]
        public void ASecondPresenterLogsAnErrorAndTheFirstStays()
        {
            Probe.ClearLog();
            Make("Second Versus").AddComponent(typeof(VersusPresenter));
            Frames(1);
            Assert.AreEqual(1, Probe.LogLinesWith(VersusPresenter.SecondInstanceError));
            Assert.AreSame(presenter, VersusPresenter.Instance);
        }

        [Test]
        public void ShowSetsThePlatesUpInFrontOfTheScene()
        {
            presenter.Show();
            Assert.AreEqual(VersusPresenterState.Shown, presenter.State);
            Assert.IsTrue(presenter.PlayerPlate.active && presenter.OpponentPlate.active);
            Near(presenter.OpponentPlatePose.Position, presenter.OpponentPlate.transform.localPosition, "posed");
            Assert.AreEqual("Rival", opponentPlate.NameText.Text);
            int plateLayer = LayerMask.NameToLayer(RaceNamePlate.PlateLayerName);
            Assert.That(plateLayer, Is.GreaterThanOrEqualTo(0));
            Assert.AreEqual(2, playerPlate.LayerObjects.Count, "the figures widget's two texts");
            foreach (GameObject figure in playerPlate.LayerObjects)
            {
                Assert.AreEqual(plateLayer, figure.layer);
                Assert.AreEqual(10f, figure.renderer.material.GetFloat(RaceNamePlate.DepthProperty));
            }
            Assert.That(playerPlate.FrameRenderers.Count, Is.GreaterThan(0));
            foreach (Renderer r in playerPlate.FrameRenderers)
                Assert.AreEqual(0.8f, r.material.GetColor(RaceNamePlate.TintProperty).a, 1e-5f, "the frame at 0.8");
            Assert.AreEqual(2, playerPlate.TextRenderers.Count);
            Assert.AreEqual(1f, TextAlpha(playerPlate));
        }

        [Test]
        public void ASequenceEndHoldsOnlyAShownPresenter()
        {
            foreach (VersusPresenterState state in new[] { VersusPresenterState.Hidden, VersusPresenterState.Shown,
                                                           VersusPresenterState.ShownWaiting, VersusPresenterState.Holding,
                                                           VersusPresenterState.Fading })
            {
                presenter.Show();
                presenter.State = state;
                presenter.PlayerPlate.transform.localPosition = new Vector3(9f, 9f, 9f);
                presenter.PlayerPlate.transform.localScale = Vector3.one;
                Director.RaiseSequenceFinished(SequenceManager.Instance, "FlyBy");
                bool holds = state == VersusPresenterState.Shown || state == VersusPresenterState.ShownWaiting;
                Assert.AreEqual(holds ? VersusPresenterState.Holding : state, presenter.State, "from " + state);
                Near(holds ? presenter.PlayerPlatePose.Position : new Vector3(9f, 9f, 9f),
                     presenter.PlayerPlate.transform.localPosition, "the player plate from " + state);
                Assert.AreEqual(holds ? 1.5f : 1f, presenter.PlayerPlate.transform.localScale.x, "scale from " + state);
            }
        }

        [Test]
        public void TheHoldLastsASecondAndAFadeOfExactlyASecondKeepsThePlatesUntilTheNextFrame()
        {
            presenter.Show();
            presenter.Wait();
            Director.RaiseSequenceFinished(SequenceManager.Instance, "FlyBy");
            Frames(4, 0.25f);
            Assert.AreEqual(VersusPresenterState.Holding, presenter.State);
            Assert.AreEqual(1f, presenter.HoldTimer, 1e-6f);
            Frames(1, 0.25f);
            Assert.AreEqual(VersusPresenterState.Fading, presenter.State);
            Assert.AreEqual(0f, presenter.HoldTimer);
            Frames(4, 0.25f);
            Assert.AreEqual(1f, presenter.FadeTimer);
            Assert.AreEqual(VersusPresenterState.Fading, presenter.State);
            Assert.IsTrue(presenter.PlayerPlate.active && presenter.OpponentPlate.active, "still shown");
            Assert.AreEqual(new[] { 0f, 0f }, new[] { TextAlpha(playerPlate), TextAlpha(opponentPlate) });
            Assert.AreEqual(0f, playerPlate.FiguresWidget.Alpha);
            Frames(1, 0.25f);
            Assert.AreEqual(VersusPresenterState.Hidden, presenter.State);
            Assert.IsFalse(presenter.PlayerPlate.active || presenter.OpponentPlate.active);
            Assert.AreEqual(1f, presenter.PlayerPlate.transform.localScale.x);
        }

        [Test]
        public void ThePlatesShowTheRaceCarsFiguresOrForTheSpecialEventsTheGarageEntries()
        {
            var special = new RaceEventData();
            RaceEventRegistry.Instance.Tiers = new RaceEventTiers();
            RaceEventRegistry.Instance.Tiers.ExtraEventB = special;
            // event is special, same-car race, pending mode -> player figures, opponent figures
            object[][] cases = {
                new object[] { false, false, 1, new[] { 11, 12, 21, 22 } },
                new object[] { false, true, 1, new[] { 11, 12, 11, 12 } },
                new object[] { true, false, 1, new[] { 0, 31, 0, 41 } },
                new object[] { true, true, 1, new[] { 0, 31, 0, 41 } },
                new object[] { true, false, 0, new[] { 11, 12, 21, 22 } },
            };
            foreach (object[] c in cases)
            {
                RaceSetup setup = RaceSetup.GetInstance();
                setup.Event = (bool)c[0] ? special : new RaceEventData();
                setup.SameCarRace = (bool)c[1];
                int pending = (int)c[2];
                presenter.PendingMode = () => pending;
                presenter.Show();
                Assert.AreEqual(c[3], new[] { playerPlate.FiguresWidget.First, playerPlate.FiguresWidget.Second,
                                              opponentPlate.FiguresWidget.First, opponentPlate.FiguresWidget.Second },
                                "special " + c[0] + ", same car " + c[1] + ", pending " + pending);
                Assert.AreEqual(((int[])c[3])[1].ToString(), playerPlate.FiguresWidget.SecondFigure.Text);
            }
        }
    }
}
