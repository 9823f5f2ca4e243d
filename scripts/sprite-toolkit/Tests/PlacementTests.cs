using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // Placements measured with a 480 x 320 main camera at the origin, one world unit per pixel.
    [TestFixture, Property("Label", "sprite-text")]
    public class PlacementTests : SpriteFixture
    {
        private Camera m_Camera;
        private Camera m_OldMain;

        [SetUp]
        public void MakeCamera()
        {
            m_OldMain = Camera.main;
            if (m_OldMain != null)
                m_OldMain.enabled = false;
            GameObject go = Made("Placement Camera");
            go.tag = "MainCamera";
            m_Camera = (Camera)go.AddComponent(typeof(Camera));
            m_Camera.orthographic = true;
            m_Camera.aspect = 1.5f;
            m_Camera.orthographicSize = 160f;
            m_Camera.targetTexture = Keep(new RenderTexture(480, 320, 16, RenderTextureFormat.ARGB32));
            Assert.AreEqual(480f, m_Camera.pixelWidth);
            Assert.AreEqual(320f, m_Camera.pixelHeight);
        }

        private Vector3 World(float x, float y, float z)
        {
            return m_Camera.ScreenToWorldPoint(new Vector3(x, y, z));
        }

        [TearDown]
        public void RestoreCamera()
        {
            if (m_OldMain != null)
                m_OldMain.enabled = true;
        }

        private ScreenPlacement Placed(string name, ScreenHAlign h, ScreenVAlign v, Vector3 screenPos,
                                       Vector3 start = default(Vector3))
        {
            GameObject go = Made(name);
            go.transform.position = start;
            var placement = (ScreenPlacement)go.AddComponent(typeof(ScreenPlacement));
            placement.anchor = new ScreenAnchorSettings(placement);
            placement.anchor.horizontal = h;
            placement.anchor.vertical = v;
            placement.screenPos = screenPos;
            return placement;
        }

        private static void AreClose(Vector3 expected, Vector3 got, string what)
        {
            Assert.AreEqual(expected.x, got.x, 1e-3f, what + " x");
            Assert.AreEqual(expected.y, got.y, 1e-3f, what + " y");
            Assert.AreEqual(expected.z, got.z, 1e-3f, what + " z");
        }

        // alignments, screen position, where the object lands in screen pixels (x, y, distance)
        public static readonly object[] kPlacements = {
            new object[] { ScreenHAlign.ScreenRight, ScreenVAlign.ScreenTop, new Vector3(-40f, -30f, 10f),
                           new Vector3(440f, 290f, 10f) },
            new object[] { ScreenHAlign.ScreenLeft, ScreenVAlign.ScreenBottom, new Vector3(10f, 20f, 5f),
                           new Vector3(10f, 20f, 5f) },
            new object[] { ScreenHAlign.ScreenCenter, ScreenVAlign.ScreenMiddle, new Vector3(-5f, 6f, 5f),
                           new Vector3(235f, 166f, 5f) },
            new object[] { ScreenHAlign.HAlignNone, ScreenVAlign.ScreenTop, new Vector3(99f, -30f, 5f),
                           new Vector3(300f, 290f, 5f) },
            new object[] { ScreenHAlign.ObjectX, ScreenVAlign.VAlignNone, new Vector3(99f, 99f, 5f),
                           new Vector3(300f, 200f, 5f) },
        };

        [TestCaseSource("kPlacements")]
        public void PlacesAtPixelsFromTheChosenReference(ScreenHAlign h, ScreenVAlign v, Vector3 screenPos,
                                                          Vector3 screen)
        {
            // Starts at screen pixel (300, 200); the None and object-without-reference axes keep it.
            ScreenPlacement placement = Placed("placed", h, v, screenPos, World(300f, 200f, 3f));
            SpriteProbe.Frames(1, 0.02);
            Assert.IsTrue(placement.started);
            AreClose(World(screen.x, screen.y, screen.z), placement.transform.position, "world");
            AreClose(screen, m_Camera.WorldToScreenPoint(placement.transform.position), "screen");
            Assert.AreEqual(0, Probe.LogCount());
        }

        [Test]
        public void KeepDepthPlacesOnlyWithinTheObjectsDepth()
        {
            ScreenPlacement placement = Placed("flat", ScreenHAlign.ScreenRight, ScreenVAlign.ScreenTop,
                                               new Vector3(-40f, -30f, 10f), new Vector3(0f, 0f, 7f));
            placement.keepDepth = true;
            placement.Start();
            Vector3 at = World(440f, 290f, 7f);
            AreClose(new Vector3(at.x, at.y, 7f), placement.transform.position, "kept depth");
        }

        [Test]
        public void ConvertsAWorldPositionBackAndPlacesChainsFromTheirRoot()
        {
            ScreenPlacement root = Placed("root", ScreenHAlign.ScreenLeft, ScreenVAlign.ScreenBottom,
                                          new Vector3(100f, 100f, 5f));
            ScreenPlacement child = Placed("child", ScreenHAlign.ObjectX, ScreenVAlign.ObjectY, new Vector3(5f, -5f, 5f));
            child.relativeTo = root.transform;
            root.Start();
            child.Start();
            AreClose(World(105f, 95f, 5f), child.transform.position, "relative");
            root.screenPos = new Vector3(200f, 50f, 5f);
            child.RefreshCamera();
            AreClose(World(205f, 45f, 5f), child.transform.position, "root placed first");

            ScreenPlacement corner = Placed("corner", ScreenHAlign.ScreenRight, ScreenVAlign.ScreenTop, Vector3.zero);
            corner.Start();
            corner.SetScreenPosFromWorld(World(440f, 290f, 10f));
            AreClose(new Vector3(-40f, -30f, 10f), corner.screenPos, "screen position from world");
            AreClose(World(440f, 290f, 10f), corner.transform.position, "placed there");
        }

        [Test]
        public void PlacingAChainAllocatesNothingAndALoopPastItsStartIsRefused()
        {
            ScreenPlacement root = Placed("deep root", ScreenHAlign.ScreenLeft, ScreenVAlign.ScreenBottom,
                                          new Vector3(100f, 100f, 5f));
            ScreenPlacement mid = Placed("deep mid", ScreenHAlign.ObjectX, ScreenVAlign.ObjectY, new Vector3(5f, 5f, 5f));
            ScreenPlacement leaf = Placed("deep leaf", ScreenHAlign.ObjectX, ScreenVAlign.ObjectY, new Vector3(5f, 5f, 5f));
            mid.relativeTo = root.transform;
            leaf.relativeTo = mid.transform;
            root.Start();
            mid.Start();
            leaf.Start();
            leaf.PlaceChain();
            long before = System.GC.GetAllocatedBytesForCurrentThread();
            for (int i = 0; i < 1000; ++i)
                leaf.PlaceChain();
            long allocated = System.GC.GetAllocatedBytesForCurrentThread() - before;
            Assert.Less(allocated, 1000L, "a thousand placements of a chain of three allocate nothing");
            root.screenPos = new Vector3(200f, 50f, 5f);
            leaf.PlaceChain();
            AreClose(World(210f, 60f, 5f), leaf.transform.position, "placed from the root");

            // The leaf leads into a loop of two that does not come back to it.
            ScreenPlacement a = Placed("ring a", ScreenHAlign.ObjectX, ScreenVAlign.ObjectY, new Vector3(1f, 1f, 5f));
            ScreenPlacement b = Placed("ring b", ScreenHAlign.ObjectX, ScreenVAlign.ObjectY, new Vector3(1f, 1f, 5f));
            a.relativeTo = b.transform;
            b.relativeTo = a.transform;
            leaf.relativeTo = a.transform;
            Vector3 kept = leaf.transform.position;
            leaf.PlaceChain();
            AreClose(kept, leaf.transform.position, "not moved");
            Assert.IsTrue(Logged().Exists(line => line.Contains("deep leaf") && line.Contains("back")));
        }

        [Test]
        public void ACameraSetBeforeStartStillPlacesAtStart()
        {
            ScreenPlacement placement = Placed("early", ScreenHAlign.ScreenRight, ScreenVAlign.ScreenTop,
                                               new Vector3(-40f, -30f, 10f), new Vector3(1f, 2f, 3f));
            placement.SetCamera(m_Camera);
            AreClose(new Vector3(1f, 2f, 3f), placement.transform.position, "nothing placed before start");
            placement.Start();
            AreClose(World(440f, 290f, 10f), placement.transform.position, "placed at start");
        }

        [Test]
        public void ALoopOfReferencesStopsPlacingWithAnError()
        {
            ScreenPlacement a = Placed("loop a", ScreenHAlign.ObjectX, ScreenVAlign.ObjectY, new Vector3(1f, 1f, 5f),
                                       new Vector3(7f, 8f, 9f));
            ScreenPlacement b = Placed("loop b", ScreenHAlign.ObjectX, ScreenVAlign.ObjectY, new Vector3(1f, 1f, 5f));
            a.relativeTo = b.transform;
            b.relativeTo = a.transform;
            Assert.IsFalse(a.RelativeChainIsAcyclic());
            a.Start();
            AreClose(new Vector3(7f, 8f, 9f), a.transform.position, "not moved");
            Assert.IsTrue(Logged().Exists(line => line.Contains("loop a") && line.Contains("back")));

            // While editing the check cuts the loop.
            SpriteProbe.SetEditing(true);
            a.CheckEditorChanges();
            Assert.IsNull(a.relativeTo);
        }
    }
}
