// Whether the race being run is the introduction race; until the race pop-ups are built there is none.
public static class IntroRaceCheck
{
    public static bool IsIntroductionRace()
    {
        return false;
    }
}
