using System.Collections.Generic;
using VantleEngine;

// The sample cars of a test level as the game's car data.
public static class TestCars
{
    // Adds a car database to the host that holds just the cars, loaded, its default car the one of the default key.
    public static void Install(GameObject host, List<CarInfo> cars)
    {
        CarDatabase database = host.AddComponent<CarDatabase>();
        database.Cars.Clear();
        database.Cars.AddRange(cars);
        database.IsLoaded = true;
        database.DefaultCar = database.GetCarInfo(CarDatabase.DefaultCarKey);
    }
}
