using System.Runtime.CompilerServices;

namespace VantleEngine
{
    public class Behaviour : Component
    {
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }

    public class ScriptableObject : Object
    {
        // The engine makes the script object and binds this wrapper to it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern ScriptableObject();

        // A new script object of the class; null, with a logged message, for a null type or a class that is
        // no ScriptableObject.
        public static ScriptableObject CreateInstance(System.Type type)
        {
            return CreateInstanceFromType(type);
        }

        public static T CreateInstance<T>() where T : ScriptableObject
        {
            return (T)CreateInstance(typeof(T));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern ScriptableObject CreateInstanceFromType(System.Type type);
    }
}

namespace VantleEngine
{
    public class TextAsset : Object
    {
        public extern string text
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public override string ToString()
        {
            return text;
        }
    }
}

namespace VantleEngine
{
    // Engine components the game-object and component accessors return; their members come with their
    // subsystems.
    public class GUIElement : Behaviour
    {
    }

    public sealed class GUIText : GUIElement
    {
    }

    public sealed class GUITexture : GUIElement
    {
    }

    public sealed class NetworkView : Behaviour
    {
    }

    public class ParticleEmitter : Component
    {
    }

    // The renderer of a mesh filter's mesh.
    public class MeshRenderer : Renderer
    {
    }
}
