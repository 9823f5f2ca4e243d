using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The tier pages and the focus marker from their shipped prefabs, in the player's start on the shipped
    // bundle.
    [TestFixture, Property("Label", "race-event-menu")]
    public class TierPageTests
    {
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private PlayerProfileManager m_PreviousProfiles;
        private PlayerProfile m_PreviousProfile;
        private GameObject m_Profiles;
        private PlayerProfile m_Profile;
        private bool m_WasBuilt;

        [TestFixtureSetUp]
        public void SettleTheStart()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && RaceEventRegistry.Instance.Tiers != null &&
                                                      CompletedEvents.CurrentProfile() != null && GameScreenNavigator.GetInstance() != null);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNotNull(RaceEventRegistry.Instance.Tiers, "the shipped events are loaded");
            VantleHost.Probe.RunFrames(10, 0.02f);
        }

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            m_WasBuilt = TierPageSet.GetRoot() != null;
            TierPageSet.Destroy();
            VantleHost.Probe.RunFrames(1, 0.02f);
            m_PreviousProfiles = PlayerProfileManager.Instance;
            if (m_PreviousProfiles == null)
            {
                m_Profiles = new GameObject("Profiles");
                PlayerProfileManager.Instance = m_Profiles.AddComponent<PlayerProfileManager>();
            }
            m_PreviousProfile = PlayerProfileManager.Instance.Current;
            m_Profile = new PlayerProfile("tierpages");
            m_Profile.CreateNewData();
            PlayerProfileManager.Instance.Current = m_Profile;
            if (CarTierTable.Instance == null)
                CarTierTable.Create();
        }

        [TearDown]
        public void Finish()
        {
            foreach (GameObject o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            TierPageSet.Destroy();
            VantleHost.Probe.RunFrames(1, 0.02f);
            PlayerProfileManager.Instance.Current = m_PreviousProfile;
            if (m_Profiles != null)
            {
                PlayerProfileManager.Instance = m_PreviousProfiles;
                Object.DestroyImmediate(m_Profiles);
                m_Profiles = null;
            }
            if (m_WasBuilt)
                TierPageSet.Build();
        }

        private static int CountRoots()
        {
            int n = 0;
            foreach (Object o in Object.FindObjectsOfType(typeof(Transform)))
            {
                var t = (Transform)o;
                if (t.parent == null && t.gameObject.name == TierPageSet.RootName)
                    n++;
            }
            return n;
        }

        [Test]
        public void PagesAreBuiltOnceSideBySideAndDestroyedWithTheirRoot()
        {
            TierPageSet.Build();
            GameObject root = TierPageSet.GetRoot();
            Assert.IsNotNull(root);
            AnimatedSprite first = TierPageSet.Pages[0];
            TierPageSet.Build();
            Assert.AreSame(root, TierPageSet.GetRoot(), "a second build keeps the root");
            Assert.AreSame(first, TierPageSet.Pages[0], "and the pages");
            Assert.AreEqual(1, CountRoots(), "a second build creates nothing");

            float w = UIScale.GetUnitsPerScreenWidth(), h = UIScale.GetUnitsPerScreenHeight();
            for (int i = 0; i < TierPageSet.PageCount; i++)
            {
                AnimatedSprite page = TierPageSet.Pages[i];
                Assert.AreSame(root.transform, page.transform.parent, "page " + i);
                Assert.AreEqual(new Vector3(i * w, 0f, 1f), page.transform.localPosition, "page " + i);
                Assert.AreEqual(w, page.width, 1e-4f);
                Assert.AreEqual(h, page.height, 1e-4f);
                Assert.IsFalse(page.gameObject.active, "built hidden");
                Assert.AreSame(page.transform, TierPageSet.GetPageTransform(i));
                Assert.AreEqual(new Vector3(-i * w, 0f, 0f), TierPageSet.GetPageOffset(i));
                Assert.IsNotNull(TierPageSet.LockOverlays[i], "overlay " + i);
                Assert.AreSame(page.transform, TierPageSet.LockOverlays[i].transform.parent);
                Assert.IsFalse(TierPageSet.LockOverlays[i].gameObject.active);
            }
            Assert.AreEqual(new Vector3(0f, -h / 4f, 0.5f), TierPageSet.EdgePieces[0].transform.localPosition);
            Assert.AreEqual(new Vector3(5f * w, -h / 4f, 0.5f), TierPageSet.EdgePieces[1].transform.localPosition);
            Assert.AreEqual(w * 0.25f, TierPageSet.EdgePieces[1].width, 1e-4f);
            Assert.Throws<System.IndexOutOfRangeException>(() => TierPageSet.GetPageTransform(5));

            LockOverlayItem[] overlays = TierPageSet.LockOverlays;
            TierPageSet.Destroy();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNull(TierPageSet.GetRoot());
            Assert.IsNull(TierPageSet.Pages);
            Assert.AreSame(overlays, TierPageSet.LockOverlays, "the overlay array stays until the next build");
            Assert.IsTrue(overlays[0] == null, "pointing at destroyed overlays");
            Assert.AreEqual(0, CountRoots());
            TierPageSet.Destroy();
            TierPageSet.Build();
            Assert.AreNotSame(overlays, TierPageSet.LockOverlays, "a new build replaces it");
        }

        private static int CountPages()
        {
            GameObject root = TierPageSet.GetRoot();
            return root != null ? root.transform.childCount : 0;
        }

        // The menu start's spread build: the root, then a page with its overlay a step, then the edge pieces;
        // Build finishes what is left with the pages already made, and a destroy partway leaves nothing.
        [Test]
        public void ASpreadBuildMakesAPageAStepAndBuildFinishesIt()
        {
            Assert.IsFalse(TierPageSet.BuildStep(), "the root first");
            GameObject root = TierPageSet.GetRoot();
            Assert.IsNotNull(root);
            Assert.AreEqual(0, CountPages());
            Assert.IsFalse(TierPageSet.BuildStep());
            Assert.IsFalse(TierPageSet.BuildStep());
            Assert.AreEqual(2, CountPages(), "a page a step");
            Assert.IsNotNull(TierPageSet.LockOverlays[1], "with its overlay");
            Assert.IsNull(TierPageSet.Pages[2]);
            Assert.IsNull(TierPageSet.EdgePieces);
            AnimatedSprite second = TierPageSet.Pages[1];

            TierPageSet.Build();
            Assert.AreSame(root, TierPageSet.GetRoot());
            Assert.AreSame(second, TierPageSet.Pages[1], "the pages made stay");
            Assert.AreEqual(TierPageSet.PageCount + 2, CountPages(), "five pages and the two edge pieces");
            Assert.AreEqual(1, CountRoots());
            float w = UIScale.GetUnitsPerScreenWidth();
            for (int i = 0; i < TierPageSet.PageCount; i++)
            {
                Assert.AreEqual(new Vector3(i * w, 0f, 1f), TierPageSet.Pages[i].transform.localPosition, "page " + i);
                Assert.AreSame(TierPageSet.Pages[i].transform, TierPageSet.LockOverlays[i].transform.parent);
            }
            Assert.IsTrue(TierPageSet.BuildStep(), "built: a step does nothing");
            Assert.AreEqual(TierPageSet.PageCount + 2, CountPages());

            TierPageSet.Destroy();
            VantleHost.Probe.RunFrames(1, 0.02f);
            TierPageSet.BuildStep();
            TierPageSet.BuildStep();
            AnimatedSprite made = TierPageSet.Pages[0];
            LockOverlayItem overlay = TierPageSet.LockOverlays[0];
            TierPageSet.Destroy();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(0, CountRoots(), "a destroy partway");
            Assert.IsTrue(made == null && overlay == null, "takes the page made with it");
            TierPageSet.Build();
            Assert.AreEqual(TierPageSet.PageCount + 2, CountPages(), "a new build is whole");
            Assert.IsNotNull(TierPageSet.EdgePieces[1]);
        }

        [Test]
        public void WithTier2TheHighestOnlyTheOverlaysOfTiers3And4AreShown()
        {
            m_Profile.RecordEventCompleted(RaceEventRegistry.Instance.Tiers.GetTierSet(2).ValueC);
            Assert.AreEqual(2, CarTierTable.GetHighestAvailableTier());
            TierPageSet.Build();
            const float mapWidth = 2.2f;
            TierPageSet.LayoutLockOverlays(mapWidth);
            float w = UIScale.GetUnitsPerScreenWidth();
            for (int i = 0; i < TierPageSet.PageCount; i++)
            {
                LockOverlayItem overlay = TierPageSet.LockOverlays[i];
                Assert.AreEqual(i > 2, overlay.gameObject.active, "overlay " + i);
                Assert.AreEqual(i > 2, overlay.titleText.gameObject.active, "its children, " + i);
                if (i <= 2)
                    continue;
                Assert.AreEqual(LocalisationManager.GetString("EVENTS_LOCKED_TITLE_" + (i + 1)), overlay.titleText.Text);
                Assert.AreEqual(LocalisationManager.GetString("EVENTS_LOCKED_TEXT_" + (i + 1)), overlay.subtitleText.Text);
                Assert.AreNotEqual("EVENTS_LOCKED_TITLE_" + (i + 1), overlay.titleText.Text, "a shipped text");
                Vector3 p = overlay.transform.localPosition;
                Assert.AreEqual((w - mapWidth) * 0.5f, p.x, 1e-4f);
                Assert.AreEqual(-w * 0.33f, p.y, 1e-4f, "the drop follows the screen's width");
                Assert.AreEqual(-0.1f, p.z, 1e-4f);
            }
            m_Profile.RecordEventCompleted(RaceEventRegistry.Instance.Tiers.GetTierSet(4).ValueC);
            TierPageSet.LayoutLockOverlays(mapWidth);
            foreach (LockOverlayItem overlay in TierPageSet.LockOverlays)
                Assert.IsFalse(overlay.gameObject.active, "every tier open");
        }

        private EventFocusMarker Marker()
        {
            var prefab = Resources.Load("ui/eventlist/marker") as GameObject;
            Assert.IsNotNull(prefab);
            var o = (GameObject)Object.Instantiate(prefab);
            m_Made.Add(o);
            Object.DontDestroyOnLoad(o);
            return o.GetComponent<EventFocusMarker>();
        }

        private static void RunUntil(System.Func<bool> done, int frames)
        {
            for (int i = 0; i < frames && !done(); i++)
                VantleHost.Probe.RunFrames(1, 0.02f);
        }

        [Test]
        public void TheMarkerAppearsAtOnceWhenIdleAndLeavesFirstWhenShown()
        {
            EventFocusMarker marker = Marker();
            Animation clips = marker.GetComponent<Animation>();
            Assert.AreEqual(0, marker.GetState());
            marker.ShowAt(1f, 2f);
            Assert.AreEqual(1, marker.GetState(), "an idle marker appears");
            Assert.AreEqual(new Vector3(1f, 1.79f, -0.12f), marker.transform.localPosition, "moved at once");
            Assert.IsTrue(clips.IsPlaying(EventFocusMarker.AppearClip));
            RunUntil(() => marker.GetState() == 3, 60);
            Assert.AreEqual(3, marker.GetState(), "the appear clip hands over to the loop");
            Assert.IsTrue(clips.IsPlaying(EventFocusMarker.LoopClip));

            marker.ShowAt(-0.5f, 0.25f);
            Assert.AreEqual(2, marker.GetState(), "a visible marker leaves first");
            Assert.AreEqual(new Vector3(1f, 1.79f, -0.12f), marker.transform.localPosition, "still at the old node");
            Assert.IsTrue(clips.IsPlaying(EventFocusMarker.LeaveClip));
            RunUntil(() => marker.GetState() != 2, 90);
            Assert.AreEqual(1, marker.GetState(), "the leave clip has finished: it appears again");
            Assert.AreEqual(new Vector3(-0.5f, 0.04f, -0.12f), marker.transform.localPosition, "at the new node");

            marker.Hide();
            Assert.AreEqual(0, marker.GetState());
            Assert.IsTrue(clips.isPlaying, "hiding stops no clip");
            marker.ShowAt(0.3f, 0.5f);
            Assert.AreEqual(1, marker.GetState(), "after hiding the next node is taken at once");
            Assert.AreEqual(new Vector3(0.3f, 0.29f, -0.12f), marker.transform.localPosition);

            marker.ForceState(3);
            Assert.AreEqual(3, marker.GetState());
            Assert.AreEqual(0f, marker.stateTime);
        }

        [Test]
        public void TheMarkerCopiesItsSpriteColoursIntoTheirMaterialsEveryFrame()
        {
            EventFocusMarker marker = Marker();
            Assert.IsNotEmpty(marker.sprites);
            var colour = new Color(0.2f, 0.4f, 0.6f, 0.5f);
            marker.sprites[0].SetColor(colour);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Color m = marker.sprites[0].GetComponent<Renderer>().material.GetColor(EventFocusMarker.ColourProperty);
            Assert.AreEqual(colour.a, m.a, 1e-3f);
            Assert.AreEqual(colour.b, m.b, 1e-3f);
        }
    }
}
