// The keys of the race's five states; the states register and are looked up by these numbers.
public enum RaceStateEnum
{
    Intro = 1,
    LineUp = 2,
    Racing = 3,
    Finish = 4,
    Leave = 5,
}
