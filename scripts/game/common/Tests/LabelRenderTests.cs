using System;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;
using EngineObject = VantleEngine.Object;

namespace VantleHost
{
    internal static class GraphicsProbe
    {
        // RGBA, bottom row first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] TargetPixels(int x, int y, int width, int height);
    }
}

namespace GameCommon.Tests
{
    // The start-up level's label drawn by the engine host with the German and the English start text, on a
    // target of the player's screen size. Prints each text's lit rectangle ("-> render ..."), which the
    // player test compares with its captures.
    [TestFixture, Property("Label", "game-common")]
    public class LabelRenderTests
    {
        public static readonly string[] Texts = { "Bereit zum Rennen", "Ready to race" };
        private const int Width = 480, Height = 320;

        [Test]
        public void TheLabelsTextsAreDrawnInItsPlace()
        {
            GameObject original = GameObject.Find("Start Label");
            Camera camera = Camera.main;
            var target = new RenderTexture(Width, Height, 16, RenderTextureFormat.ARGB32);
            Assert.IsTrue(target.Create());
            camera.targetTexture = target;
            var widths = new int[Texts.Length];
            try
            {
                for (int i = 0; i < Texts.Length; ++i)
                {
                    // A copy of the label with the text in place of its key, drawn as it starts.
                    var copy = (GameObject)EngineObject.Instantiate(original);
                    EngineObject.DestroyImmediate(copy.GetComponent(typeof(LocalisedSpriteText)));
                    ((SpriteText)copy.GetComponent(typeof(SpriteText))).text = Texts[i];
                    original.active = false;
                    VantleHost.Probe.RunFrames(1, 0.02f);
                    camera.Render();
                    RenderTexture.active = target;
                    byte[] pixels = VantleHost.GraphicsProbe.TargetPixels(0, 0, Width, Height);
                    RenderTexture.active = null;
                    int left = Width, top = Height, right = -1, bottom = -1;
                    for (int y = 0; y < Height; ++y)
                        for (int x = 0; x < Width; ++x)
                        {
                            int at = ((Height - 1 - y) * Width + x) * 4;
                            if (pixels[at] > 128 && pixels[at + 1] > 128 && pixels[at + 2] > 128)
                            {
                                left = Math.Min(left, x);
                                right = Math.Max(right, x);
                                top = Math.Min(top, y);
                                bottom = Math.Max(bottom, y);
                            }
                        }
                    EngineObject.DestroyImmediate(copy);
                    Assert.Greater(right, left, Texts[i]);
                    widths[i] = right - left;
                    Console.WriteLine("-> render \"" + Texts[i] + "\" " + left + " " + top + " " + right + " " + bottom);
                }
            }
            finally
            {
                camera.targetTexture = null;
                original.active = true;
            }
            Assert.Greater(widths[0], widths[1], "the German text is the longer one");
        }
    }
}
