#if VANTLE_ENGINE_API
using VantleEngine;

// One lightmap of a switcher's set: its index in the set and its near and far textures.
public struct LightmapSwitcherData
{
    public int Index;
    public Texture2D Near;
    public Texture2D Far;

    public LightmapSwitcherData(int index, Texture2D near, Texture2D far)
    {
        Index = index;
        Near = near;
        Far = far;
    }
}
#endif
