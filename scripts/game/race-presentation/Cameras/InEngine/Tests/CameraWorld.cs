using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static partial class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }
}

namespace RaceCameras.Tests
{
    // A fixture on the camera bundle with its demo level cleared: objects it makes are destroyed after each
    // test, and the managers' and the race's statics are reset.
    public class CameraFixture
    {
        protected const float kFrame = 1f / 30f;
        private static readonly string[] kDemo = { "Cameras", "Camera Demo", "Follow Shot", "Fixed Shot", "Demo Spline" };
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void ClearWorld()
        {
            VantleHost.Probe.SetUpFrames();
            foreach (string name in kDemo)
            {
                GameObject demo = GameObject.Find(name);
                if (demo != null)
                    Object.DestroyImmediate(demo);
            }
            ResetStatics();
            VantleHost.Probe.RunFrames(1, kFrame);
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject go in m_Made)
                if (go != null)
                    Object.DestroyImmediate(go);
            m_Made.Clear();
            ResetStatics();
            Time.timeScale = 1f;
        }

        private static void ResetStatics()
        {
            SequenceManager.Instance = null;
            RaceController.Instance = null;
            ClearCompetitors();
            TimeScaleGuard.SlowMotion = false;
            RaceSetup.GetInstance().RaceDistance = RaceSetup.QuarterMile;
        }

        // The registry lives on between races; a cleared one has no competitors.
        protected static void ClearCompetitors()
        {
            if (RaceCompetitorRegistry.Instance != null)
                RaceCompetitorRegistry.Instance.Reset();
        }

        protected GameObject Make(string name)
        {
            GameObject go = new GameObject(name);
            m_Made.Add(go);
            return go;
        }

        protected GameObject Make(string name, Vector3 position)
        {
            GameObject go = Make(name);
            go.transform.position = position;
            return go;
        }

        protected static void Frames(int count)
        {
            VantleHost.Probe.RunFrames(count, kFrame);
        }

        protected static bool Logged(string text)
        {
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i).Contains(text))
                    return true;
            return false;
        }

        // A spline of child control points at these positions.
        protected Spline MakeSpline(bool closed, params Vector3[] positions)
        {
            GameObject root = Make("Spline");
            Spline spline = root.AddComponent<Spline>();
            spline.Closed = closed;
            for (int i = 0; i < positions.Length; i++)
            {
                GameObject point = Make("Point " + i, positions[i]);
                point.transform.parent = root.transform;
                spline.Points.Add(point.AddComponent<SplinePoint>());
            }
            return spline;
        }

        protected Spline MakeStraightSpline(params float[] xs)
        {
            Vector3[] positions = new Vector3[xs.Length];
            for (int i = 0; i < xs.Length; i++)
                positions[i] = new Vector3(xs[i], 0f, 0f);
            return MakeSpline(false, positions);
        }

        // A shot object carrying these elements, in list order.
        protected Shot MakeShot(string name, params System.Type[] elements)
        {
            GameObject go = Make(name);
            go.tag = Shot.ShotTag;
            Shot shot = go.AddComponent<Shot>();
            foreach (System.Type type in elements)
                shot.Elements.Add((ShotElement)go.AddComponent(type));
            return shot;
        }

        protected ShotSequence MakeSequence(string name, params Shot[] shots)
        {
            GameObject go = Make(name);
            go.tag = SequenceManager.SequenceTag;
            ShotSequence sequence = go.AddComponent<ShotSequence>();
            sequence.Shots.AddRange(shots);
            return sequence;
        }

        protected SequenceManager MakeManager()
        {
            return Make("Manager").AddComponent<SequenceManager>();
        }

        protected static void AreNear(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z");
        }

        protected static float AngleBetween(Quaternion a, Quaternion b)
        {
            float dot = Mathf.Abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
            return 2f * Mathf.Acos(Mathf.Min(1f, dot)) * 57.29578f;
        }
    }

    // A race with a controller and competitors whose cars are plain objects with a car simulation.
    public class RaceFixture : CameraFixture
    {
        protected RaceCompetitor Player, Opponent;

        protected void StartRace(Vector3 player, bool withOpponent, Vector3 opponent)
        {
            Make("Race").AddComponent<RaceController>();
            RaceCompetitorRegistry.CreateInstance();
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            registry.AddCompetitor(CompetitorKind.Player);
            Player = registry.Player;
            Attach(Player, Make("Player Car", player));
            if (withOpponent)
            {
                registry.AddCompetitor(CompetitorKind.Computer);
                Opponent = registry.Opponent;
                Attach(Opponent, Make("Opponent Car", opponent));
            }
        }

        private static void Attach(RaceCompetitor competitor, GameObject car)
        {
            competitor.CarObject = car;
            competitor.Transform = car.transform;
            competitor.Car = car.AddComponent<CarPhysics>();
            competitor.Car.enabled = false;
        }
    }
}
