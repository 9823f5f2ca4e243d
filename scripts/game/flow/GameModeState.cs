using System.Collections;
using VantleEngine;

// Knows which mode is loaded, which is wanted and which came before, and changes modes: the loading overlay
// shows, the intermediate level loads, unreferenced assets are released, the wanted mode's level loads and
// the engine's level-loaded notice ends the change. Each change runs its own routine: one asked while another
// runs goes beside it, and both end on the wanted mode's level.
public class GameModeState : MonoBehaviour
{
    public const int NoModeLoaded = 3;
    public const string IntermediateLevel = "Transit";
    public const string SecondMenuLevel = "Frontend";

    // The levels the loaded mode is told from: the first two are mode 0's.
    public static readonly string[] ModeLevels =
        { GameMode.MenuScene.ToString(), SecondMenuLevel, GameMode.Race.ToString(), GameMode.Paddock.ToString() };

    public int Phase;
    public bool LevelLoaded;
    public GameMode LoadedMode;
    public GameMode CurrentMode;
    public GameMode PreviousMode;

    private int changesRunning;

    private static GameModeState instance;

    public static GameModeState Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public GameMode GetCurrentMode() { return CurrentMode; }
    public void SetCurrentMode(GameMode mode) { CurrentMode = mode; }
    public GameMode GetPreviousMode() { return PreviousMode; }
    public void SetPreviousMode(GameMode mode) { PreviousMode = mode; }
    public void SetLoadedMode(GameMode mode) { LoadedMode = mode; }

    // Whether a change is under way.
    public bool IsChanging
    {
        get { return changesRunning > 0; }
    }

    // The change routines now running.
    public int ChangesRunning
    {
        get { return changesRunning; }
    }

    public void Awake()
    {
        if (!ReferenceEquals(instance, null) && instance != null)
            return;
        instance = this;
        PreviousMode = GameMode.MenuScene;
        DetectModeFromLevel();
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    // The live state's pending mode; without a state the game counts as idle in its menus (mode 0).
    public static int CurrentPendingMode()
    {
        GameModeState mode = instance;
        return mode != null ? mode.GetPendingMode() : (int)GameMode.MenuScene;
    }

    public int GetPendingMode()
    {
        return LevelLoaded ? (int)LoadedMode : NoModeLoaded;
    }

    public bool IsLevelLoaded()
    {
        return LevelLoaded;
    }

    public void SetPending(GameMode mode)
    {
        LevelLoaded = false;
        PreviousMode = CurrentMode;
        CurrentMode = mode;
    }

    public void ChangeMode(GameMode mode)
    {
        PreviousMode = CurrentMode;
        CurrentMode = mode;
        StartChange();
    }

    public void ReloadMode()
    {
        StartChange();
    }

    public void OnLevelWasLoaded(int level)
    {
        LevelLoaded = true;
        Debug.Log("GameModeState: level " + Application.loadedLevelName + " loaded (mode " + GetPendingMode() + ")");
    }

    public void DetectModeFromLevel()
    {
        DetectModeFromLevel(Application.loadedLevelName);
    }

    public void DetectModeFromLevel(string levelName)
    {
        if (levelName == ModeLevels[0] || levelName == ModeLevels[1])
            LoadedMode = GameMode.MenuScene;
        else if (levelName == ModeLevels[2])
            LoadedMode = GameMode.Race;
        else if (levelName == ModeLevels[3])
            LoadedMode = GameMode.Paddock;
    }

    private void StartChange()
    {
        changesRunning++;
        StartCoroutine(ChangeLevel());
    }

    // Each step runs as a routine of its own, waited for through its handle.
    private IEnumerator ShowCover()
    {
        ModalCover cover = ModalCover.Instance;
        if (cover != null)
            cover.Show();
        yield break;
    }

    // Whether a level's asynchronous load still runs: until the engine has made it the loaded level.
    private static bool StillLoading(AsyncOperation load, string level)
    {
        return load != null && !load.isDone && Application.loadedLevelName != level;
    }

    private IEnumerator LoadIntermediateLevel()
    {
        Phase = 1;
        AsyncOperation load = Application.LoadLevelAsync(IntermediateLevel);
        while (StillLoading(load, IntermediateLevel))
            yield return new WaitForEndOfFrame();
    }

    private IEnumerator ReleaseUnusedAssets()
    {
        Phase = 2;
        AsyncOperation release = Resources.UnloadUnusedAssets();
        while (release != null && !release.isDone)
            yield return new WaitForEndOfFrame();
    }

    private IEnumerator LoadModeLevel()
    {
        LoadedMode = CurrentMode;
        Phase = 3;
        string level = CurrentMode.ToString();
        AsyncOperation load = Application.LoadLevelAsync(level);
        while (StillLoading(load, level))
            yield return new WaitForEndOfFrame();
    }

    private IEnumerator ChangeLevel()
    {
        LevelLoaded = false;
        yield return StartCoroutine(ShowCover());
        ModalCover cover = ModalCover.Instance;
        while (cover != null && cover.IsFading())
            yield return new WaitForEndOfFrame();
        yield return StartCoroutine(LoadIntermediateLevel());
        yield return StartCoroutine(ReleaseUnusedAssets());
        yield return StartCoroutine(LoadModeLevel());

        Phase = 4;
        while (!LevelLoaded)
            yield return new WaitForEndOfFrame();
        Phase = 5;

        cover = ModalCover.Instance;
        if (cover != null)
            cover.Hide();
        Phase = 0;
        changesRunning--;
    }
}
