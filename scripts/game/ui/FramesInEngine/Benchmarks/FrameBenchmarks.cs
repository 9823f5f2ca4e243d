// Setting a mirror frame's width every frame (its layout re-sizes six pieces and places eleven) against
// setting the sizes of its eleven sprites directly, in the player's start. Run by hand in the engine host:
// build/tests/vantle-engine-host --graphics build/managed-benchmarks/game.ui.FramesInEngine.Benchmarks.exe [--benchmark_repetitions=N];
// each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using VantleEngine;

namespace GameUI.FramesBenchmarks
{
    public static class FrameBenchmarks
    {
        private const int kFrames = 2000;
        private const string SpriteShader =
            "Shader \"Bench/Frame Sprite\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } }" +
            " SubShader { Pass { Lighting Off Blend SrcAlpha OneMinusSrcAlpha" +
            " SetTexture [_MainTex] { Combine texture * primary } } } }";

        private static Texture2D Texture(string name, int w, int h)
        {
            var t = new Texture2D(w, h);
            t.name = name;
            return t;
        }

        private static double TimeWidth(NineSliceMirrorFrame frame)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int f = 0; f < kFrames; ++f)
                frame.Width = 2f + (f & 1) * 0.01f;
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kFrames;
        }

        private static double TimeSizes(SpriteRoot[] sprites)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int f = 0; f < kFrames; ++f)
            {
                float grow = (f & 1) * 0.01f;
                for (int i = 0; i < sprites.Length; ++i)
                    sprites[i].SetSize(0.2f + grow, 0.2f);
            }
            watch.Stop();
            return watch.Elapsed.TotalSeconds / kFrames;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            var material = new Material(SpriteShader);
            var frame = (NineSliceMirrorFrame)new GameObject("Mirror Frame").AddComponent(typeof(NineSliceMirrorFrame));
            frame.topCornerTexture = Texture("tc", 32, 32);
            frame.topEdgeTexture = Texture("t", 8, 32);
            frame.sideEdgeTexture = Texture("s", 32, 8);
            frame.centreTexture = Texture("c", 8, 8);
            frame.bottomCornerTexture = Texture("bc", 32, 32);
            frame.bottomEdgeTexture = Texture("b", 8, 32);
            frame.stripPatternTexture = Texture("pattern", 16, 16);
            frame.stripTexture = Texture("strip", 32, 16);
            frame.badgeTexture = Texture("badge", 32, 32);
            frame.pieceMaterial = material;
            frame.stripMaterial = material;
            frame.width = 2f;
            frame.height = 1f;
            frame.hasStrip = true;
            frame.hasBadge = true;
            frame.stripInset = 0.16f;
            frame.Start();
            SpriteRoot[] pieces = {frame.topLeft, frame.topEdge, frame.topRight, frame.strip, frame.badge,
                                   frame.leftEdge, frame.centre, frame.rightEdge, frame.bottomLeft,
                                   frame.bottomEdge, frame.bottomRight};
            // The direct road works on eleven sprites of its own, so that the frame's keep their layout.
            var sprites = new SpriteRoot[pieces.Length];
            for (int i = 0; i < pieces.Length; ++i)
            {
                sprites[i] = (SpriteRoot)new GameObject("Direct " + i).AddComponent(typeof(AnimatedSprite));
                sprites[i].SetSize(0.2f, 0.2f);
            }

            TimeWidth(frame);
            TimeSizes(sprites);
            double width = double.MaxValue, direct = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                width = Math.Min(width, TimeWidth(frame));
                direct = Math.Min(direct, TimeSizes(sprites));
            }
            Console.WriteLine("mirror frame width set: {0:F2} us a frame, its eleven sprites sized directly: {1:F2} us, " +
                              "ratio {2:F2} (best of {3})", width * 1e6, direct * 1e6, width / direct, rounds);
            return 0;
        }
    }
}
