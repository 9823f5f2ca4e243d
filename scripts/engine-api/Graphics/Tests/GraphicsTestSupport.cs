using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    // Engine objects a test makes are destroyed after it; the screen is the render target again.
    public class GraphicsFixture
    {
        private readonly List<VantleEngine.Object> m_Made = new List<VantleEngine.Object>();

        protected T Keep<T>(T made) where T : VantleEngine.Object
        {
            m_Made.Add(made);
            return made;
        }

        [TearDown]
        public void DestroyMadeObjects()
        {
            RenderTexture.active = null;
            foreach (VantleEngine.Object made in m_Made)
                if (made)
                    VantleEngine.Object.DestroyImmediate(made);
            m_Made.Clear();
        }

        // A created render texture cleared to the colour.
        protected RenderTexture ClearedTarget(int width, int height, Color color)
        {
            RenderTexture target = Keep(new RenderTexture(width, height, 16, RenderTextureFormat.ARGB32));
            Assert.IsTrue(target.Create());
            RenderTexture.active = target;
            GraphicsProbe.ClearTarget(ref color);
            RenderTexture.active = null;
            return target;
        }

        protected Texture2D TextureOf(int width, int height, Func<int, int, byte[]> pixel)
        {
            Texture2D texture = Keep(new Texture2D(width, height, TextureFormat.ARGB32, false));
            var rgba = new byte[width * height * 4];
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    Array.Copy(pixel(x, y), 0, rgba, (y * width + x) * 4, 4);
            Assert.IsTrue(GraphicsProbe.SetTexturePixels(texture, rgba));
            return texture;
        }

        protected static byte[] PixelAt(byte[] rgba, int width, int x, int y)
        {
            var p = new byte[4];
            Array.Copy(rgba, (y * width + x) * 4, p, 0, 4);
            return p;
        }

        // Each channel within tolerance/255 of the expected one.
        protected static void AssertPixel(byte[] expected, byte[] actual, string what, int tolerance = 2)
        {
            for (int i = 0; i < 4; ++i)
                Assert.LessOrEqual(Math.Abs(expected[i] - actual[i]), tolerance,
                                   string.Format("{0}: channel {1} is {2}, expected {3}", what, i, actual[i], expected[i]));
        }

        // The log entries of mode error, in order.
        protected static List<string> LoggedErrors()
        {
            var errors = new List<string>();
            for (int i = 0; i < Probe.LogCount(); ++i)
                if ((Probe.LogModeAt(i) & 1) != 0)
                    errors.Add(Probe.LogMessageAt(i));
            return errors;
        }
    }
}
