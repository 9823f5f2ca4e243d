// The services' name for the one comparison of dotted version texts.
public static class VersionCheck
{
    // Above 0 when a is newer than b, below 0 when older, 0 when equal; an invalid a is older, else an
    // invalid b is.
    public static int CompareVersions(string a, string b)
    {
        return VersionCompare.Compare(a, b);
    }
}
