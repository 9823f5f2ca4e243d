using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VantleEngine
{
    [Flags]
    public enum HideFlags
    {
        HideInHierarchy = 1,
        HideInInspector = 2,
        DontSave = 4,
        NotEditable = 8,
        HideAndDontSave = 13,
    }

    // The managed side of an engine object: its instance ID and the cached address of the native object.
    // The engine reads both fields at fixed offsets. A destroyed engine object compares equal to null.
    [StructLayout(LayoutKind.Sequential)]
    public class Object
    {
        private int m_InstanceID;
        private IntPtr m_CachedPtr;

        // Whether the wrapper holds its engine object's address (cleared as the object goes).
        internal bool HoldsEngineObject
        {
            get { return m_CachedPtr != IntPtr.Zero; }
        }

        public int GetInstanceID()
        {
            return m_InstanceID;
        }

        public override int GetHashCode()
        {
            return m_InstanceID;
        }

        public override bool Equals(object other)
        {
            return Compare(this, other as Object);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static implicit operator bool(Object exists)
        {
            return IsLive(exists);
        }

        // Not null to the engine: a wrapper holding its address is live, one without one asks the engine.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static bool IsLive(Object x)
        {
            return (object)x != null && (x.m_CachedPtr != IntPtr.Zero || !CompareBaseObjects(x, null));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CompareBaseObjects(Object lhs, Object rhs);

        // The engine's comparison, answered here where the engine's own answer is known: a wrapper holding its
        // native object's address counts as live there (the engine clears the address as the object goes), so
        // two such compare by instance ID and one such is never null. The rest ask the engine.
        private static bool Compare(Object x, Object y)
        {
            bool xHeld = (object)x != null && x.m_CachedPtr != IntPtr.Zero;
            bool yHeld = (object)y != null && y.m_CachedPtr != IntPtr.Zero;
            if (xHeld && yHeld)
                return x.m_InstanceID == y.m_InstanceID;
            if ((xHeld && (object)y == null) || (yHeld && (object)x == null))
                return false;
            if ((object)x == null && (object)y == null)
                return true;
            return CompareBaseObjects(x, y);
        }

        // A test against null, the commonest comparison, reads the address alone.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator ==(Object x, Object y)
        {
            if ((object)y == null)
                return !IsLive(x);
            return Compare(x, y);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator !=(Object x, Object y)
        {
            if ((object)y == null)
                return IsLive(x);
            return !Compare(x, y);
        }

        public extern string name
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern HideFlags hideFlags
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // "name (VantleEngine.Class)", or "null" when the engine object is gone.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public override extern string ToString();

        public static Object Instantiate(Object original)
        {
            if ((object)original == null)
                throw new ArgumentException("The thing you want to instantiate is null.");
            return Internal_CloneSingle(original);
        }

        public static Object Instantiate(Object original, Vector3 position, Quaternion rotation)
        {
            if ((object)original == null)
                throw new ArgumentException("The prefab you want to instantiate is null.");
            return INTERNAL_CALL_Internal_InstantiateSingle(original, ref position, ref rotation);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object Internal_CloneSingle(Object data);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object INTERNAL_CALL_Internal_InstantiateSingle(Object data, ref Vector3 pos, ref Quaternion rot);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DontDestroyOnLoad(Object target);

        // Now, or after the delay in seconds; a gone object is ignored.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Destroy(Object obj, float t);

        public static void Destroy(Object obj) { Destroy(obj, 0f); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyObject(Object obj, float t);

        public static void DestroyObject(Object obj) { DestroyObject(obj, 0f); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(Object obj, bool allowDestroyingAssets);

        public static void DestroyImmediate(Object obj) { DestroyImmediate(obj, false); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfType(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindSceneObjectsOfType(Type type);

        public static Object FindObjectOfType(Type type)
        {
            Object[] objects = FindObjectsOfType(type);
            return objects != null && objects.Length > 0 ? objects[0] : null;
        }

    }
}
