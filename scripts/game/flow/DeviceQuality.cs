using VantleEngine;

// Chooses, from the platform, the device generation and the screen, the device-family word, the screen
// class, the engine's shader level of detail and anti-aliasing, the game's shader detail set, the asset
// variant flag and the camera effects' switch; and tells whether the device counts as low-end.
public static class DeviceQuality
{
    public const int PhonePlatform = 8;
    public const int OtherMobilePlatform = 11;
    public const int DesktopPlatform = 1;
    public const int WideScreenWidth = 1136;
    public const int WideScreenHeight = 640;

    public const string DefaultWord = "Device";
    public const string WordB = "Phone";
    public const string WordC = "Player";
    public const string WordD = "Tablet";
    public const string WordE = "Handset";
    public const string WordF = "Computer";

    private const int Unchanged = -1;

    private struct Row
    {
        public string Word;
        public int ScreenClass, Flag, AntiAliasing, Lod;
        public bool High, EffectOff;

        public Row(string word, int screenClass, int flag, int antiAliasing, int lod, bool high, bool effectOff)
        {
            Word = word;
            ScreenClass = screenClass;
            Flag = flag;
            AntiAliasing = antiAliasing;
            Lod = lod;
            High = high;
            EffectOff = effectOff;
        }
    }

    // The phone platform's rows, by generation code 1 to 12.
    private static readonly Row[] Generations =
    {
        new Row(WordB, 1, 0, Unchanged, 400, false, false),
        new Row(WordB, 1, 0, Unchanged, 400, false, false),
        new Row(WordB, 1, 0, Unchanged, 400, false, false),
        new Row(WordC, 1, 0, Unchanged, 400, false, false),
        new Row(WordC, 1, 0, Unchanged, 400, false, false),
        new Row(WordC, 1, 0, 2, 400, false, false),
        new Row(WordD, 0, 0, Unchanged, 400, false, false),
        new Row(WordB, 1, 0, Unchanged, 500, false, true),
        new Row(WordC, 1, 0, Unchanged, 500, false, true),
        new Row(WordD, 0, 1, 4, 600, true, false),
        new Row(WordB, 1, 1, 4, 600, true, false),
        new Row(WordD, 0, 1, 0, 600, true, false),
    };

    private static readonly Row WideOther = new Row(WordB, 2, 1, 4, 600, true, false);

    private static string deviceWord;
    private static int screenClass;

    public static string DeviceWord
    {
        get { return deviceWord; }
        set { deviceWord = value; }
    }

    public static int ScreenClass
    {
        get { return screenClass; }
        set { screenClass = value; }
    }

    public static void ChooseProfile()
    {
        ChooseProfile((int)Application.platform, (int)iPhone.generation, Screen.width, Screen.height);
    }

    public static void ChooseProfile(int platform, int generation, int width, int height)
    {
        deviceWord = DefaultWord;
        screenClass = 1;
        if (platform == PhonePlatform)
        {
            if (generation >= 1 && generation <= Generations.Length)
            {
                Apply(Generations[generation - 1]);
                return;
            }
            if (width == WideScreenWidth)
            {
                Apply(WideOther);
                return;
            }
        }
        else if (platform == OtherMobilePlatform)
        {
            deviceWord = WordE;
            AssetDatabaseClient.VariantFlag = 1;
            Shader.globalMaximumLOD = 600;
            ShaderLodLevels.SetPresetHigh();
            return;
        }
        else if (platform == DesktopPlatform)
        {
            deviceWord = WordF;
        }
        if (width == WideScreenWidth && height == WideScreenHeight)
            screenClass = 2;
        AssetDatabaseClient.VariantFlag = 1;
        Shader.globalMaximumLOD = 600;
        ShaderLodLevels.SetPresetHigh();
    }

    private static void Apply(Row row)
    {
        deviceWord = row.Word;
        screenClass = row.ScreenClass;
        AssetDatabaseClient.VariantFlag = row.Flag;
        if (row.AntiAliasing != Unchanged)
            QualitySettings.antiAliasing = row.AntiAliasing;
        Shader.globalMaximumLOD = row.Lod;
        if (row.High)
            ShaderLodLevels.SetPresetHigh();
        else
            ShaderLodLevels.SetPresetLow();
        if (row.EffectOff)
            CameraEffects.Enabled = false;
    }

    public static bool IsLowEndDevice()
    {
        return IsLowEndDevice((int)Application.platform, (int)iPhone.generation);
    }

    public static bool IsLowEndDevice(int platform, int generation)
    {
        if (platform == PhonePlatform)
            return generation != 0 && (generation == 9 || generation <= 7);
        return platform == OtherMobilePlatform;
    }
}
