// The five asset-bundle slots; a slot's name names its game object.
public enum BundleSlot
{
    Slot0 = 0,
    Slot1 = 1,
    Slot2 = 2,
    Slot3 = 3,
    Slot4 = 4,
}
