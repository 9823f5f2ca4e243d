// Read and write speed of the game's JSON library on a career-like document of about 200 KB, next to
// Newtonsoft.Json on the same runtime. Run by hand: build/benchmarks/managed-game-career
// [--benchmark_repetitions=N]; each figure is the best of N rounds (default 3) in MB/s of JSON text per
// second of the process's CPU time, so that other work on a shared machine counts as little as it can.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Text;
using JsonTree;
using Newtonsoft.Json;
using Newtonsoft.Json.Linq;

namespace JsonTree.Benchmarks
{
    public class UpgradeState
    {
        public int OwnedLevel;
        public int FittedLevel;
    }

    public class Plate
    {
        public string Text;
        public float[] Colour1;
        public float[] Colour2;
    }

    public class GarageCar
    {
        public string CarKey;
        public int ColourIndex;
        public UpgradeState[] Upgrades;
        public float[] GearRatios;
        public float FinalDrive;
        public float TuningBias;
        public int Spent;
        public int UpgradesBought;
        public List<string> Liveries;
        public Plate Plate;
        public float BestTime;
        public bool Delivered;
    }

    public class ScoreRecord
    {
        public string Board;
        public int Hundredths;
        public string When;
    }

    public class CareerRecord
    {
        public string SaveVersion;
        public int PrimaryCurrency;
        public int SecondaryCurrency;
        public int Experience;
        public int Level;
        public float BestQuarterMile;
        public float BestHalfMile;
        public float TotalDistance;
        public bool MusicOff;
        public bool SoundOff;
        public string CurrentCar;
        public string LastPlayed;
        public List<int> CompletedRaceEventIds;
        public List<int> CompletedPromptIds;
        public List<string> SeenNewsIds;
        public List<GarageCar> Garage;
        public List<ScoreRecord> Scores;
        public int[] TierStates;
    }

    internal static class Program
    {
        private static int Main(string[] args)
        {
            int rounds = 3;
            foreach (string arg in args)
            {
                const string prefix = "--benchmark_repetitions=";
                if (arg.StartsWith(prefix, StringComparison.Ordinal))
                {
                    rounds = Math.Max(1, int.Parse(arg.Substring(prefix.Length)));
                }
            }

            CareerRecord record = BuildCareer(320);
            string typedText = JsonMapper.ToJson(record);
            JsonDict document = ToDocument(record);
            string docText = document.ToString();
            CheckAgreement(docText, typedText);

            Console.WriteLine("document: {0} KB (dictionary form), {1} KB (mapper form); best of {2} rounds",
                docText.Length / 1024, typedText.Length / 1024, rounds);
            Console.WriteLine("{0,-34} {1,12} {2,16} {3,8}", "operation", "JsonTree", "Newtonsoft.Json", "ratio");

            JObject jobject = JObject.Parse(docText);
            Compare("read document (JsonDict / JObject)", docText.Length, rounds,
                () => { var d = new JsonDict(); d.Parse(docText); },
                () => JObject.Parse(docText));
            Compare("write document", docText.Length, rounds,
                () => document.ToString(),
                () => jobject.ToString(Formatting.None));
            Compare("read tokens (JsonReader)", docText.Length, rounds,
                () => { var r = new JsonTree.JsonReader(docText); while (r.Read()) {} },
                () =>
                {
                    var r = new JsonTextReader(new System.IO.StringReader(docText));
                    while (r.Read()) {}
                });
            Compare("read record (mapper)", typedText.Length, rounds,
                () => JsonMapper.ToObject<CareerRecord>(typedText),
                () => JsonConvert.DeserializeObject<CareerRecord>(typedText));
            Compare("write record (mapper)", typedText.Length, rounds,
                () => JsonMapper.ToJson(record),
                () => JsonConvert.SerializeObject(record));
            return 0;
        }

        private static void Compare(string name, int bytes, int rounds, Action ours, Action theirs)
        {
            double a = BestRate(bytes, rounds, ours);
            double b = BestRate(bytes, rounds, theirs);
            Console.WriteLine("{0,-34} {1,7:F1} MB/s {2,11:F1} MB/s {3,7:F2}x", name, a, b, a / b);
        }

        // Best throughput over the rounds; each round runs the action for at least half a second of CPU time.
        private static double BestRate(int bytes, int rounds, Action action)
        {
            for (int i = 0; i < 5; i++)
            {
                action();
            }
            double best = 0;
            for (int round = 0; round < rounds; round++)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
                Process process = Process.GetCurrentProcess();
                TimeSpan start = process.TotalProcessorTime;
                double seconds = 0;
                int iterations = 0;
                while (seconds < 0.5 || iterations < 5)
                {
                    action();
                    iterations++;
                    process.Refresh();
                    seconds = (process.TotalProcessorTime - start).TotalSeconds;
                }
                double rate = (double)bytes * iterations / seconds / (1024 * 1024);
                best = Math.Max(best, rate);
            }
            return best;
        }

