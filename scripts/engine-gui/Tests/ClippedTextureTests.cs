using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    // Textures drawn inside a group stay inside its clip, blended or not.
    [TestFixture, Property("Label", "engine-fidelity-3")]
    public class ClippedTextureTests : GUIFixture
    {
        private static byte[] GUIPixel(byte[] rgba, int width, int height, int x, int y)
        {
            var p = new byte[4];
            Array.Copy(rgba, ((height - 1 - y) * width + x) * 4, p, 0, 4);
            return p;
        }

        [Test]
        public void ATextureDrawnPastAGroupsEdgesIsCutAtThem()
        {
            const int size = 4;
            Texture2D red = new Texture2D(size, size, TextureFormat.ARGB32, false);
            var rgba = new byte[size * size * 4];
            for (int i = 0; i < size * size; ++i)
            {
                rgba[i * 4] = 255;
                rgba[i * 4 + 3] = 255;
            }
            Assert.IsTrue(GraphicsProbe.SetTexturePixels(red, rgba));
            red.Apply(false, false);
            try
            {
                foreach (bool alphaBlend in new[] { true, false })
                {
                    string what = alphaBlend ? "blended" : "not blended";
                    RenderTexture.active = null;
                    Color green = Color.green;
                    GraphicsProbe.ClearTarget(ref green);
                    Pass(EventType.Repaint, () =>
                    {
                        GUI.BeginGroup(new Rect(40, 30, 20, 20));
                        GUI.DrawTexture(new Rect(-30, -20, 80, 70), red, ScaleMode.StretchToFill, alphaBlend);
                        GUI.EndGroup();
                    });
                    int width = Screen.width, height = Screen.height;
                    byte[] frame = GraphicsProbe.TargetPixels(0, 0, width, height);
                    // Inside the group's rectangle the texture, around it the cleared frame.
                    var probes = new[]
                    {
                        new[] {50, 40, 1}, new[] {41, 31, 1}, new[] {58, 48, 1},
                        new[] {20, 40, 0}, new[] {70, 40, 0}, new[] {50, 20, 0}, new[] {50, 60, 0},
                        new[] {38, 40, 0}, new[] {61, 40, 0}
                    };
                    foreach (int[] p in probes)
                    {
                        byte[] pixel = GUIPixel(frame, width, height, p[0], p[1]);
                        string at = what + " at " + p[0] + ", " + p[1];
                        if (p[2] == 1)
                            Assert.IsTrue(pixel[0] > 200 && pixel[1] < 50, at + ": the texture, got " + pixel[0] + " " + pixel[1]);
                        else
                            Assert.IsTrue(pixel[0] < 50 && pixel[1] > 200, at + ": the frame, got " + pixel[0] + " " + pixel[1]);
                    }
                }
            }
            finally
            {
                Probe.DestroyImmediate(red);
            }
        }
    }
}
