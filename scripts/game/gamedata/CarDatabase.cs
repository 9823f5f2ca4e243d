#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// The car database; until the game data is built it holds no cars and has not loaded.
public class CarDatabase : MonoBehaviour
{
    public static CarDatabase Instance;

    public CarInfo DefaultCar;
    public List<CarInfo> Cars = new List<CarInfo>();
    public bool IsLoaded;

    public CarInfo GetCarInfo(string key)
    {
        foreach (CarInfo car in Cars)
            if (car != null && car.Key == key)
                return car;
        return DefaultCar;
    }

    public bool HasCar(string key)
    {
        foreach (CarInfo car in Cars)
            if (car != null && car.Key == key)
                return true;
        return false;
    }
}
#endif
