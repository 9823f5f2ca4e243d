namespace VantleEngine
{
    // The built-in terrain script. This engine draws no terrain; a terrain keeps the index of its lightmap,
    // which an additive level load shifts past the open level's lightmaps as it does for renderers.
    public sealed class Terrain : MonoBehaviour
    {
        // 255: no lightmap; 254: lit without one.
        public int lightmapIndex = 255;

        private void ShiftLightmapIndex(int offset)
        {
            if (lightmapIndex < 254)
                lightmapIndex += offset;
        }
    }
}
