using System;
using System.Runtime.CompilerServices;

namespace VantleEngine
{
    // The assets of the application's resource list, by path.
    public sealed class Resources
    {
        public static Object Load(string path)
        {
            return Load(path, typeof(Object));
        }

        // The first asset at the path of the type, or the first such component of a game object there.
        public static Object Load(string path, Type systemTypeInstance)
        {
            if (path == null || systemTypeInstance == null)
                return null;
            Object[] found = LoadAllAtPath(path, typeof(Object));
            if (found == null)
                return null;
            foreach (Object asset in found)
            {
                if (asset == null)
                    continue;
                if (systemTypeInstance.IsInstanceOfType(asset))
                    return asset;
                var gameObject = asset as GameObject;
                if (gameObject != null && typeof(Component).IsAssignableFrom(systemTypeInstance))
                {
                    Component component = gameObject.GetComponent(systemTypeInstance);
                    if (component != null)
                        return component;
                }
            }
            return null;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object[] LoadAllAtPath(string path, Type elementType);

        // Deletes the assets that nothing references any more.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnloadUnusedAssets();
    }
}
