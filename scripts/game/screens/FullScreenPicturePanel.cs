// The full-screen picture panel (screen 21); until it is built only the flag its entry step sets.
public static class FullScreenPicturePanel
{
    public static bool Screen21EntryFlag;
}
