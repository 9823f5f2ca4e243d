using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    // A script image filter: the camera's frame through a material that inverts it.
    public class InvertingFilter : MonoBehaviour
    {
        public static Material material;
        public static int runs;

        void OnRenderImage(RenderTexture source, RenderTexture destination)
        {
            ++runs;
            Graphics.Blit(source, destination, material);
        }
    }

    [TestFixture, Property("Label", "render-overlays")]
    public class ScriptImageFilterTests : GraphicsFixture
    {
        private const string kInvertShader =
            "Shader \"Test/Invert\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } }" +
            " SubShader { Pass { ZTest Always Cull Off ZWrite Off Fog { Mode Off }" +
            " SetTexture [_MainTex] { Combine one - texture } } } }";

        // Red, no green, blue at level 16 of the back buffer's 5 bits: exact in every format on the way.
        private static readonly Color kBackground = new Color(1f, 0f, 16f / 31f, 1f);

        private static byte[] BackBufferPixel(int x, int y)
        {
            RenderTexture.active = null;
            return GraphicsProbe.TargetPixels(x, y, 1, 1);
        }

        [Test]
        public void ABehavioursOnRenderImageInvertsTheCamerasFrameThroughGraphicsBlit()
        {
            Probe.ClearLog();
            var go = Keep(new GameObject("Filter Camera"));
            Camera camera = go.AddComponent<Camera>();
            camera.clearFlags = CameraClearFlags.SolidColor;
            camera.backgroundColor = kBackground;
            camera.cullingMask = 0; // nothing of the level: the frame is the background
            int x = (int)camera.pixelWidth / 2, y = (int)camera.pixelHeight / 2;
            InvertingFilter.material = Keep(new Material(kInvertShader));
            InvertingFilter.runs = 0;

            camera.Render();
            byte[] plain = { 255, 0, 132, 255 };
            AssertPixel(plain, BackBufferPixel(x, y), "without a filter");

            // The scene goes into an 8-bit temporary (blue 132), the filter writes 255 - c to the back buffer.
            InvertingFilter filter = go.AddComponent<InvertingFilter>();
            camera.Render();
            Assert.AreEqual(1, InvertingFilter.runs);
            byte[] inverted = { 0, 255, 123, 255 };
            AssertPixel(inverted, BackBufferPixel(x, y), "through the filter");
            AssertPixel(inverted, BackBufferPixel(1, 1), "a corner through the filter");

            // Leaving its manager takes the filter off the camera.
            Object.DestroyImmediate(filter);
            camera.Render();
            Assert.AreEqual(1, InvertingFilter.runs);
            AssertPixel(plain, BackBufferPixel(x, y), "the filter removed");
            CollectionAssert.IsEmpty(LoggedErrors());
        }
    }
}
