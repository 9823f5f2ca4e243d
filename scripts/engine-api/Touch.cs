using System.Runtime.InteropServices;

namespace VantleEngine
{
    // The phases of a touch, as the engine's touch table numbers them.
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }

    // One touch as the engine's input code copies it out of its touch table (32 bytes; the order and
    // widths are the table's).
    [StructLayout(LayoutKind.Sequential)]
    public struct Touch
    {
        private int m_FingerId;
        private Vector2 m_Position;
        private Vector2 m_PositionDelta;
        private float m_TimeDelta;
        private int m_TapCount;
        private TouchPhase m_Phase;

        public int fingerId
        {
            get { return m_FingerId; }
        }

        public Vector2 position
        {
            get { return m_Position; }
        }

        public Vector2 deltaPosition
        {
            get { return m_PositionDelta; }
        }

        public TouchPhase phase
        {
            get { return m_Phase; }
        }
    }
}
