#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// One part of a dressed car; until the car look is built a part only keeps its colliders.
public class CarAppearancePart : MonoBehaviour
{
    public List<Collider> colliders = new List<Collider>();

    public void AddColliders(IList<Collider> added)
    {
        foreach (Collider collider in added)
            if (collider != null)
                colliders.Add(collider);
    }

    public void Refresh()
    {
    }

    public void Restore()
    {
    }
}

// Dresses a car model; until the car look is built it keeps what it is given and changes nothing drawn.
public class CarAppearance : MonoBehaviour
{
    public List<CarAppearancePart> parts = new List<CarAppearancePart>();
    public List<Transform> steeringWheels = new List<Transform>();
    public List<GameObject> rendererObjects = new List<GameObject>();
    public List<Material> materials = new List<Material>();
    public GameObject displayObjectA;
    public GameObject displayObjectB;
    public object owner;
    public Texture textureA;
    public Texture textureB;
    public Texture materialTexture;
    public int shaderLOD;
    public int partSetting;
    public bool optionalPartHidden;

    public void SetTextureA(Texture texture) { textureA = texture; }
    public void SetTextureB(Texture texture) { textureB = texture; }
    public void SetMaterialTexture(Texture texture) { materialTexture = texture; }
    public void SetShaderLOD(int level) { shaderLOD = level; }
    public void HidePart() { optionalPartHidden = true; }
    public void ApplyPartSetting(int setting) { partSetting = setting; }

    public void Refresh()
    {
        foreach (CarAppearancePart part in parts)
            part.Refresh();
    }
}

// The showroom's settings shared by every dressed car; until the showroom is built they are the defaults.
public static class ShowroomSettings
{
    public static int ShaderDetailLevel;
    public static int PartSetting;
    public static Texture TextureHolder;
}
#endif
