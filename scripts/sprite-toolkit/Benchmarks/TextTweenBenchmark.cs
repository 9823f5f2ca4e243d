// SetText of a 12-character counter against the same quads built by a plain loop and set with one
// Mesh.vertices set, and 1,000 running position tweens stepped by the tween animator's pass against a
// plain loop of the linear curve and localPosition writes; each with the managed bytes it allocates, and
// the share of the engine calls each build or step makes (the four mesh sets and the bounds of a text
// build, the changed-position message of a step).
using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using System.Text;
using VantleEngine;

namespace VantleHost
{
    internal static class SpriteProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TextAsset TextAssetWith(string name, string text);
    }
}

namespace SpriteToolkit.Benchmarks
{
    public static class TextTweenBenchmark
    {
        private const string kDigits = "0123456789";
        private const int kCounters = 1000;
        private const int kSets = 2000;
        private const int kTweens = 1000;
        private const int kPasses = 200;

        private static string FontDefinition()
        {
            var text = new StringBuilder();
            text.Append("info face=\"Bench\" size=16\ncommon lineHeight=20 base=12 scaleW=256 scaleH=256 pages=1\n");
            text.Append("chars count=" + (kDigits.Length + 27) + "\n");
            text.Append("char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n");
            string glyphs = kDigits + "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            for (int i = 0; i < glyphs.Length; ++i)
                text.Append("char id=" + (int)glyphs[i] + " x=" + (i % 16) * 16 + " y=" + (i / 16) * 16 +
                            " width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0\n");
            text.Append("kernings count=0\n");
            return text.ToString();
        }

        // "SCORE 000000" and on: the strings exist before the timing, as a counter's text would.
        private static string[] Counters()
        {
            var counters = new string[kCounters];
            for (int i = 0; i < kCounters; ++i)
                counters[i] = "SCORE " + (i * 7919 % 1000000).ToString("D6");
            return counters;
        }

        private static double TimeSetText(SpriteText text, string[] counters, out long allocated)
        {
            var watch = new Stopwatch();
            long before = GC.GetTotalMemory(false);
            watch.Start();
            for (int i = 0; i < kSets; ++i)
                text.SetText(counters[i % kCounters]);
            watch.Stop();
            allocated = GC.GetTotalMemory(false) - before;
            return watch.Elapsed.TotalSeconds;
        }

        // SetText's two halves, each timed on its own: the string's preparation and the mesh build.
        private static double TimeHalves(SpriteText text, string[] counters, out double build)
        {
            var prepare = new Stopwatch();
            var mesh = new Stopwatch();
            for (int i = 0; i < kSets; ++i)
            {
                prepare.Start();
                text.PrepareText(counters[i % kCounters]);
                prepare.Stop();
                mesh.Start();
                text.UpdateMesh();
                mesh.Stop();
            }
            build = mesh.Elapsed.TotalSeconds / kSets;
            return prepare.Elapsed.TotalSeconds / kSets;
        }

        // The same quads by hand: each glyph's rectangle at the pen, its UVs, one vertices set.
        private static double TimePlainQuads(SpriteFont font, Mesh mesh, string[] counters, Vector3[] vertices,
                                             Vector2[] uvs)
        {
            var watch = new Stopwatch();
            watch.Start();
            for (int i = 0; i < kSets; ++i)
            {
                string s = counters[i % kCounters];
                float pen = 0f;
                for (int c = 0; c < s.Length; ++c)
                {
                    SpriteGlyph g = font.GetGlyph(s[c]);
                    float left = pen + g.xOffset, top = g.yOffset;
                    float right = left + g.uvRect.width * 256f, bottom = top - g.uvRect.height * 256f;
                    vertices[4 * c] = new Vector3(left, top, 0f);
                    vertices[4 * c + 1] = new Vector3(left, bottom, 0f);
                    vertices[4 * c + 2] = new Vector3(right, bottom, 0f);
                    vertices[4 * c + 3] = new Vector3(right, top, 0f);
                    Rect r = g.uvRect;
                    uvs[4 * c] = new Vector2(r.xMin, r.yMax);
                    uvs[4 * c + 1] = new Vector2(r.xMin, r.yMin);
                    uvs[4 * c + 2] = new Vector2(r.xMax, r.yMin);
                    uvs[4 * c + 3] = new Vector2(r.xMax, r.yMax);
                    pen += g.xAdvance;
                }
                mesh.vertices = vertices;
            }
            watch.Stop();
            return watch.Elapsed.TotalSeconds;
        }

        // The mesh calls every build makes, on the text's own mesh with its own arrays; seconds per build.
        private static double TimeMeshWrites(Mesh mesh, out double bounds)
        {
            Vector3[] vertices = mesh.vertices;
            Vector2[] uvs = mesh.uv;
            Color[] colors = mesh.colors;
            int[] triangles = mesh.triangles;
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < kSets; ++i)
            {
                mesh.vertices = vertices;
                mesh.uv = uvs;
                mesh.colors = colors;
                mesh.triangles = triangles;
            }
            double sets = watch.Elapsed.TotalSeconds / kSets;
            watch = Stopwatch.StartNew();
            for (int i = 0; i < kSets; ++i)
                mesh.RecalculateBounds();
            bounds = watch.Elapsed.TotalSeconds / kSets;
            return sets;
        }

