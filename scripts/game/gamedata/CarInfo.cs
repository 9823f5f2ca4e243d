#if VANTLE_ENGINE_API
using VantleEngine;

// One car definition; until the game data is built only its key, tier and picture name exist.
public class CarInfo : ScriptableObject
{
    public string Key;
    public eCarTier Tier;

    public string PictureName
    {
        get { return "car_" + Key; }
        set { }
    }
}
#endif