        private static CareerRecord BuildCareer(int cars)
        {
            var random = new Random(1234);
            var record = new CareerRecord
            {
                SaveVersion = "1.4.2",
                PrimaryCurrency = 1250000,
                SecondaryCurrency = 345,
                Experience = 98765,
                Level = 27,
                BestQuarterMile = 9.8765f,
                BestHalfMile = 15.4321f,
                TotalDistance = 1234567.5f,
                CurrentCar = "car_tier3_0042",
                LastPlayed = "2013-05-06 07:08:09",
                CompletedRaceEventIds = new List<int>(),
                CompletedPromptIds = new List<int>(),
                SeenNewsIds = new List<string>(),
                Garage = new List<GarageCar>(),
                Scores = new List<ScoreRecord>(),
                TierStates = new[] {2, 2, 1, 0, 0},
            };
            for (int i = 0; i < 600; i++)
            {
                record.CompletedRaceEventIds.Add(100 + i * 3);
            }
            for (int i = 0; i < 80; i++)
            {
                record.CompletedPromptIds.Add(10500 + i);
                record.SeenNewsIds.Add("news_" + (2000 + i));
            }
            for (int c = 0; c < cars; c++)
            {
                var car = new GarageCar
                {
                    CarKey = "car_tier" + (c % 5) + "_" + c.ToString("D4"),
                    ColourIndex = c % 9,
                    Upgrades = new UpgradeState[7],
                    GearRatios = new float[6],
                    FinalDrive = 3.42f + (float)random.NextDouble(),
                    TuningBias = (float)random.NextDouble(),
                    Spent = random.Next(0, 500000),
                    UpgradesBought = random.Next(0, 35),
                    Liveries = new List<string> {"stock", "livery_" + (c % 13)},
                    Plate = new Plate
                    {
                        Text = "VNT " + c,
                        Colour1 = new[] {1f, 0.5f, 0.25f, 1f},
                        Colour2 = new[] {(float)random.NextDouble(), 0f, 0.75f, 1f},
                    },
                    BestTime = 10f + (float)random.NextDouble() * 5,
                    Delivered = c % 3 != 0,
                };
                for (int u = 0; u < 7; u++)
                {
                    car.Upgrades[u] = new UpgradeState {OwnedLevel = random.Next(0, 6), FittedLevel = random.Next(0, 6)};
                }
                for (int g = 0; g < 6; g++)
                {
                    car.GearRatios[g] = 3.5f - g * 0.45f + (float)random.NextDouble() * 0.1f;
                }
                record.Garage.Add(car);
            }
            for (int s = 0; s < 150; s++)
            {
                record.Scores.Add(new ScoreRecord {Board = "board_" + (s % 12), Hundredths = random.Next(900, 2500),
                                                   When = "2013-04-" + (s % 28 + 1).ToString("D2") + " 12:00:00"});
            }
            return record;
        }

        // The same record as the saves write it: member by member through the typed setters.
        private static JsonDict ToDocument(CareerRecord r)
        {
            var d = new JsonDict();
            d.SetValue("SaveVersion", r.SaveVersion);
            d.SetInt("PrimaryCurrency", r.PrimaryCurrency);
            d.SetInt("SecondaryCurrency", r.SecondaryCurrency);
            d.SetInt("Experience", r.Experience);
            d.SetInt("Level", r.Level);
            d.SetFloat("BestQuarterMile", r.BestQuarterMile);
            d.SetFloat("BestHalfMile", r.BestHalfMile);
            d.SetFloat("TotalDistance", r.TotalDistance);
            d.SetBool("MusicOff", r.MusicOff);
            d.SetBool("SoundOff", r.SoundOff);
            d.SetValue("CurrentCar", r.CurrentCar);
            d.SetValue("LastPlayed", r.LastPlayed);
            d.SetIntList("CompletedRaceEventIds", r.CompletedRaceEventIds);
            d.SetIntList("CompletedPromptIds", r.CompletedPromptIds);
            d.SetStringList("SeenNewsIds", r.SeenNewsIds);
            d.SetObjectList("Garage", r.Garage, (car, g) =>
            {
                g.SetValue("CarKey", car.CarKey);
                g.SetInt("ColourIndex", car.ColourIndex);
                g.SetObjectArray("Upgrades", car.Upgrades, (u, ud) =>
                {
                    ud.SetInt("OwnedLevel", u.OwnedLevel);
                    ud.SetInt("FittedLevel", u.FittedLevel);
                });
                g.SetFloatArray("GearRatios", car.GearRatios);
                g.SetFloat("FinalDrive", car.FinalDrive);
                g.SetFloat("TuningBias", car.TuningBias);
                g.SetInt("Spent", car.Spent);
                g.SetInt("UpgradesBought", car.UpgradesBought);
                g.SetStringList("Liveries", car.Liveries);
                g.SetObject("Plate", car.Plate, (p, pd) =>
                {
                    pd.SetValue("Text", p.Text);
                    pd.SetFloatArray("Colour1", p.Colour1);
                    pd.SetFloatArray("Colour2", p.Colour2);
                });
                g.SetFloat("BestTime", car.BestTime);
                g.SetBool("Delivered", car.Delivered);
            });
            d.SetObjectList("Scores", r.Scores, (s, sd) =>
            {
                sd.SetValue("Board", s.Board);
                sd.SetInt("Hundredths", s.Hundredths);
                sd.SetValue("When", s.When);
            });
            d.SetIntArray("TierStates", r.TierStates);
            return d;
        }

        // Both libraries must read the same content before their speed means anything.
        private static void CheckAgreement(string docText, string typedText)
        {
            var d = new JsonDict();
            if (!d.Parse(docText) || d.ToString() != docText)
            {
                throw new InvalidOperationException("the document does not round-trip");
            }
            JObject j = JObject.Parse(docText);
            if (((JArray)j["Garage"]).Count != d.GetList("Garage").Count)
            {
                throw new InvalidOperationException("the two readers disagree");
            }
            var back = JsonConvert.DeserializeObject<CareerRecord>(typedText);
            if (JsonMapper.ToJson(back) != typedText)
            {
                throw new InvalidOperationException("the mapper text does not survive Newtonsoft.Json");
            }
        }
    }
}
