using VantleEngine;

// The textures the race dresses its cars with, and the scene's box colliders.
public class RaceTextureLibrary : MonoBehaviour
{
    private static RaceTextureLibrary instance;

    public Texture TyreTexture;
    public Texture WheelTexture;
    public Texture BodyTexture;
    public Texture OpponentTexture;
    public Texture PlayerTexture;
    private BoxCollider[] sceneBoxColliders;

    public static RaceTextureLibrary Instance { get { return instance; } set { instance = value; } }
    public BoxCollider[] SceneBoxColliders { get { return sceneBoxColliders; } set { sceneBoxColliders = value; } }

    public void Start()
    {
        instance = this;
        Object[] found = Object.FindObjectsOfType(typeof(BoxCollider));
        sceneBoxColliders = new BoxCollider[found.Length];
        for (int i = 0; i < found.Length; i++)
            sceneBoxColliders[i] = found[i] as BoxCollider;
    }

    public void OnDestroy()
    {
        sceneBoxColliders = null;
        if (ReferenceEquals(instance, this))
            instance = null;
    }
}
