// The advertising bridges' content units; until they are built the shared device identifier is empty.
public static class ContentUnitInterface
{
    public static string SharedDeviceIdString()
    {
        return "";
    }
}
