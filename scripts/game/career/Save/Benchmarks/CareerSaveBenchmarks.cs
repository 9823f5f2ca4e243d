using System;
using System.Collections.Generic;
using JsonTree;

namespace GameCareerSave.Benchmarks
{
    // A 60-car career saved through the store (document text, digest, compression, the write road on the
    // benchmark's sandbox) next to the document's JsonDict text alone, and loaded (read, digest, parse,
    // record) next to the JsonDict read of the same text; each must stay within 3 times of its reference.
    internal static class CareerSaveBenchmarks
    {
        private const double Limit = 3.0;
        private const int Cars = 60;

        public static PlayerProfileData SixtyCarCareer()
        {
            var data = new PlayerProfileData();
            data.SetDefaults();
            data.ProfileId = "bench";
            data.SaveVersion = "1.3.0";
            for (int i = 0; i < Cars; ++i)
            {
                var car = new CarGarageInstance();
                car.SetUp("car" + i);
                car.GearRatios = new[] { 3.8f, 2.2f, 1.5f, 1.2f, 1.0f, 0.84f };
                car.FinalDrive = 3.5f + i * 0.01f;
                car.BestTimeA = 10f + i * 0.125f;
                car.CounterA = i;
                for (int t = 0; t < car.Upgrades.Length; ++t)
                    car.Upgrades[t].OwnedLevel = car.Upgrades[t].FittedLevel = (i + t) % 5;
                car.Tags.Add("tag" + i);
                data.Garage.Add(car);
            }
            for (int i = 0; i < 200; ++i)
                data.CompletedEventIds.Add(i * 3);
            for (int i = 0; i < 10; ++i)
                data.PendingArrivals.Add(new Arrival { CarId = "car" + i, Kind = Arrival.CarKind, ArrivalTime = new DateTime(2025, 1, 1).AddHours(i) });
            return data;
        }

        // False when a figure is beyond its limit.
        public static bool Run(int rounds, Func<int, Action, double> best)
        {
            PlayerProfileData data = SixtyCarCareer();
            string text = PlayerProfileSerializer.ToText(data);
            ProfileSaveStore.Compressed = true;
            // The whole write road: the save's write is done on the writer thread, waited for here.
            double save = best(rounds, () =>
            {
                ProfileSaveStore.Save("bench", PlayerProfileSerializer.ToText(data));
                FileUtils.FinishWrites();
            });
            double textOnly = best(rounds, () =>
            {
                var document = new JsonDict();
                PlayerProfileSerializer.WriteDocument(data, document);
                document.ToString();
            });
            string loadedText = null;
            double load = best(rounds, () =>
            {
                ProfileSaveStore.Load("bench", out loadedText);
                PlayerProfileSerializer.FromText(loadedText);
            });
            double read = best(rounds, () => new JsonDict().Parse(text));
            Console.WriteLine("{0,-52} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "Career save, 60 cars (" + text.Length / 1024 + " KB) / text",
                              save * 1e6, textOnly * 1e6, save / textOnly);
            Console.WriteLine("{0,-52} {1,10:F1} us {2,10:F1} us {3,7:F2}x", "Career load, 60 cars / JsonDict read", load * 1e6, read * 1e6,
                              load / read);
            bool within = save / textOnly <= Limit && load / read <= Limit;
            if (!within)
                Console.WriteLine("a career save or load takes more than {0:F0} times its reference", Limit);
            return within;
        }
    }
}
