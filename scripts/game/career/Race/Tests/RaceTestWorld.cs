using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VantleEngine;

namespace VantleHost
{
    internal static class Probe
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
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLoggedExceptions();
    }
}

namespace RaceFlow.Tests
{
    // Scene objects the race tests make and destroy: a race controller, scene cars, the opponent, a car
    // database.
    internal static class RaceTestWorld
    {
        private static readonly List<GameObject> made = new List<GameObject>();

        public static GameObject Make(string name)
        {
            GameObject go = new GameObject(name);
            made.Add(go);
            return go;
        }

        // Player-loop frames in the shipped start without its splash and the start-up it runs: once the
        // start-up is done the splash loads the menu level, which would take the test's objects with it.
        public static void Frames()
        {
            VantleHost.Probe.SetUpFrames();
            ShippedStart.StopTheGame();
        }

        public static RaceController Controller()
        {
            return Make("race").AddComponent<RaceController>();
        }

        // A car on a game object with its parts, built from the default set-up records.
        public static CarPhysics Car(string name)
        {
            GameObject go = Make(name);
            go.AddComponent<Engine>();
            go.AddComponent<GearBox>();
            go.AddComponent<Wheels>();
            CarPhysics car = go.AddComponent<CarPhysics>();
            car.ChassisData = new ChassisData();
            car.EngineData = new EngineData();
            car.EngineData.torqueSource = StarterTorque();
            car.GearBoxData = new GearBoxData();
            car.NitrousData = new NitrousData();
            car.TireData = new TireData();
            car.TorqueScale = 1f;
            car.LaunchRpm = 4000f;
            car.Initialise();
            car.GearBox.SetShiftSpeeds(car.GearBoxData.shiftSpeedsMph);
            car.Reset();
            return car;
        }

        // A torque curve from 900 to 6800 rpm, 150 lb-ft at its peak.
        public static TorqueCurveAsset StarterTorque()
        {
            TorqueCurveAsset torque = ScriptableObject.CreateInstance<TorqueCurveAsset>();
            torque.Curve = new AnimationCurve(new[] {
                new Keyframe(900f, 70f), new Keyframe(2375f, 130f), new Keyframe(3850f, 150f),
                new Keyframe(5325f, 130f), new Keyframe(6800f, 70f)
            });
            return torque;
        }

        // The computer opponent on a car of its own, started.
        public static AIPlayer Opponent()
        {
            CarPhysics car = Car("opponent");
            AIPlayer ai = car.gameObject.AddComponent<AIPlayer>();
            ai.DriverData = new AIDriverData();
            ai.Start();
            return ai;
        }

        public static CarInfo CarInfo(string key, int tier, bool available)
        {
            CarInfo info = ScriptableObject.CreateInstance<CarInfo>();
            info.Key = key;
            info.Tier = (eCarTier)tier;
            info.OpponentAvailable = available;
            return info;
        }

        public static CarDatabase Database(params CarInfo[] cars)
        {
            CarDatabase database = CarDatabase.Instance;
            if (database == null)
                database = Make("cars").AddComponent<CarDatabase>();
            CarDatabase.Instance = database;
            database.Cars = new List<CarInfo>(cars);
            database.DefaultCar = CarInfo("fallback", 0, true);
            return database;
        }

        // A current profile whose garage holds the given cars.
        public static void Garage(params string[] keys)
        {
            PlayerProfileManager manager = PlayerProfileManager.Instance;
            if (manager == null)
                manager = PlayerProfileManager.Instance = Make("profiles").AddComponent<PlayerProfileManager>();
            PlayerProfile profile = new PlayerProfile("tester");
            profile.Data = new PlayerProfileData();
            foreach (string key in keys)
                profile.Data.Garage.Add(new CarGarageInstance { CarKey = key });
            manager.Current = profile;
        }

        // Draws taken from a script, in turn.
        public static void ScriptIntDraws(params int[] draws)
        {
            int next = 0;
            RaceRandom.IntRange = (min, max) => draws[Math.Min(next++, draws.Length - 1)];
            RaceRandom.Seed = seed => { };
        }

        public static void TearDown()
        {
            RaceRandom.UseEngine();
            foreach (GameObject go in made)
                if (go != null)
                    VantleEngine.Object.DestroyImmediate(go);
            made.Clear();
            RaceController.Instance = null;
            CarAudio.PostEventAction = null;
            if (PlayerProfileManager.Instance == null)
                PlayerProfileManager.Instance = null;
            if (CarDatabase.Instance == null)
                CarDatabase.Instance = null;
            if (RaceCompetitorRegistry.Instance != null)
                RaceCompetitorRegistry.Instance.Reset();
        }
    }
}
