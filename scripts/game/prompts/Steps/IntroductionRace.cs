using VantleEngine;

// How the guided prompts meet the introduction race: whether it is the race running, whether its in-race
// tutorial has finished, leaving it and starting it from the menus.
public static class IntroductionRace
{
    public static bool IsRunning()
    {
        return IntroRaceCheck.IsIntroductionRace();
    }

    // The in-race tutorial has no current step, or its current step is its finish step and that is done.
    public static bool TutorialFinished()
    {
        RaceTutorialController tutorial = RaceTutorialController.instance;
        RaceTutorialStep current = !ReferenceEquals(tutorial, null) && tutorial != null ? tutorial.GetCurrentStep() : null;
        if (ReferenceEquals(current, null) || current == null)
            return true;
        var finish = tutorial.finishStep as FinishRetryPopupStep;
        return current == tutorial.finishStep && finish != null && finish.done;
    }

    public static void Leave()
    {
        RaceController race = RaceController.Instance;
        if (!ReferenceEquals(race, null) && race != null)
            race.LeaveRace();
    }

    // The race-event database's first introduction event.
    public static RaceEventData FirstEvent()
    {
        RaceEventRegistry registry = RaceEventRegistry.Instance;
        return registry != null && registry.Tiers != null ? registry.Tiers.ExtraEventA : null;
    }

    // Sets up the introduction race with the car and leaves the menus for it.
    public static void Start(string carKey)
    {
        if (SetUp(carKey))
            MenuSceneStart.StartRaceLogged();
    }

    // The race set-up of the first introduction event with the car (a test drive, its competitors
    // registered), and the in-race tutorial back at its first step; false without an introduction event.
    public static bool SetUp(string carKey)
    {
        RaceEventData intro = FirstEvent();
        if (intro == null)
        {
            Debug.LogError("IntroductionRace: the race-event database has no introduction event");
            return false;
        }
        RaceTutorialController.RequestRestart();
        RaceSetup.GetInstance().SetUpDemoRace(intro, carKey);
        return true;
    }
}
