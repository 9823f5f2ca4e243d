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

    // The race look that dresses this car, its body and wheels, the tyre and wheel materials it drives,
    // the collider of its body, the ready flag, the first speed-effect switch and the part set shown.
    public RaceCarLook look;
    public GameObject bodyObject;
    public List<GameObject> wheelObjects = new List<GameObject>();
    public List<Material> tyreMaterials = new List<Material>();
    public List<Material> wheelMaterials = new List<Material>();
    public Collider colliderComponent;
    public bool ready;
    public bool effectSwitchA = true;
    public int partSet;

    // The first texture is the paint: the body's material shows it.
    public void SetTextureA(Texture texture)
    {
        textureA = texture;
        Renderer body = bodyObject != null ? bodyObject.GetComponent<Renderer>() : null;
        if (body != null && texture != null)
            body.material.mainTexture = texture;
    }

    public void SetTextureB(Texture texture) { textureB = texture; }
    public void SetMaterialTexture(Texture texture) { materialTexture = texture; }
    public void SetShaderLOD(int level) { shaderLOD = level; }
    public void HidePart() { optionalPartHidden = true; }
    public void ApplyPartSetting(int setting) { partSetting = setting; }

    public void SwitchPartSets() { partSet = 1 - partSet; }
    public void ShowSecondPartSet() { partSet = 1; }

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