        // The changed-position message each step sends, on one tweened object; seconds per message.
        private static double TimeBroadcasts(Transform moved)
        {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < kTweens; ++i)
                moved.BroadcastMessage(YQPositionAnimation.PositionChangedMessage, SendMessageOptions.DontRequireReceiver);
            return watch.Elapsed.TotalSeconds / kTweens;
        }

        private static double TimeTweenPasses(out long allocated)
        {
            var watch = new Stopwatch();
            long before = GC.GetTotalMemory(false);
            watch.Start();
            for (int p = 0; p < kPasses; ++p)
                TweenAnimator.instance.StepRunning(0.001f);
            watch.Stop();
            allocated = GC.GetTotalMemory(false) - before;
            return watch.Elapsed.TotalSeconds;
        }

        private static double TimePlainMoves(Transform[] moved, float[] elapsed)
        {
            var watch = new Stopwatch();
            watch.Start();
            for (int p = 0; p < kPasses; ++p)
                for (int i = 0; i < moved.Length; ++i)
                {
                    float t = elapsed[i] += 0.001f;
                    Vector3 v;
                    v.x = YQAnimation.Linear(t, 0f, 10f, 1000f);
                    v.y = YQAnimation.Linear(t, 1f, 10f, 1000f);
                    v.z = YQAnimation.Linear(t, 2f, 10f, 1000f);
                    moved[i].localPosition = v;
                }
            watch.Stop();
            return watch.Elapsed.TotalSeconds;
        }

        public static void Run(int rounds)
        {
            var shader = "Shader \"Bench/Text\" { Properties { _MainTex (\"Base\", 2D) = \"white\" { } } SubShader {" +
                         " Pass { BindChannels { Bind \"Vertex\", vertex Bind \"texcoord\", texcoord" +
                         " Bind \"Color\", color } SetTexture [_MainTex] { Combine texture * primary } } } }";
            var material = new Material(shader);
            material.mainTexture = new Texture2D(256, 256, TextureFormat.ARGB32, false);
            var go = new GameObject("counter");
            go.AddComponent(typeof(MeshFilter));
            go.AddComponent(typeof(MeshRenderer));
            var text = (SpriteText)go.AddComponent(typeof(SpriteText));
            text.characterHeight = 16f;
            text.SetFont(VantleHost.SpriteProbe.TextAssetWith("bench font", FontDefinition()), material);
            string[] counters = Counters();
            SpriteFont font = text.spriteFont;
            var plainMesh = new Mesh();
            var vertices = new Vector3[48];
            var uvs = new Vector2[48];

            long allocated;
            TimeSetText(text, counters, out allocated);
            TimePlainQuads(font, plainMesh, counters, vertices, uvs);
            double set = double.MaxValue, plain = double.MaxValue;
            long worst = 0;
            for (int r = 0; r < rounds; ++r)
            {
                set = Math.Min(set, TimeSetText(text, counters, out allocated));
                worst = Math.Max(worst, allocated);
                plain = Math.Min(plain, TimePlainQuads(font, plainMesh, counters, vertices, uvs));
            }
            Console.WriteLine("SetText of a 12-character counter: {0:F2} us, plain quads and one Mesh.vertices set: {1:F2} us, " +
                              "ratio {2:F2}, {3} bytes allocated in {4} sets (best of {5})",
                              set / kSets * 1e6, plain / kSets * 1e6, set / plain, worst, kSets, rounds);

            double sets = double.MaxValue, bounds = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                double b;
                sets = Math.Min(sets, TimeMeshWrites(text.GetComponent<MeshFilter>().sharedMesh, out b));
                bounds = Math.Min(bounds, b);
            }
            Console.WriteLine("  of which the text's four mesh array sets: {0:F2} us, its bounds: {1:F2} us", sets * 1e6,
                              bounds * 1e6);
            double prepared = double.MaxValue, built = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                double b;
                prepared = Math.Min(prepared, TimeHalves(text, counters, out b));
                built = Math.Min(built, b);
            }
            Console.WriteLine("  PrepareText: {0:F2} us, UpdateMesh: {1:F2} us, of which managed: {2:F2} us", prepared * 1e6,
                              built * 1e6, (built - sets - bounds) * 1e6);

            EasingFunction linear = YQAnimation.GetEasing(EASING_TYPE.Linear);
            var moved = new Transform[kTweens];
            for (int i = 0; i < kTweens; ++i)
            {
                var tweened = new GameObject("tweened");
                YQPositionAnimation.Do(tweened, ANIM_MODE.FromTo, new Vector3(0f, 1f, 2f), new Vector3(10f, 11f, 12f),
                                       linear, 1000f, 0f, null, null);
                moved[i] = new GameObject("moved").transform;
            }
            var elapsed = new float[kTweens];
            TimeTweenPasses(out allocated);
            TimePlainMoves(moved, elapsed);
            double passes = double.MaxValue, moves = double.MaxValue;
            worst = 0;
            for (int r = 0; r < rounds; ++r)
            {
                passes = Math.Min(passes, TimeTweenPasses(out allocated));
                worst = Math.Max(worst, allocated);
                moves = Math.Min(moves, TimePlainMoves(moved, elapsed));
            }
            Console.WriteLine("Tween pass over {0} position tweens: {1:F1} us, plain curve and localPosition loop: {2:F1} us, " +
                              "ratio {3:F2}, {4} bytes allocated in {5} passes (best of {6})",
                              kTweens, passes / kPasses * 1e6, moves / kPasses * 1e6, passes / moves, worst, kPasses, rounds);
            double message = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
                message = Math.Min(message, TimeBroadcasts(moved[0]));
            Console.WriteLine("  of which the {0} changed-position messages: {1:F1} us", kTweens, message * kTweens * 1e6);
        }
    }
}
