#if VANTLE_ENGINE_API
using VantleEngine;

// Dresses a car for the showcase (textures, a 30 degree turn, steered wheels, display layer, hidden parts)
// and undoes it.
public class ShowcaseCarSetup : MonoBehaviour
{
    public const string TexturePropertyName = "_DecalTex";
    public const string HiddenChildName = "Shadow";
    // The display layer (the engine's script API names no layers).
    public const int DisplayLayer = 8;

    public CarAppearance car;
    public Quaternion[] savedWheelRotations = new Quaternion[2];
    public GameObject hiddenChild;

    public void Setup(CarAppearance target)
    {
        car = target;
        if (car.displayObjectA != null)
            DestroyImmediate(car.displayObjectA);
        if (car.displayObjectB != null)
            DestroyImmediate(car.displayObjectB);
        car.displayObjectA = car.displayObjectB = null;
        car.owner = this;
        ShowcaseSettings settings = ShowcaseSettings.Instance;
        if (settings != null)
        {
            car.SetTextureB(settings.textureB);
            car.SetTextureA(settings.textureA);
        }
        car.SetShaderLOD(ShowroomSettings.ShaderDetailLevel);
        if (settings != null)
            foreach (Material material in car.materials)
                if (material != null)
                    material.SetTexture(TexturePropertyName, settings.mainTexture);
        transform.Rotate(Vector3.up, 30.0f, Space.World);
        for (int i = 0; i < car.steeringWheels.Count && i < savedWheelRotations.Length; i++)
        {
            Transform wheel = car.steeringWheels[i];
            savedWheelRotations[i] = wheel.localRotation;
            Vector3 angles = wheel.localEulerAngles;
            wheel.localEulerAngles = new Vector3(angles.x, 22.0f, angles.z);
        }
        car.Refresh();
        Transform child = car.transform.Find(HiddenChildName);
        hiddenChild = child != null ? child.gameObject : null;
        if (hiddenChild != null)
            hiddenChild.active = false;
        if (settings != null && settings.colliders.Count > 0)
            foreach (CarAppearancePart part in car.parts)
                part.AddColliders(settings.colliders);
        car.ApplyPartSetting(ShowroomSettings.PartSetting);
        foreach (GameObject item in car.rendererObjects)
            if (item != null)
                item.layer = DisplayLayer;
        car.HidePart();
        car.SetMaterialTexture(ShowroomSettings.TextureHolder);
    }

    public void Restore()
    {
        if (car == null)
            return;
        car.owner = null;
        transform.localRotation = Quaternion.identity;
        for (int i = 0; i < car.steeringWheels.Count && i < savedWheelRotations.Length; i++)
            if (car.steeringWheels[i] != null)
                car.steeringWheels[i].localRotation = savedWheelRotations[i];
        if (hiddenChild != null)
            hiddenChild.active = true;
        foreach (CarAppearancePart part in car.parts)
            part.Restore();
    }
}
#endif
