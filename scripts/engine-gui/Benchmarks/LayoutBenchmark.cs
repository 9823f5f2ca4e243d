// One layout event and one repaint of 50 GUILayout buttons in the vertical top-level group against the same two events
// of 50 GUI.Button calls with fixed rectangles, in the engine host on the OpenGL ES 2.0 device (the buttons
// draw with the built-in skin). Run by hand: build/benchmarks/managed-engine-gui [--benchmark_repetitions=N];
// each figure is the best of N rounds (default 5), with the managed bytes one pass of each allocates. The
// controls' figures follow (ControlsBenchmark.cs).
using System;
using System.Diagnostics;
using System.Runtime.CompilerServices;
using VantleEngine;
using VantleHost;

namespace VantleHost
{
    internal static class GUIProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern IDList NewIDList();
    }
}

namespace VantleEngine.GUIBenchmarks
{
    public static class LayoutBenchmark
    {
        private const int kButtons = 50;
        private const int kPasses = 200;
        private static IDList s_List;

        private static void LayoutButtons()
        {
            for (int i = 0; i < kButtons; ++i)
                GUILayout.Button("Button", GUI.skin.button, GUILayout.Width(120), GUILayout.Height(8));
        }

        private static void FixedButtons()
        {
            for (int i = 0; i < kButtons; ++i)
                GUI.Button(new Rect(0, i * 9, 120, 8), "Button");
        }

        private static void Pass(EventType type, Action gui, int script)
        {
            Event e = new Event();
            e.type = type;
            GUIUtility.SetBeginGUIArguments(e, 0, script, true, s_List);
            GUIUtility.BeginGUI();
            gui();
            GUIUtility.EndGUI(true, false, s_List);
        }

        // Seconds for the passes of a layout event and a repaint, and the managed bytes of one such pair.
        private static double Time(Action gui, int script, out long bytes)
        {
            var watch = Stopwatch.StartNew();
            for (int p = 0; p < kPasses; ++p)
            {
                Pass(EventType.Layout, gui, script);
                Pass(EventType.Repaint, gui, script);
            }
            watch.Stop();
            long before = GC.GetAllocatedBytesForCurrentThread();
            Pass(EventType.Layout, gui, script);
            Pass(EventType.Repaint, gui, script);
            bytes = GC.GetAllocatedBytesForCurrentThread() - before;
            return watch.Elapsed.TotalSeconds;
        }

        public static int Main(string[] args)
        {
            int rounds = 5;
            foreach (string arg in args)
                if (arg.StartsWith("--benchmark_repetitions="))
                    rounds = int.Parse(arg.Substring("--benchmark_repetitions=".Length));
            s_List = GUIProbe.NewIDList();
            long layoutBytes, fixedBytes;
            Time(LayoutButtons, 1, out layoutBytes);
            Time(FixedButtons, 2, out fixedBytes);
            double layout = double.MaxValue, fixedTime = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                layout = Math.Min(layout, Time(LayoutButtons, 1, out layoutBytes));
                fixedTime = Math.Min(fixedTime, Time(FixedButtons, 2, out fixedBytes));
            }
            Console.WriteLine("50 GUILayout buttons: {0:F1} us per layout and repaint ({1} managed bytes); " +
                                  "50 GUI.Button: {2:F1} us ({3} bytes); ratio {4:F2} (best of {5})",
                              layout / kPasses * 1e6, layoutBytes, fixedTime / kPasses * 1e6, fixedBytes,
                              layout / fixedTime, rounds);
            ControlsBenchmark.Run(rounds);
            return 0;
        }
    }
}
