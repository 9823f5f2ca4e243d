using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GamePrompts.Tests
{
    // The controller on the fixtures of Content/tests/prompts and on fake step lists.
    [TestFixture, Property("Label", "guided-prompts")]
    public class GuidedPromptControllerTests
    {
        private PromptWorld m_World;

        [SetUp]
        public void Begin()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
        }

        [TearDown]
        public void End()
        {
            if (m_World != null)
                m_World.Dispose();
            m_World = null;
        }

        private GuidedPromptController World(string fixture)
        {
            m_World = new PromptWorld(fixture);
            return m_World.Controller;
        }

        private List<int> Completed
        {
            get { return m_World.Profile.Data.CompletedPromptIds; }
        }

        // A controller whose list is fake steps of the given statuses (IDs 1, 2, ...).
        private GuidedPromptController Fakes(params GuidedPromptStatus[] statuses)
        {
            GuidedPromptController controller = World("fresh");
            controller.prompts = new List<GuidedPrompt>();
            for (int i = 0; i < statuses.Length; i++)
            {
                var fake = m_World.Host.AddComponent<FakePrompt>();
                fake.id = i + 1;
                fake.status = statuses[i];
                controller.prompts.Add(fake);
            }
            return controller;
        }

        [Test]
        public void TheControllerMakesOneComponentOfEachStepClassInValueOrderWithDistinctIds()
        {
            GuidedPromptController controller = World("fresh");
            Assert.AreSame(controller, GuidedPromptController.instance);
            Assert.AreEqual(32, controller.prompts.Count);
            var ids = new HashSet<int>();
            for (int v = 0; v < 32; v++)
            {
                GuidedPrompt p = controller.prompts[v];
                Assert.AreEqual(GuidedPromptController.StepClass((GuidedPromptStep)v), p.GetType(), "value " + v);
                Assert.AreSame(controller.gameObject, p.gameObject);
                Assert.IsTrue(ids.Add(p.GetId()), "one ID per step: " + p.GetId());
            }
            Assert.IsFalse(ids.Contains(10515));
            Assert.IsNull(controller.AddPromptForStep((GuidedPromptStep)32));
            Assert.AreEqual(0, controller.progress, "the first step until the first refresh");
        }

        [Test]
        public void SelectCurrentStepTakesTheFirstStepNotCompletedAndShowsItTheScreen()
        {
            GuidedPromptController controller = Fakes(GuidedPromptStatus.Pending, GuidedPromptStatus.Pending,
                                                      GuidedPromptStatus.Pending);
            Completed.Add(1);
            controller.SelectCurrentStep();
            Assert.AreEqual(1, controller.progress);
            Assert.AreEqual(1, ((FakePrompt)controller.prompts[1]).shown, "the new step sees the shown screen");
            Assert.AreEqual(0, ((FakePrompt)controller.prompts[2]).shown);
            Completed.Add(3);
            controller.SelectCurrentStep();
            Assert.AreEqual(1, controller.progress, "a completed later step does not move the current one");
            Completed.Add(2);
            controller.SelectCurrentStep();
            Assert.AreEqual(GuidedPromptController.NoPrompt, controller.progress, "none left: 31");
            Assert.IsNull(controller.GetCurrentPrompt());
        }

        [Test]
        public void WithEveryStepBeforeTheLastCompletedNoStepIsCurrentAndTheQuestionsAnswerTheirDefaults()
        {
            GuidedPromptController controller = World("fresh");
            for (int v = 0; v < 31; v++)
                Completed.Add(controller.prompts[v].GetId());
            controller.Refresh();
            Assert.AreEqual(31, controller.progress);
            Assert.IsTrue(controller.HasNoCurrentStep());
            Assert.AreEqual(LocalisationManager.GetString(GuidedPromptController.FallbackHintKey),
                            controller.GetHintText());
            Assert.IsTrue(controller.AllowsBack());
            Assert.IsTrue(controller.AllowsScreen13Back());
            Assert.IsTrue(controller.AllowsCarListBack());
            Assert.IsFalse(controller.OnSignInContinue());
            Assert.IsFalse(controller.IsCarListLocked());
            Assert.IsFalse(controller.OnCarListSelect(0));
            Assert.IsFalse(controller.OnScreen13Action());
        }

        private static readonly GuidedPromptStatus D = GuidedPromptStatus.Done, P = GuidedPromptStatus.Pending,
                                                   U = GuidedPromptStatus.Undetermined;

        // Statuses of a fake list and the IDs a refresh completes.
        internal static readonly object[] NeighbourCases = {
            new object[] { new[] { D, U, D }, new[] { 1, 2, 3 }, "undetermined between done ones" },
            new object[] { new[] { U, D }, new[] { 1, 2 }, "undetermined first, done after" },
            new object[] { new[] { P, U, D }, new[] { 3 }, "after a pending one" },
            new object[] { new[] { D, U }, new[] { 1 }, "none after it" },
            new object[] { new[] { D, U, U, D }, new[] { 1, 2, 3, 4 }, "two undetermined between done ones" },
            new object[] { new[] { D, U, P }, new[] { 1 }, "pending after it" },
            new object[] { new[] { U, U }, new int[0], "undetermined only" },
        };

        [Test, TestCaseSource("NeighbourCases")]
        public void AnUndeterminedStepIsCompletedWhenItsDeterminedNeighboursAreDone(GuidedPromptStatus[] statuses,
                                                                                    int[] completed, string what)
        {
            GuidedPromptController controller = Fakes(statuses);
            controller.RefreshCompletion();
            CollectionAssert.AreEquivalent(completed, Completed, what);
            Assert.AreEqual(completed.Length > 0, m_World.Profiles.SaveRequested, what + ": a save when it grew");
        }

        [Test]
        public void WithRaceEvent535CompletedTheSevenSkippableStepsAreCompletedByTheirExactClass()
        {
            int[] skippable = { 1052, 1055, 1056, 10517, 10518, 10521, 10524 };
            GuidedPromptController controller = World("done-534");
            controller.Refresh();
            foreach (int id in skippable)
                Assert.IsFalse(Completed.Contains(id), id + " without 535");

            m_World.Dispose();
            controller = World("done-535");
            Assert.AreEqual(GuidedPromptStatus.Pending, controller.prompts[(int)GuidedPromptStep.FirstUpgrade].GetStatus());
            controller.Refresh();
            foreach (int id in skippable)
                Assert.IsTrue(Completed.Contains(id), id + " with 535");
            Assert.IsFalse(Completed.Contains(1053), "a step of another class keeps its own status");
            var derived = m_World.Host.AddComponent<DerivedUpgradePrompt>();
            Assert.IsFalse(controller.IsSkippedBySkipEvent(derived), "a derived class is not one of the seven");
            Assert.AreEqual(GuidedPromptStatus.Pending, derived.GetEffectiveStatus());
            Assert.IsFalse(controller.IsSkippedBySkipEvent(null));
        }

        [Test]
        public void CompletingTwiceSavesOnceButReselectsAndLogsEvent50BothTimes()
        {
            GuidedPromptController controller = World("fresh");
            controller.Refresh();
            Assert.AreEqual(0, controller.progress);
            controller.CompletePrompt(10516);
            Assert.IsTrue(m_World.Profiles.SaveRequested);
            Assert.AreEqual(1, controller.progress);
            Assert.AreEqual(1, m_World.Count(50));
            StringAssert.Contains("IntroductionRace", m_World.Last(50));
            StringAssert.Contains("GoRacing", m_World.Last(50));

            m_World.Profiles.SaveRequested = false;
            controller.CompletePrompt(10516);
            Assert.IsFalse(m_World.Profiles.SaveRequested, "already in the list: no save");
            Assert.AreEqual(1, Completed.FindAll(id => id == 10516).Count);
            Assert.AreEqual(2, m_World.Count(50), "event 50 again");
            StringAssert.DoesNotContain("GoRacing", m_World.Last(50), "new and old are both the current step");
        }

        [Test]
        public void OnAFreshCareerTheFirstStepIsCurrentAndTheHomeScreenIsNotForwarded()
        {
            GuidedPromptController controller = Fakes(P, P);
            controller.RefreshCompletion();
            var first = (FakePrompt)controller.prompts[0];
            int seen = first.shown;
            controller.OnScreenShown(ScreenID.Home);
            Assert.AreEqual(seen, first.shown, "27 is not forwarded");
            controller.OnScreenShown(ScreenID.Screen33);
            Assert.AreEqual(seen + 1, first.shown, "any other screen is");

            m_World.Dispose();
            controller = World("fresh");
            controller.Refresh();
            Assert.AreEqual((int)GuidedPromptStep.GoRacing, controller.progress);
            Assert.IsInstanceOf<GuidedPrompt10516>(controller.GetCurrentPrompt());
        }

        [Test]
        public void TheBoardIsMarkedFromTheCurrentStepDownAndOnlyTheFirstMarkerFindsTheFocusArmed()
        {
            var statuses = new GuidedPromptStatus[32];
            for (int i = 0; i < statuses.Length; i++)
                statuses[i] = P;
            GuidedPromptController controller = Fakes(statuses);
            var board = m_World.Host.AddComponent<EventBoard>();
            FakePrompt.Marked.Clear();
            FakePrompt.Armed.Clear();
            controller.progress = 2;
            Assert.IsTrue(controller.ApplyToEventLayout(board, 0));
            CollectionAssert.AreEqual(new[] { 3, 2, 1 }, FakePrompt.Marked, "steps 2, 1, 0");
            CollectionAssert.AreEqual(new[] { true, false, false }, FakePrompt.Armed);

            FakePrompt.Marked.Clear();
            FakePrompt.Armed.Clear();
            controller.progress = GuidedPromptController.NoPrompt;
            controller.ApplyToEventLayout(board, 1);
            Assert.AreEqual(31, FakePrompt.Marked.Count, "30 down to 0");
            Assert.AreEqual(31, FakePrompt.Marked[0], "the step of value 30 first");
            Assert.IsFalse(FakePrompt.Marked.Contains(32), "the step at 31 is never asked");
        }

        [Test]
        public void ASecondControllerWarnsAndTakesOver()
        {
            GuidedPromptController first = World("fresh");
            string warning = null;
            Application.RegisterLogCallback((text, stack, type) => {
                if (text == GuidedPromptController.SecondControllerWarning)
                    warning = text;
            });
            var other = new GameObject("Second");
            try
            {
                var second = other.AddComponent<GuidedPromptController>();
                Assert.IsNotNull(warning);
                Assert.AreSame(second, GuidedPromptController.instance);
                Assert.AreEqual(32, second.prompts.Count);
                Assert.AreNotSame(first.prompts[0], second.prompts[0]);
            }
            finally
            {
                Application.RegisterLogCallback(null);
                Object.DestroyImmediate(other);
            }
        }

        [Test]
        public void TheSkipNoticeIsShownOnceAfterASkippedStepsRace()
        {
            GuidedPromptController controller = World("done-535");
            controller.progress = (int)GuidedPromptStep.FirstUpgrade;
            controller.OnGuidedRaceFinished();
            Assert.IsTrue(m_World.Profile.Data.PromptSkipNoticePending);
            Assert.IsTrue(Completed.Contains(1052), "the refresh ran");
            PopupManager.Dismiss();
            controller.ShowSkipNotice();
            Assert.IsFalse(m_World.Profile.Data.PromptSkipNoticePending);
            Assert.AreEqual(GuidedPromptController.SkipNoticeTitleKey, PopupManager.GetShownData().titleKey);
            PopupManager.Dismiss();
            controller.ShowSkipNotice();
            Assert.IsNull(PopupManager.GetShownData(), "once");
        }
    }
}
