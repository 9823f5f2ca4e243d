using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class GraphicsStartTests
    {
        [Test]
        public void TheHostRunsThePlayersEngineOnAnOpenGLES2Device()
        {
            // The shell's device creator made the ES 2.0 device (renderer 8) on an ES 2.0 context.
            Assert.AreEqual(2, GraphicsProbe.ContextAPILevel());
            Assert.AreEqual(8, GraphicsProbe.Renderer());
            // The player's classes and its first level: the level's camera is the engine's.
            VantleEngine.Object[] cameras = VantleEngine.Object.FindObjectsOfType(typeof(Camera));
            Assert.AreEqual(1, cameras.Length);
            Assert.AreEqual("Main Camera", ((Camera)cameras[0]).gameObject.name);
        }

        [Test]
        public void TheScreenIsThePhonesPortraitScreen()
        {
            Assert.AreEqual(320, Screen.width);
            Assert.AreEqual(480, Screen.height);
            Assert.AreEqual(ScreenOrientation.Portrait, Screen.orientation);
        }

        [Test]
        public void QualityAndColourSpaceComeFromTheSettings()
        {
            int saved = GraphicsProbe.QualityAntiAliasing();
            QualitySettings.antiAliasing = 4;
            Assert.AreEqual(4, GraphicsProbe.QualityAntiAliasing());
            QualitySettings.antiAliasing = saved;
            Assert.AreEqual(saved, GraphicsProbe.QualityAntiAliasing());
            // The desktop ES 2.0 context has no sRGB writes: the player renders in gamma space.
            Assert.AreEqual(ColorSpace.Gamma, QualitySettings.activeColorSpace);
        }

        [Test]
        public void TheDrawTextureRecordIsTheEnginesWithEightByteReferences()
        {
            // The runtime's size and field offsets are those of the engine's mirror (72 bytes here).
            Probe.ClearLog();
            Assert.IsTrue(GraphicsProbe.GraphicsRecordLayoutsMatch());
            Assert.AreEqual(0, Probe.LogCount());
        }
    }
}
