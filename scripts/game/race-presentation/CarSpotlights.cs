using VantleEngine;

// A light for each car that hops from lamp point to lamp point beside the strip as the car passes: brightest
// at a point, darkest half-way between two, aimed at the car and coloured from the path's tables.
public class CarSpotlights : MonoBehaviour
{
    public GameObject PlayerLight;
    public GameObject OpponentLight;
    public Vector3[] PlayerPath;
    public Color[] PlayerColours;
    public float[] Intensities;
    public Vector3[] OpponentPath;
    public Color[] OpponentColours;
    public GameObject PlayerCar;
    public GameObject OpponentCar;
    public float IntensityScale = 0.7f;
    public float MaxIntensity = 1.5f;
    public float MinIntensity = 0.3f;
    public float Saturation = 1f;
    public int PlayerIndex = -1;
    public int OpponentIndex = -1;

    public static CarSpotlights Instance;

    public void Awake()
    {
        Instance = this;
        gameObject.SetActiveRecursively(false);
        PlayerIndex = -1;
        OpponentIndex = -1;
    }

    // Takes the race's cars from the competitor registry and switches the lights on.
    public void Begin()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.Player : null;
        RaceCompetitor opponent = registry != null ? registry.Opponent : null;
        Begin(player != null ? player.CarObject : null, opponent != null ? opponent.CarObject : null);
    }

    public void Begin(GameObject playerCar, GameObject opponentCar)
    {
        PlayerCar = playerCar;
        OpponentCar = opponentCar;
        PlayerIndex = PlayerCar != null ? SpotlightPath.Nearest(PlayerPath, -1, PlayerCar.transform.position) : -1;
        OpponentIndex =
            OpponentCar != null ? SpotlightPath.Nearest(OpponentPath, -1, OpponentCar.transform.position) : -1;
        gameObject.SetActiveRecursively(true);
    }

    public void Update()
    {
        if (PlayerCar != null)
            PlayerIndex = Follow(PlayerCar, PlayerLight, PlayerPath, PlayerColours, PlayerIndex);
        if (OpponentCar != null)
            OpponentIndex = Follow(OpponentCar, OpponentLight, OpponentPath, OpponentColours, OpponentIndex);
    }

    private int Follow(GameObject car, GameObject lightObject, Vector3[] path, Color[] colours, int index)
    {
        if (path == null || path.Length == 0)
            return index;
        Vector3 position = car.transform.position;
        index = SpotlightPath.Nearest(path, index, position);
        float fade;
        int at = SpotlightPath.Place(path, index, position.z, out fade);
        if (lightObject == null)
            return index;
        lightObject.transform.position = path[at];
        Light light = lightObject.light;
        if (light != null)
        {
            if (colours != null && index < colours.Length)
                light.color = SpotlightPath.Saturate(colours[index], Saturation);
            float pointIntensity = Intensities != null && index < Intensities.Length ? Intensities[index] : 0f;
            light.intensity =
                SpotlightPath.Intensity(pointIntensity, fade, IntensityScale, MinIntensity, MaxIntensity);
        }
        lightObject.transform.LookAt(car.transform);
        return index;
    }
}
