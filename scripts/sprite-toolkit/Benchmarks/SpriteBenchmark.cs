// The sprite batcher's commit of 2,000 recoloured sprites against one Mesh.colors set of the same array,
// and the sprite animator's pass over 1,000 own-mesh animated sprites with the bytes it allocates, in the
// engine host on the OpenGL ES 2.0 device. Run by hand: build/benchmarks/managed-sprite-toolkit
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5). The text and tween figures
// follow (TextTweenBenchmark.cs).
using System;
using System.Diagnostics;
using VantleEngine;

namespace SpriteToolkit.Benchmarks
{
    public static class SpriteBenchmark
    {
        private const int kBatched = 2000;
        private const int kAnimated = 1000;
        private const int kCommits = 200;
        private const int kPasses = 200;
        private const string kSpriteShader =
            "Shader \"Bench/Sprite\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } SubShader {" +
            " ZWrite Off Cull Off Lighting Off Blend SrcAlpha OneMinusSrcAlpha Pass { BindChannels {" +
            " Bind \"Vertex\", vertex Bind \"texcoord\", texcoord Bind \"Color\", color }" +
            " SetTexture [_MainTex] { Combine texture * primary } } } }";

        private static SpriteBatcher MakeBatcher(Material material)
        {
            var go = new GameObject("Batcher");
            var renderer = (SkinnedMeshRenderer)go.AddComponent(typeof(SkinnedMeshRenderer));
            renderer.sharedMaterial = material;
            var batcher = (SpriteBatcher)go.AddComponent(typeof(SpriteBatcher));
            batcher.allocBlockSize = kBatched;
            for (int i = 0; i < kBatched; ++i)
            {
                var sprite = (RegionSprite)new GameObject("sprite").AddComponent(typeof(RegionSprite));
                sprite.Managed = true;
                sprite.batcher = batcher;
                sprite.width = sprite.height = 1f;
                batcher.AddSprite(sprite);
                sprite.Start();
            }
            batcher.LateUpdate();
            return batcher;
        }

        private static void Recolour(SpriteBatcher batcher, int round)
        {
            var c = new Color((round & 1) * 0.5f, 0.25f, 0.75f, 1f);
            for (int i = 0; i < batcher.slots.Length; ++i)
                if (batcher.slots[i].sprite != null)
                    batcher.slots[i].sprite.SetColor(c);
        }

        // Seconds in the commits only; the recolouring before each is outside the timing.
        private static double TimeCommits(SpriteBatcher batcher)
        {
            var watch = new Stopwatch();
            for (int r = 0; r < kCommits; ++r)
            {
                Recolour(batcher, r);
                watch.Start();
                batcher.LateUpdate();
                watch.Stop();
            }
            return watch.Elapsed.TotalSeconds;
        }

        private static double TimeColorSets(SpriteBatcher batcher)
        {
            var watch = new Stopwatch();
            for (int r = 0; r < kCommits; ++r)
            {
                Recolour(batcher, r);
                batcher.colorsChanged = false;
                watch.Start();
                batcher.mesh.colors = batcher.colors;
                watch.Stop();
            }
            return watch.Elapsed.TotalSeconds;
        }

        private static void MakeAnimated(Material material)
        {
            var clip = new GridFrameAnimation();
            clip.lowerLeftPixel = new Vector2(0f, 15f);
            clip.cellSize = new Vector2(16f, 16f);
            clip.framesPerRow = 4;
            clip.rowCount = 1;
            clip.totalFrames = 4;
            clip.loopCycles = -1;
            for (int i = 0; i < kAnimated; ++i)
            {
                var go = new GameObject("animated");
                ((MeshRenderer)go.AddComponent(typeof(MeshRenderer))).sharedMaterial = material;
                var sprite = (AnimatedSprite)go.AddComponent(typeof(AnimatedSprite));
                var cycle = new MultiFrameAnimation();
                cycle.framerate = 10f;
                cycle.AddClip(clip.Clone());
                sprite.AddAnimation(cycle);
                cycle.BuildFrames(sprite);
                sprite.width = sprite.height = 1f;
                sprite.PlayAnim(cycle);
            }
        }

        private static double TimePasses(out long allocated)
        {
            var watch = new Stopwatch();
            long before = GC.GetTotalMemory(false);
            watch.Start();
            for (int p = 0; p < kPasses; ++p)
                SpriteAnimator.Pass(0.1f);
            watch.Stop();
            allocated = GC.GetTotalMemory(false) - before;
            return watch.Elapsed.TotalSeconds;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            var texture = new Texture2D(64, 64, TextureFormat.ARGB32, false);
            var material = new Material(kSpriteShader);
            material.mainTexture = texture;
            SpriteBatcher batcher = MakeBatcher(material);
            TimeCommits(batcher);
            TimeColorSets(batcher);
            double commit = double.MaxValue, colors = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                commit = Math.Min(commit, TimeCommits(batcher));
                colors = Math.Min(colors, TimeColorSets(batcher));
            }
            Console.WriteLine("Batcher commit of {0} recoloured sprites: {1:F1} us, Mesh.colors set: {2:F1} us, ratio {3:F2} (best of {4})",
                              kBatched, commit / kCommits * 1e6, colors / kCommits * 1e6, commit / colors, rounds);

            MakeAnimated(material);
            long allocated;
            TimePasses(out allocated);
            double pass = double.MaxValue;
            long worst = 0;
            for (int r = 0; r < rounds; ++r)
            {
                pass = Math.Min(pass, TimePasses(out allocated));
                worst = Math.Max(worst, allocated);
            }
            Console.WriteLine("Animator pass over {0} own-mesh sprites: {1:F1} us, {2} bytes allocated in {3} passes after warm-up (best of {4})",
                              kAnimated, pass / kPasses * 1e6, worst, kPasses, rounds);

            TextTweenBenchmark.Run(rounds);
            return 0;
        }
    }
}
