using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VantleEngine
{
    // Marks a script method that other peers may call by name.
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = false)]
    public sealed class RPC : Attribute
    {
    }

    // A peer of the session by its player ID.
    [StructLayout(LayoutKind.Sequential)]
    public struct NetworkPlayer
    {
        internal int index;

        public override string ToString()
        {
            return index.ToString();
        }
    }

    // A network view's identifier as the engine keeps it.
    [StructLayout(LayoutKind.Sequential)]
    public struct NetworkViewID
    {
        internal int a;
        internal int b;
        internal int c;
    }

    // What a remote call's receiver learns of it.
    [StructLayout(LayoutKind.Sequential)]
    public struct NetworkMessageInfo
    {
        internal double m_TimeStamp;
        internal NetworkPlayer m_Sender;
        internal NetworkViewID m_ViewID;

        public double timestamp { get { return m_TimeStamp; } }
        public NetworkPlayer sender { get { return m_Sender; } }
    }

    // The state a network view sends or receives for a script it observes, handed to the script's
    // OnSerializeNetworkView: each call writes the value when sending and fills it when receiving; a float
    // counts as changed once it moved by the maximum difference (0.00001 unless given). Valid only during that
    // call.
    public sealed class BitStream
    {
        internal IntPtr m_Ptr;

        internal BitStream()
        {
        }

        public bool isReading { get { return Internal_IsReading(Packer()); } }
        public bool isWriting { get { return !Internal_IsReading(Packer()); } }

        public void SerializeBool(ref bool value) { Internal_SerializeBool(Packer(), ref value); }
        public void SerializeByte(ref byte value) { Internal_SerializeByte(Packer(), ref value); }
        public void SerializeInt(ref int value) { Internal_SerializeInt(Packer(), ref value); }
        public void SerializeFloat(ref float value) { Internal_SerializeFloat(Packer(), ref value, 0.00001f); }
        public void SerializeFloat(ref float value, float maxDifference)
        {
            Internal_SerializeFloat(Packer(), ref value, maxDifference);
        }
        public void SerializeVector3(ref Vector3 value) { Internal_SerializeVector3(Packer(), ref value, 0.00001f); }
        public void SerializeVector3(ref Vector3 value, float maxDifference)
        {
            Internal_SerializeVector3(Packer(), ref value, maxDifference);
        }
        public void SerializeQuaternion(ref Quaternion value)
        {
            Internal_SerializeQuaternion(Packer(), ref value, 0.00001f);
        }
        public void SerializeQuaternion(ref Quaternion value, float maxDifference)
        {
            Internal_SerializeQuaternion(Packer(), ref value, maxDifference);
        }
        public void SerializeViewID(ref NetworkViewID value) { Internal_SerializeViewID(Packer(), ref value); }

        private IntPtr Packer()
        {
            if (m_Ptr == IntPtr.Zero)
                throw new InvalidOperationException("The BitStream is used outside its OnSerializeNetworkView");
            return m_Ptr;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool Internal_IsReading(IntPtr packer);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SerializeBool(IntPtr packer, ref bool value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SerializeByte(IntPtr packer, ref byte value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SerializeInt(IntPtr packer, ref int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SerializeFloat(IntPtr packer, ref float value, float maxDifference);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SerializeVector3(IntPtr packer, ref Vector3 value, float maxDifference);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SerializeQuaternion(IntPtr packer, ref Quaternion value,
                                                                float maxDifference);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SerializeViewID(IntPtr packer, ref NetworkViewID value);
    }
}
