// GL.Vertex3 against an internal call of the same signature that does nothing, in the engine host on the
// OpenGL ES 2.0 device. Run by hand: build/benchmarks/managed-engine-api-Graphics
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 5).
using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleEngine.GraphicsBenchmarks
{
    public static class GLBenchmark
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EmptyCall3(float x, float y, float z);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void FinishRendering();

        private const int kBatch = 1024;
        private const int kBatches = 2000;

        // Seconds spent in the vertex calls only; each batch of quads is begun and drawn outside the timing,
        // and drawn to the end, so that the rasteriser's threads do not share the next batch's time.
        private static double TimeVertex3()
        {
            var watch = new Stopwatch();
            for (int b = 0; b < kBatches; ++b)
            {
                GL.Begin(7);
                watch.Start();
                for (int i = 0; i < kBatch; ++i)
                    GL.Vertex3(i & 1, (i >> 1) & 1, 0f);
                watch.Stop();
                GL.End();
                FinishRendering();
            }
            return watch.Elapsed.TotalSeconds;
        }

        private static double TimeEmpty()
        {
            var watch = new Stopwatch();
            for (int b = 0; b < kBatches; ++b)
            {
                watch.Start();
                for (int i = 0; i < kBatch; ++i)
                    EmptyCall3(i & 1, (i >> 1) & 1, 0f);
                watch.Stop();
            }
            return watch.Elapsed.TotalSeconds;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));

            var target = new RenderTexture(64, 64, 0, RenderTextureFormat.ARGB32);
            target.Create();
            RenderTexture.active = target;
            TimeVertex3();
            TimeEmpty();
            double vertex = double.MaxValue, empty = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                vertex = Math.Min(vertex, TimeVertex3());
                empty = Math.Min(empty, TimeEmpty());
            }
            RenderTexture.active = null;
            const double calls = (double)kBatch * kBatches;
            Console.WriteLine("GL.Vertex3: {0:F1} ns per call, empty internal call: {1:F1} ns, ratio {2:F2} (best of {3})",
                              vertex / calls * 1e9, empty / calls * 1e9, vertex / empty, rounds);
            return 0;
        }
    }
}
