using System.Collections.Generic;
using VantleEngine;

// The car cards' test level (Content/tests/ui/cars): the language's table from the bundles on the device, the
// sample cars as the car data, a garage of three of them with the fourth on its way, then a 4 x 2 page of car
// cards, laid out and selected as a car list does, and a grid of stat cells naming the cars. Prints each card's
// screen rectangle and every selection, then loads the car stat screen. The player loads level 1 additively at
// start, so the project keeps it empty and the stat screen is level 2.
public class CarCardsTestRig : MonoBehaviour
{
    public const string Prefix = "ui-cars ";
    public const string ArrivingCar = "supercar";

    public List<CarInfo> cars = new List<CarInfo>();
    public GameObject cardPrefab;
    public Grid statGrid;
    public int columns = 4;
    public int rows = 2;
    public float pitchX = 1.1f;
    public float pitchY = 1.2f;
    public float cellSize = 0.8f;
    public Vector2 firstCell = new Vector2(-1.65f, 0.85f);
    public int statScreenFrame = -1;
    public int statScreenLevel = 1;

    [System.NonSerialized] public List<SingleCarSelectItem> cards = new List<SingleCarSelectItem>();
    private bool built;
    private int frames;

    public void Awake()
    {
        TestDevice.SignIn(gameObject, "sample-player");
        TestDevice.PutBundlesOnDevice();
        TestCars.Install(gameObject, cars);
        SetUpGarage();
    }

    public void Start()
    {
        LocalisationManager.LoadLanguage();
    }

    private void SetUpGarage()
    {
        PlayerProfileManager profiles = gameObject.AddComponent<PlayerProfileManager>();
        var profile = new PlayerProfile("cars");
        profile.CreateNewData();
        profile.Data.Garage.Clear();
        foreach (CarInfo info in cars)
        {
            if (info.Key == ArrivingCar)
                continue;
            var car = new CarGarageInstance();
            car.SetUp(info.Key);
            profile.Data.Garage.Add(car);
        }
        profiles.Current = profile;
        ArrivalScheduler arrivals = gameObject.AddComponent<ArrivalScheduler>();
        arrivals.Schedule(new Arrival { Kind = Arrival.CarKind, CarId = ArrivingCar, DelaySeconds = 600f });
    }

    public void Update()
    {
        ++frames;
        if (cards.Count == 0 && LocalisationManager.IsLoaded)
            MakeCards();
        else if (!built && cards.Count > 0)
            Build();
        if (statScreenFrame > 0 && frames == statScreenFrame)
        {
            System.Console.WriteLine(Prefix + "stat screen");
            Application.LoadLevel(statScreenLevel);
        }
    }

    // The cards are made a frame before they are filled, so that their frames have started.
    private void MakeCards()
    {
        for (int i = 0; i < columns * rows; ++i)
        {
            var o = (GameObject)Instantiate(cardPrefab);
            o.active = true;
            o.name = "Card " + i;
            o.transform.parent = transform;
            o.transform.localPosition = new Vector3(firstCell.x + pitchX * (i % columns), firstCell.y - pitchY * (i / columns), 0f);
            cards.Add((SingleCarSelectItem)o.GetComponent(typeof(SingleCarSelectItem)));
        }
    }

    private void Build()
    {
        built = true;
        for (int i = 0; i < cards.Count; ++i)
        {
            SingleCarSelectItem card = cards[i];
            card.Reset();
            card.FitInto(cellSize, cellSize);
            if (i < cars.Count)
                card.SetCar(cars[i].Key);
            card.Selected += OnSelected;
        }
        CarDatabase database = CarDatabase.Instance;
        for (int i = 0; statGrid != null && i < cars.Count; ++i)
        {
            GridCell cell = statGrid.GetCell(i % statGrid.columns, i / statGrid.columns);
            if (cell == null)
                continue;
            cell.SetValue(database.GetCarDisplayName(cars[i].Key) + "_" + (int)cars[i].Tier + "_" + cars[i].DefinitionNumber);
            ((GridStatCell)cell).ApplyColour();
        }
        Camera camera = Camera.main;
        foreach (SingleCarSelectItem card in cards)
        {
            Vector3 p = camera.WorldToScreenPoint(card.thumbnail.transform.position);
            System.Console.WriteLine(Prefix + "card " + card.name + " " + (card.IsEmpty() ? "empty" : card.GetCarKey()) + " picture " +
                                     (int)p.x + " " + (int)(Screen.height - p.y) + " " + card.thumbSize.ToString("0.00"));
        }
    }

    // As a car list does: the tapped card is selected, the others not.
    private void OnSelected(SingleCarSelectItem tapped)
    {
        System.Console.WriteLine(Prefix + "selected " + tapped.name + " " + tapped.GetCarKey());
        foreach (SingleCarSelectItem card in cards)
            card.SetSelected(card == tapped ? 1 : 0);
    }
}
