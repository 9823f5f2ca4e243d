using VantleEngine;

// Screen 20: the car chosen in the car list, up close in the showroom, its name as the overlay's car title.
public class CarDetailPanel : MenuPanel
{
    public override ScreenID GetID()
    {
        return ScreenID.Screen20;
    }

    private static UIOverlay Overlay()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        return registry != null ? registry.GetOverlay() : null;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        CarDatabase database = CarDatabase.Instance;
        CarInfo car = database != null ? database.GetCarInfo(CarListScreen.selectedCarKey) : null;
        if (car == null)
        {
            Debug.LogWarning("CarDetailPanel: no car '" + CarListScreen.selectedCarKey + "' to show");
            return;
        }
        if (back)
        {
            CarShowroomWidget showroom = CarShowroomWidget.Instance;
            if (showroom != null)
                showroom.ShowCar(car.Key);
        }
        UIOverlay overlay = Overlay();
        if (overlay == null)
            return;
        overlay.SetCarTitle(car.GetResourceNameA());
        overlay.SetCarTitleVisible(true);
    }

    public override void Release()
    {
        UIOverlay overlay = Overlay();
        if (overlay != null)
            overlay.SetCarTitleVisible(false);
        ShowroomView.detailMode = false;
    }
}
