namespace VantleEngine
{
    public class Component : Object
    {
    }

    public class Behaviour : Component
    {
    }

    public class Transform : Component
    {
    }

    public class MonoBehaviour : Behaviour
    {
    }

    public class ScriptableObject : Object
    {
    }

    public class Camera : Behaviour
    {
    }

    public class Texture : Object
    {
    }

    public class RenderTexture : Texture
    {
    }
}

namespace VantleEngine
{
    public class Collider : Component
    {
    }

    public class TextAsset : Object
    {
    }
}

namespace VantleEngine
{
    public sealed class GameObject : Object
    {
        // Samples the clip at the time (wrapped by the clip's own mode) onto this hierarchy.
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public extern void SampleAnimation(AnimationClip animation, float time);
    }
}
