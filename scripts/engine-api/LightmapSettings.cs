using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public enum LightmapsMode
    {
        Single = 0,
        Dual = 1,
        Directional = 2,
    }

    // One lightmap of the level: its texture and the texture of its indirect part. The engine reads and
    // writes the two fields in this order.
    public sealed class LightmapData
    {
        internal Texture2D m_Lightmap;
        internal Texture2D m_IndirectLightmap;

        public Texture2D lightmap
        {
            set { m_Lightmap = value; }
        }

        public Texture2D indirectLightmap
        {
            set { m_IndirectLightmap = value; }
        }
    }

    // The level's lightmaps.
    public sealed class LightmapSettings
    {
        // A new array of new entries on every read; entries take effect only when assigned back.
        public static extern LightmapData[] lightmaps
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern LightmapsMode lightmapsMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
