using System.Collections.Generic;
using System.Text;
using VantleEngine;

// A computer opponent's driving profile.
public class AIDriverData
{
    public string Name = "default";
    public string Label = "DEFAULT";
    public float RpmBand = 500.0f;
    public float TargetRpm = 5000.0f;
    public float RpmOffset = 300.0f;
    public float Ratio = 0.2f;
    public float SpeedPercent = 80.0f;
    public string DisplayName = string.Empty;

    public override string ToString()
    {
        var sb = new StringBuilder(string.Empty);
        sb.Append("name: ").Append(Name).Append("; ");
        sb.Append("label: ").Append(Label).Append("; ");
        sb.Append("rpm band: ").Append(RpmBand).Append("; ");
        sb.Append("target rpm: ").Append(TargetRpm).Append("; ");
        sb.Append("rpm offset: ").Append(RpmOffset).Append("; ");
        sb.Append("ratio: ").Append(Ratio).Append("; ");
        sb.Append("speed percent: ").Append(SpeedPercent).Append("; ");
        sb.Append("display name: ").Append(DisplayName).Append("; ");
        return sb.ToString();
    }
}

// One entry of a name pool.
public class AIDriverName
{
    public string Text;

    public override string ToString()
    {
        return Text + " (name)";
    }
}

// The loaded driver profiles, with a built-in default until the data is in or for an unknown key.
public class AIDriverDatabase
{
    public const string DefaultDisplayName = "Rival";

    private static AIDriverDatabase instance;

    public List<AIDriverData> Drivers;
    public List<AIDriverName> NamePool;
    private AIDriverData defaultDriver;
    private bool loaded;

    public static AIDriverDatabase GetInstance()
    {
        return instance ?? (instance = new AIDriverDatabase());
    }

    public AIDriverDatabase()
    {
        Drivers = new List<AIDriverData>();
        loaded = false;
        defaultDriver = new AIDriverData();
        GameDataStore.DataLoaded += OnDataLoaded;
    }

    ~AIDriverDatabase()
    {
        GameDataStore.DataLoaded -= OnDataLoaded;
    }

    public AIDriverData Default
    {
        get { return defaultDriver; }
        set { defaultDriver = value; }
    }

    public bool Loaded
    {
        get { return loaded; }
        set { loaded = value; }
    }

    public void OnDataLoaded()
    {
        GameDataRoot data = GameDataStore.GetInstance().Data;
        Drivers = data != null && data.AIDrivers != null ? data.AIDrivers : new List<AIDriverData>();
        loaded = true;
    }

    public void SetNamePool(List<AIDriverName> pool)
    {
        NamePool = pool;
    }

    public AIDriverData FindByName(string key)
    {
        if (!loaded)
            return defaultDriver;
        foreach (AIDriverData driver in Drivers)
        {
            if (driver != null && string.CompareOrdinal(driver.Name, key) == 0)
                return driver;
        }
        return defaultDriver;
    }

    public AIDriverData FindByKey(string key)
    {
        return FindByName(key);
    }

    public List<AIDriverData> GetAll()
    {
        return new List<AIDriverData>(Drivers);
    }

    public string PickDisplayName(AIDriverData driver)
    {
        if (driver != null && !string.IsNullOrEmpty(driver.DisplayName))
            return driver.DisplayName;
        if (NamePool != null && NamePool.Count > 0)
        {
            AIDriverName name = NamePool[Random.Range(0, NamePool.Count)];
            return name != null ? name.Text : DefaultDisplayName;
        }
        return DefaultDisplayName;
    }
}
