// The car select screen (screen 13); until it is built only the car it opens on and showing a car,
// which remembers the key as the car to open on.
public class CarSelectScreen : MenuScreen
{
    public override ScreenID GetID()
    {
        return (ScreenID)13;
    }

    public static string selectCarKey = "";

    public void ShowCar(string carKey)
    {
        selectCarKey = carKey ?? "";
    }
}
