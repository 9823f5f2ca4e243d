#if DEVELOPMENT_BUILD
using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // A menu screen with no fields of its own: the stored size of a bare menu screen (the upgrade screen it
    // used to measure has fields of its own now).
    public class FieldlessMenuScreen : MenuScreen
    {
        public override ScreenID GetID()
        {
            return ScreenID.Screen14;
        }
    }

    // The presentation preview (screen 45) of the development build on the shipped bundle: which script of
    // the race-event presentation each handler builds, and its two static settings.
    [TestFixture, Property("Label", "dev-menu")]
    public class PresentationPreviewTests
    {
        private GameObject m_Navigator;
        private GameScreenNavigator m_Nav;

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && CompletedEvents.CurrentProfile() != null);)
                VantleHost.Probe.RunFrames(1, 0.05f);
            PopupManager.Dismiss();
            m_Navigator = new GameObject("Test Navigator");
            m_Nav = (GameScreenNavigator)m_Navigator.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(m_Nav);
            m_Nav.screenStack.Clear();
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            Object.DestroyImmediate(m_Navigator);
            GameScreenNavigator.SetInstance(null);
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private PresentationPreviewPanel OpenPreview()
        {
            m_Nav.PushScreen(ScreenID.Screen45);
            m_Nav.ApplyPendingTransition();
            var panel = m_Nav.GetCurrentScreen() as PresentationPreviewPanel;
            Assert.IsNotNull(panel, "screen 45 is the preview panel in a development build");
            return panel;
        }

        // The presentation the handler opened, held still (its phases are read, not run).
        private RaceEventPresentation Shown()
        {
            var presentation = m_Nav.GetCurrentScreen() as RaceEventPresentation;
            Assert.IsNotNull(presentation, "the handler opens screen 44");
            presentation.enabled = false;
            return presentation;
        }

        private static int Count<T>(List<EffectStep> phase)
        {
            return phase.Count(step => step is T);
        }

        private static bool Has<T>(RaceEventPresentation p)
        {
            return p.phases.Any(phase => phase.Any(step => step is T));
        }

        [Test]
        public void TheGroupFinaleStoresAndUsesPositionTwoForThree()
        {
            foreach (int[] c in new[] { new[] { 3, 2 }, new[] { 2, 2 }, new[] { 1, 1 }, new[] { 0, 0 } })
            {
                PresentationPreviewPanel panel = OpenPreview();
                panel.SetGroup1();
                if (c[0] == 3) panel.SetPosition3();
                if (c[0] == 2) panel.SetPosition2();
                if (c[0] == 1) panel.SetPosition1();
                if (c[0] == 0) panel.SetPosition0();
                panel.ShowGroupFinale();
                Assert.AreEqual(c[1], PresentationPreviewPanel.previewPosition, "position " + c[0] + " is stored as " + c[1]);
                RaceEventPresentation p = Shown();
                Assert.AreEqual(c[1], Count<PopInElementMarkerStep>(p.phases[0]), "the finale of position " + c[0] + " marks " + c[1] + " events");
                Assert.IsTrue(p.phases.Last().Any(step => step is EnableWidgetAStep), "the group finale ends on its done button");
                m_Nav.screenStack.Clear();
            }
        }

        [Test]
        public void TheWonGroupFinaleOfPositionsTwoAndThreeIsTheTierFinaleOrTheChampionship()
        {
            // group, position → tier finale (its exit argument), championship (4) or the won group finale (-1)
            foreach (int[] c in new[] { new[] { 1, 2, 1 }, new[] { 2, 3, 2 }, new[] { 0, 3, 0 }, new[] { 4, 2, 4 }, new[] { 4, 3, 4 },
                                        new[] { 1, 1, -1 }, new[] { 3, 0, -1 } })
            {
                string name = "group " + c[0] + " position " + c[1];
                PresentationPreviewPanel.previewGroup = c[0];
                PresentationPreviewPanel.previewPosition = c[1];
                OpenPreview().ShowWonGroupFinale();
                RaceEventPresentation p = Shown();
                Assert.AreEqual(c[1], PresentationPreviewPanel.previewPosition, name + ": the position is kept");
                if (c[2] < 0)
                {
                    Assert.IsFalse(p.exitToScreen, name + ": the won group finale stays on the presentation");
                    Assert.AreEqual(c[1] + 1, Count<PopInElementMarkerStep>(p.phases[0]) + Count<PopInElementMarkerStep>(p.phases[1]),
                                    name + ": the won finale marks the won events and the new one");
                    Assert.IsTrue(p.phases.Last().Any(step => step is EnableWidgetBStep), name);
                }
                else
                {
                    Assert.IsTrue(p.exitToScreen, name);
                    Assert.AreEqual(c[2], p.exitArgument, name);
                    Assert.AreEqual(c[2] == 4, Has<LeavePresentationStep>(p), name + ": the championship finale leaves the presentation");
                    Assert.AreEqual(c[2] != 4, Has<GoToScreen46Step>(p), name + ": a tier finale goes on to screen 46");
                }
                m_Nav.screenStack.Clear();
            }
        }

        [Test]
        public void TheSettingsOutliveThePanelAndItsButtonsCallItsHandlers()
        {
            PresentationPreviewPanel first = OpenPreview();
            first.SetGroup3();
            first.SetPosition2();
            m_Nav.PopScreen();
            m_Nav.ApplyPendingTransition();
            Assert.AreNotEqual(ScreenID.Screen45, m_Nav.GetCurrentScreenID());
            PresentationPreviewPanel second = OpenPreview();
            Assert.AreEqual(3, PresentationPreviewPanel.previewGroup);
            Assert.AreEqual(2, PresentationPreviewPanel.previewPosition);
            // Every button of the shipped prefab names a handler of the panel.
            StyledButtonSpawner[] buttons = second.GetComponentsInChildren<StyledButtonSpawner>(true);
            var methods = new HashSet<string>(buttons.Select(b => b.method));
            var expected = new[] { "SetGroup0", "SetGroup1", "SetGroup2", "SetGroup3", "SetGroup4", "SetPosition0", "SetPosition1", "SetPosition2",
                                   "SetPosition3", "ShowFirstEventIntro", "ShowGroupProgress", "ShowWonEventProgress", "ShowGroupFinale",
                                   "ShowWonGroupFinale", "ShowFinale" };
            CollectionAssert.AreEquivalent(expected, methods);
            foreach (string method in methods)
                Assert.IsNotNull(typeof(PresentationPreviewPanel).GetMethod(method, BindingFlags.Public | BindingFlags.Instance, null, Type.EmptyTypes, null),
                                 method);
            foreach (StyledButtonSpawner button in buttons)
                Assert.IsNotNull(button.GetLabelButton(), button.name + " is built when the panel is shown");
            second.ShowGroupProgress();
            RaceEventPresentation p = Shown();
            Assert.IsTrue(p.phases.Any(phase => phase.Any(step => step is ScrollToRowStep)), "the group progress of the kept settings");
            Assert.IsFalse(p.exitToScreen);
        }
    }

    // The stored bytes of screens 45 and 47: the preview panel keeps a menu panel's fields and nothing of its
    // own (its settings are static); the restore screen keeps its page-indicator object after a menu screen's
    // fields (its rows are made at run time, its busy flag is static).
    [TestFixture, Property("Label", "dev-menu")]
    public class DevScreenLayoutTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                Object.DestroyImmediate(o);
            made.Clear();
        }

        private T Add<T>() where T : MonoBehaviour
        {
            var o = new GameObject("Stored " + typeof(T).Name);
            made.Add(o);
            o.SetActiveRecursively(false);
            return (T)o.AddComponent(typeof(T));
        }

        [Test]
        public void ThePreviewStoresAMenuPanelsFieldsAndTheRestoreScreenItsIndicatorAfterAMenuScreens()
        {
            Assert.AreEqual(VantleHost.SpriteProbe.StoredBytes(Add<PlayMenuPanel>()).Length,
                            VantleHost.SpriteProbe.StoredBytes(Add<PresentationPreviewPanel>()).Length, "a menu panel's fields only");
            byte[] menuScreen = VantleHost.SpriteProbe.StoredBytes(Add<FieldlessMenuScreen>());
            var restore = Add<SaveRestoreScreen>();
            restore.rows.Add(new SaveRestoreEntry("alpha"));
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(restore);
            byte[] indicator = new ScriptFieldBytes().Null().ToArray();
            Assert.AreEqual(menuScreen.Length + indicator.Length, stored.Length);
            CollectionAssert.AreEqual(indicator, stored.Skip(menuScreen.Length).ToArray());
            restore.pageIndicator = made[0];
            byte[] set = VantleHost.SpriteProbe.StoredBytes(restore);
            Assert.AreEqual(stored.Length, set.Length);
            CollectionAssert.AreNotEqual(indicator, set.Skip(menuScreen.Length).ToArray(), "the indicator's slot is the last");
        }
    }
}
#endif
