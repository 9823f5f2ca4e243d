// The showroom's lighting switcher; until it is built a transition it is asked to begin changes nothing.
public static class LightingSwitcher
{
    public static void BeginTransition()
    {
    }
}
