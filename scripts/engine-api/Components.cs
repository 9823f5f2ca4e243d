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
    }
}
