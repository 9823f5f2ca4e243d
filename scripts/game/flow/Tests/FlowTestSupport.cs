using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    // Player-loop frames on the engine host's test clock.
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
    }

    // What the graphics start's settings hold.
    internal static class GraphicsProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int QualityAntiAliasing();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GlobalMaximumLOD();
    }
}

namespace GameFlow.Tests
{
    // The log lines a test's code writes, collected while the test runs.
    public sealed class LogLines : IDisposable
    {
        public readonly List<string> Lines = new List<string>();

        public LogLines()
        {
            Application.RegisterLogCallback(Collect);
        }

        private void Collect(string condition, string stackTrace, LogType type)
        {
            Lines.Add(condition);
        }

        public bool Any(string part)
        {
            foreach (string line in Lines)
                if (line.Contains(part))
                    return true;
            return false;
        }

        public int CountOf(string part)
        {
            int count = 0;
            foreach (string line in Lines)
                if (line.Contains(part))
                    count++;
            return count;
        }

        public void Dispose()
        {
            Application.RegisterLogCallback(null);
        }
    }

    // A screen that only answers its id.
    public class FlowTestScreen : MenuPanel
    {
        public ScreenID id;

        public override ScreenID GetID()
        {
            return id;
        }
    }

    // A navigator whose current screen is a plain screen of the given id (none for 0).
    public static class FlowScreens
    {
        public static GameScreenNavigator Navigator(GameObject host)
        {
            return host.AddComponent<GameScreenNavigator>();
        }

        public static void Show(GameScreenNavigator navigator, int id)
        {
            if (navigator.currentScreen != null)
                VantleEngine.Object.DestroyImmediate(navigator.currentScreen.gameObject);
            navigator.currentScreen = null;
            if (id == 0)
                return;
            var screen = new GameObject("Screen " + id).AddComponent<FlowTestScreen>();
            screen.id = (ScreenID)id;
            navigator.currentScreen = screen;
        }
    }
}
