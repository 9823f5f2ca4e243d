// The save upload and download; until they are built only the upload interval is kept.
public static class SaveSync
{
    public static float UploadInterval = 60f;

    public static void AcknowledgeDownload(string accountId)
    {
    }

    public static void PostValue(string text)
    {
    }
}
