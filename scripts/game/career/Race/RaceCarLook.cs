using System.Collections.Generic;
using VantleEngine;

// Dresses a race car with the race's textures and drives its wheels' speed effects every frame.
public class RaceCarLook : MonoBehaviour
{
    public const string TyreTextureName = "_TyreTex";
    public const string WheelTextureName = "_WheelTex";
    public const string BlurName = "_Blur";
    public const string ScrollName = "_Scroll";
    public const string SpeedName = "_Speed";
    public const string RotationName = "_WheelRotation";

    private CarAppearance appearance;
    private RaceCar raceCar;
    private List<Collider> playerPartColliders;
    private float tyreScroll;
    private float wheelAngle;
    private bool isOpponent;
    private float lastBlur = -1f;

    public CarAppearance Appearance { get { return appearance; } }
    public RaceCar RaceCar { get { return raceCar; } }
    public List<Collider> PlayerPartColliders { get { return playerPartColliders; } }
    public float TyreScroll { get { return tyreScroll; } }
    public float WheelAngle { get { return wheelAngle; } }
    public bool IsOpponent { get { return isOpponent; } }
    public float LastBlur { get { return lastBlur; } }

    // The paint the car races in: the first texture the library gives it.
    public Texture PaintTexture
    {
        get
        {
            RaceTextureLibrary library = RaceTextureLibrary.Instance;
            if (library == null)
                return null;
            return isOpponent ? library.OpponentTexture : library.PlayerTexture;
        }
    }

    public void Init(CarAppearance appearance, RaceCar raceCar, bool isPlayer)
    {
        this.appearance = appearance;
        this.raceCar = raceCar;
        isOpponent = !isPlayer;
        if (appearance.displayObjectA != null)
            Object.DestroyImmediate(appearance.displayObjectA);
        if (appearance.displayObjectB != null)
            Object.DestroyImmediate(appearance.displayObjectB);
        appearance.look = this;
        RaceTextureLibrary library = RaceTextureLibrary.Instance;
        if (library != null)
        {
            appearance.SetTextureB(library.BodyTexture);
            appearance.SetTextureA(PaintTexture);
        }
        if (isPlayer)
        {
            appearance.SetMaterialTexture(PlateRenderer.PlayerMaterialTexture);
            PlateRenderer plates = PlateRenderer.Instance;
            if (PlateRenderer.PlayerMaterialTexture == null && plates != null)
                plates.RenderCurrentCarPlate(OnPlayerPlate);
            playerPartColliders = new List<Collider>();
            if (appearance.colliderComponent != null)
            {
                appearance.colliderComponent.enabled = true;
                playerPartColliders.Add(appearance.colliderComponent);
            }
        }
        Collider[] playerColliders = isPlayer ? null : OpponentsView();
        foreach (CarAppearancePart part in appearance.parts)
        {
            part.gameObject.active = true;
            part.enabled = true;
            if (playerColliders != null)
                part.AddColliders(playerColliders);
            if (library != null && library.SceneBoxColliders != null)
                part.AddColliders(library.SceneBoxColliders);
        }
        appearance.SetShaderLOD(ShaderLodLevels.LevelC);
        if (library != null)
        {
            foreach (Material m in appearance.tyreMaterials)
                if (m != null)
                    m.SetTexture(TyreTextureName, library.TyreTexture);
            foreach (Material m in appearance.wheelMaterials)
                if (m != null)
                    m.SetTexture(WheelTextureName, library.WheelTexture);
        }
        appearance.ShowSecondPartSet();
        appearance.Refresh();
        tyreScroll = wheelAngle = 0f;
    }

    // The player's plate, once it is rendered, while this look still dresses the car.
    private void OnPlayerPlate(NumberPlate plate, Texture texture)
    {
        if (this != null && appearance != null && appearance.look == this)
            appearance.SetMaterialTexture(texture);
    }

    // The player's part colliders, seen from the opponent's car.
    private static Collider[] OpponentsView()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.Player : null;
        CarAppearance playerLook = player != null ? player.Appearance : null;
        if (playerLook == null || playerLook.look == null || playerLook.look.playerPartColliders == null)
            return new Collider[0];
        return playerLook.look.playerPartColliders.ToArray();
    }

    public void RefreshPaint()
    {
        appearance.ShowSecondPartSet();
        tyreScroll = wheelAngle = 0f;
        UpdateSpeedEffects();
    }

    public void OnDestroy()
    {
        if (appearance == null)
            return;
        if (appearance.look == this)
            appearance.look = null;
        if (isOpponent)
            PlateRenderer.ReleaseWork();
        appearance.ready = true;
        foreach (CarAppearancePart part in appearance.parts)
            if (part != null)
                part.Restore();
        if (appearance.colliderComponent != null)
            appearance.colliderComponent.enabled = false;
    }

    public void Update()
    {
        UpdateSpeedEffects();
    }

    public void UpdateSpeedEffects()
    {
        if (appearance == null)
            return;
        appearance.effectSwitchA = false;
        CarPhysics car = raceCar != null ? raceCar.Car : null;
        if (!RaceController.RaceActive || car == null)
            return;
        float v = car.Speed;
        float mph = v * 2.236f;
        float scale = Time.timeScale;
        float blur = Mathf.Clamp01(scale * mph / 30f);
        if (blur != lastBlur)
        {
            Renderer wheel = appearance.wheelObjects.Count > 0 && appearance.wheelObjects[0] != null
                                 ? appearance.wheelObjects[0].GetComponent<Renderer>()
                                 : null;
            if (wheel != null && wheel.sharedMaterial != null)
                wheel.sharedMaterial.SetFloat(BlurName, blur);
            lastBlur = blur;
        }
        float dt = Time.deltaTime;
        tyreScroll -= dt * scale * v * 0.21f;
        wheelAngle += dt * scale * v * 4f;
        Matrix4x4 rotation = Matrix4x4.TRS(Vector3.zero, Quaternion.AngleAxis(wheelAngle, new Vector3(1f, 0f, 0f)), Vector3.one);
        float k = Mathf.Clamp01(mph / 30f);
        foreach (Material m in appearance.wheelMaterials)
        {
            if (m == null)
                continue;
            m.SetFloat(ScrollName, tyreScroll);
            m.SetFloat(SpeedName, k);
            m.SetMatrix(RotationName, rotation);
        }
    }
}
