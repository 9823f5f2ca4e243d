#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// The scene's showcase settings: the textures a showcase car wears and the colliders of the tagged
// showcase objects, gathered once.
public class ShowcaseSettings : MonoBehaviour
{
    public const string ShowcaseTag = "Showcase";

    public static ShowcaseSettings Instance;

    public Texture mainTexture;
    public Texture textureA;
    public Texture textureB;
    public List<Collider> colliders = new List<Collider>();
    private bool collected;

    void Awake()
    {
        if (Instance == null)
            Instance = this;
    }

    void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void CollectColliders()
    {
        if (collected)
            return;
        collected = true;
        GameObject[] tagged = GameObject.FindGameObjectsWithTag(ShowcaseTag);
        if (tagged == null)
            return;
        foreach (GameObject item in tagged)
        {
            Collider collider = item.GetComponent<Collider>();
            if (collider != null)
                colliders.Add(collider);
        }
    }
}
#endif
