// The worst frame of a garage visit (screen 5: pushed, made, set up with its five rows and buttons, ticked
// until settled) against the same for the plain panel (screen 6), both through a navigator on the shipped
// prefabs, in the player's start on the shipped data. Each figure is the worst frame of one visit, the median
// of 20 visits, best of N rounds; the goal is within 2x. Measured on the Debug build the garage's push is dominated
// by the five shared "Picture Row" instantiations of ui/Rows.json (about 3.7 ms each) and its buttons' build.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using VantleEngine;

namespace GameScreens.Benchmarks
{
    public static class GarageVisitBenchmarks
    {
        private const int Visits = 20;
        private const int SettleFrames = 10;
        private const float Frame = 1f / 60f;

        private static double Median(List<double> values)
        {
            values.Sort();
            return values[values.Count / 2];
        }

        // Milliseconds of the worst frame from the push until the screen has settled; back home untimed.
        private static double WorstFrame(GameScreenNavigator navigator, ScreenID id)
        {
            var worst = new List<double>();
            for (int v = 0; v < Visits; ++v)
            {
                double visitWorst = 0;
                Stopwatch watch = Stopwatch.StartNew();
                navigator.PushScreen(id);
                navigator.ApplyPendingTransition();
                VantleHost.Probe.RunFrames(1, Frame);
                watch.Stop();
                visitWorst = watch.Elapsed.TotalMilliseconds;
                var panel = navigator.currentScreen as MenuPanel;
                if (panel == null || panel.GetID() != id)
                    throw new InvalidOperationException("screen " + id + " was not made");
                for (int f = 0; f < SettleFrames && !panel.IsSettled(); ++f)
                {
                    watch = Stopwatch.StartNew();
                    VantleHost.Probe.RunFrames(1, Frame);
                    watch.Stop();
                    visitWorst = Math.Max(visitWorst, watch.Elapsed.TotalMilliseconds);
                }
                worst.Add(visitWorst);
                navigator.PopScreen();
                navigator.ApplyPendingTransition();
                VantleHost.Probe.RunFrames(1, Frame);
            }
            return Median(worst);
        }

        public static void Run(int rounds)
        {
            var o = new GameObject("Benchmark Navigator");
            var navigator = (GameScreenNavigator)o.AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(navigator);
            navigator.screenStack.Clear();
            PopupManager.Dismiss();
            WorstFrame(navigator, ScreenID.Screen05);
            WorstFrame(navigator, ScreenID.Screen06);
            double garage = double.MaxValue, plain = double.MaxValue;
            for (int r = 0; r < rounds; ++r)
            {
                garage = Math.Min(garage, WorstFrame(navigator, ScreenID.Screen05));
                plain = Math.Min(plain, WorstFrame(navigator, ScreenID.Screen06));
            }
            Console.WriteLine("Garage visit, worst frame  {0,10:F3} ms", garage);
            Console.WriteLine("Plain panel, worst frame   {0,10:F3} ms", plain);
            Console.WriteLine("garage / plain             {0,10:F2} (goal within 2)", garage / plain);
            VantleEngine.Object.DestroyImmediate(o);
        }
    }
}
