#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// The career kill tests' level: once a career is in use it says what that career holds, then on every frame
// changes the career and saves it through the game's save road, saying what the last completed save holds,
// until the process is ended. Races: races recorded. Store: a purchase journalled in the keychain (the one
// before it consumed), a bought car added with its purchase logged and its delivery queued, the garage's
// first car repainted with another livery and plate named after the purchase, then the delivery finished,
// each change saved.
public class CareerSaveLoop : MonoBehaviour
{
    public const int RacesLoop = 0;
    public const int StoreLoop = 1;

    public int Loop = RacesLoop;
    public int SavesPerFrame = 3;
    private bool reported;
    private int transaction;

    void Update()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile career = profiles != null ? profiles.Current : null;
        if (career == null || career.Data == null)
            return;
        if (!reported)
        {
            reported = true;
            if (Loop == StoreLoop)
                ReportStore(career);
            else
                Debug.Log("career in use: races " + career.Data.RacesRun);
            RaceSetup.GetInstance().Event = new RaceEventData { Id = 1, Reward = new RaceEventReward() };
        }
        for (int i = 0; i < SavesPerFrame; ++i)
            if (!(Loop == StoreLoop ? StoreStep(career) : RaceStep(career)))
            {
                enabled = false;
                return;
            }
    }

    private bool RaceStep(PlayerProfile career)
    {
        career.RecordRaceResult(true, 12.5f, 1f);
        if (!Save(career))
            return false;
        Debug.Log("career saved: races " + career.Data.RacesRun);
        return true;
    }

    // A save is complete once the writes queued before it are on the disk, as at the app's pause.
    private static bool Save(PlayerProfile career)
    {
        bool saved = career.Save();
        FileUtils.FinishWrites();
        if (saved)
            return true;
        Debug.LogError("career save loop: the save was not written");
        return false;
    }

    // The highest transaction among the journal's pending records (0 when none).
    private static int LastJournalled()
    {
        int last = 0;
        for (int slot = 0; !PurchaseJournal.IsSlotFree(slot); ++slot)
        {
            PurchaseResult record = PurchaseJournal.ReadRecord(slot);
            int number;
            if (record != null && int.TryParse(record.TransactionId, out number) && number > last)
                last = number;
        }
        return last;
    }

    private void ReportStore(PlayerProfile career)
    {
        transaction = LastJournalled();
        List<Arrival> deliveries = career.Data.PendingArrivals;
        Debug.Log("journal in use: transaction " + transaction);
        Debug.Log("career in use: cars " + career.Data.Garage.Count + " purchases " + career.Data.PurchaseLog.Count +
                  " deliveries " + (deliveries != null ? deliveries.Count : 0) + " customised " +
                  Customised(CustomisedCar(career)));
    }

    private const string PlatePrefix = "KILL ";

    // The garage's first car (null before the first is bought).
    private static CarGarageInstance CustomisedCar(PlayerProfile career)
    {
        return career.Data.Garage.Count > 0 ? career.Data.Garage[0] : null;
    }

    private static void Customise(CarGarageInstance car, int step)
    {
        car.PaintIndex = step % 5;
        car.DecalName = step % 2 == 1 ? "kill_livery_" + step : string.Empty;
        if (car.Plate == null)
            car.Plate = new NumberPlate();
        car.Plate.text = PlatePrefix + step;
    }

    // The step whose paint, livery and plate the car holds (0 before the first); -1 when they are of two steps.
    private static int Customised(CarGarageInstance car)
    {
        if (car == null)
            return 0;
        string plate = car.Plate != null ? car.Plate.text : string.Empty;
        int step;
        if (!plate.StartsWith(PlatePrefix) || !int.TryParse(plate.Substring(PlatePrefix.Length), out step))
            return car.PaintIndex == 0 && string.IsNullOrEmpty(car.DecalName) ? 0 : -1;
        bool whole = car.PaintIndex == step % 5 &&
                     car.DecalName == (step % 2 == 1 ? "kill_livery_" + step : string.Empty);
        return whole ? step : -1;
    }

    private bool StoreStep(PlayerProfile career)
    {
        ++transaction;
        int previous = -1;
        for (int slot = 0; !PurchaseJournal.IsSlotFree(slot); ++slot)
            if (PurchaseJournal.ReadRecord(slot) != null)
                previous = slot;
        PurchaseJournal.Append(new PurchaseResult { TransactionId = transaction.ToString(), ProductId = "gold-pack",
                                                    Result = PurchaseResult.Purchased, Quantity = 1, Receipt = "kill" });
        if (previous >= 0)
            PurchaseJournal.MarkConsumed(previous);
        Debug.Log("journal written: transaction " + transaction);

        string key = "kill-car-" + transaction;
        var car = new CarGarageInstance();
        car.SetUp(key);
        career.Data.Garage.Add(car);
        career.LogPurchase(key, 100, 0);
        if (career.Data.PendingArrivals == null)
            career.Data.PendingArrivals = new List<Arrival>();
        var delivery = new Arrival { CarId = key, Kind = Arrival.CarKind, DelaySeconds = 3600f };
        career.Data.PendingArrivals.Add(delivery);
        Customise(CustomisedCar(career), transaction);
        if (!Save(career))
            return false;
        Debug.Log("career saved: cars " + career.Data.Garage.Count + " deliveries " +
                  career.Data.PendingArrivals.Count + " queued customised " + transaction);
        career.Data.PendingArrivals.Remove(delivery);
        if (!Save(career))
            return false;
        Debug.Log("career saved: cars " + career.Data.Garage.Count + " deliveries " +
                  career.Data.PendingArrivals.Count + " finished customised " + transaction);
        return true;
    }
}
#endif
