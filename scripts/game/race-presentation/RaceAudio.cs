// The race and menu sounds; until they are built a posted sound plays nothing.
public static class RaceAudio
{
    public static void PlayLoop(int sound)
    {
    }
}
