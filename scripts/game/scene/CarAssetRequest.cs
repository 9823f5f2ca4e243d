using System;
using VantleEngine;

// Loads one car's bundles into two bundle slots: its model into the main slot and, when it has one, its
// extra bundle into the other; reports the car's model object once both have answered.
public class CarAssetRequest
{
    public readonly string CarKey;
    public readonly BundleSlot MainSlot;
    public readonly BundleSlot ExtraSlot;
    public readonly VantleEngine.Object Parent;
    public readonly CarInfo Definition;
    // The car's extra bundle (its showroom props); none when not a valid bundle name.
    public string ExtraBundleName;

    public bool Cancelled;
    public bool MainDone;
    public bool ExtraDone;
    public bool ExtraRequested;
    public bool Ok;

    private Action<string, GameObject, GameObject> m_OnLoaded;
    private Action<string> m_OnFailed;

    public CarAssetRequest(string carKey, BundleSlot mainSlot, BundleSlot extraSlot, VantleEngine.Object parent)
    {
        CarKey = carKey;
        MainSlot = mainSlot;
        ExtraSlot = extraSlot;
        Parent = parent;
        CarDatabase cars = CarDatabase.Instance;
        Definition = cars != null ? cars.GetCarInfo(carKey) : null;
    }

    // A request without a registry or a definition fails at once.
    public void Start(Action<string, GameObject, GameObject> onLoaded, Action<string> onFailed)
    {
        m_OnLoaded = onLoaded;
        m_OnFailed = onFailed;
        Cancelled = MainDone = ExtraDone = ExtraRequested = false;
        Ok = true;
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry == null || Definition == null)
        {
            Debug.LogError("CarAssetRequest: " + (registry == null ? "no bundle registry" : "no car '" + CarKey + "'") +
                           "; the car is not loaded");
            Fail();
            return;
        }
        if (BundleRegistry.IsValidBundleName(ExtraBundleName))
        {
            ExtraRequested = true;
            registry.LoadAsync(ExtraSlot, ExtraBundleName, OnExtraLoaded, Parent, true);
        }
        else
            ExtraDone = true;
        registry.LoadAsync(MainSlot, Definition.ModelBundleName, OnMainLoaded, Parent, true);
    }

    public void Cancel()
    {
        Cancelled = true;
        Fail();
    }

    private void OnExtraLoaded(bool success, string name)
    {
        if (Cancelled)
            return;
        ExtraDone = true;
        Finish();
    }

    private void OnMainLoaded(bool success, string name)
    {
        if (Cancelled)
            return;
        MainDone = true;
        if (!success)
            Ok = false;
        Finish();
    }

    private void Finish()
    {
        if (Cancelled || !MainDone || !ExtraDone)
            return;
        if (!Ok)
        {
            Fail();
            return;
        }
        BundleRegistry registry = BundleRegistry.Instance;
        GameObject main = registry != null ? registry.GetInstance(MainSlot) : null;
        GameObject extra = ExtraRequested && registry != null ? registry.GetInstanceIfLoaded(ExtraSlot) : null;
        if (m_OnLoaded != null)
            m_OnLoaded(CarKey, main, extra);
    }

    private void Fail()
    {
        if (m_OnFailed != null)
            m_OnFailed(CarKey);
    }
}
