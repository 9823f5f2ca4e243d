using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class DrawingTests : GraphicsFixture
    {
        [Test]
        public void BeginTakesTheFourScriptModesAndRaisesForOthers()
        {
            foreach (int mode in new[] { 4, 5, 7, 1 })
            {
                GL.Begin(mode);
                GL.End();
            }
            foreach (int mode in new[] { 2, 0, 3, 6, 8, -1 })
            {
                var e = Assert.Throws<VantleException>(() => GL.Begin(mode), "mode " + mode);
                Assert.AreEqual("Invalid mode for GL.Begin", e.Message);
            }
        }

        [Test]
        public void BlitWithoutAMaterialIsLoggedAndDrawsNothing()
        {
            RenderTexture target = ClearedTarget(8, 8, Color.green);
            Texture2D source = TextureOf(8, 8, (x, y) => new byte[] { 255, 0, 0, 255 });
            source.Apply(false, false);
            Probe.ClearLog();
            Graphics.Blit(source, target, null);
            Assert.AreEqual(1, Probe.LogCount());
            Assert.AreEqual("Graphics.Blit: material is null", Probe.LogMessageAt(0));
            Assert.AreEqual("Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics", Probe.LogFileAt(0));
            Assert.AreEqual(1, Probe.LogModeAt(0) & 1);
            RenderTexture.active = target;
            AssertPixel(new byte[] { 0, 255, 0, 255 }, GraphicsProbe.TargetPixels(4, 4, 1, 1), "target centre");
        }
    }
}
