using VantleEngine;

// The car showroom widget; until it is built it shows nothing and displays no car.
public class CarShowroomWidget : MonoBehaviour
{
    public static CarShowroomWidget Instance;

    public ShowroomCar DisplayedCar;

    public void ShowSetup(CarUpgradeSetup setup, bool flag)
    {
    }

    public void SetSecondState(bool flag)
    {
    }
}
