using System;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace VantleEngine
{
    // The assets of a downloaded bundle.
    public sealed class AssetBundle : Object
    {
        public extern Object mainAsset
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool Contains(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object Load(string name, Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object[] LoadAll(Type type);

        public Object[] LoadAll()
        {
            return LoadAll(typeof(Object));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Unload(bool unloadAllLoadedObjects);
    }

    // The download cache.
    public sealed class Caching
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CleanCache();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsVersionCached(string url, int version);
    }

    // The menu path of a component script; nothing in the player reads it.
    public sealed class AddComponentMenu : Attribute
    {
#pragma warning disable 414
        private string m_AddComponentMenu;
#pragma warning restore 414

        public AddComponentMenu(string menuName)
        {
            m_AddComponentMenu = menuName;
        }
    }

    // The class library's console output, written to the engine log.
    internal sealed class VantleLogWriter : TextWriter
    {
        public override Encoding Encoding
        {
            get { return Encoding.UTF8; }
        }

        public static void Init()
        {
            Console.SetOut(new VantleLogWriter());
        }

        public override void Write(char value)
        {
            WriteStringToVantleLog(value.ToString());
        }

        public override void Write(string s)
        {
            WriteStringToVantleLog(s);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void WriteStringToVantleLog(string s);
    }

    internal static class ClassLibraryInitializer
    {
        private static void InstallLogWriter()
        {
            VantleLogWriter.Init();
        }
    }
}
