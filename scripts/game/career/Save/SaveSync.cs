#if VANTLE_ENGINE_API
using System.Collections.Generic;
#endif

// The save upload and download; until they are built only the upload interval and the value post are kept.
public static class SaveSync
{
#if VANTLE_ENGINE_API
    internal const string PostValuePath = "report";
    internal const string PostValueField = "value";
#endif

    public static float UploadInterval = 60f;

    public static void AcknowledgeDownload(string accountId)
    {
    }

    // Posts a short text to the account service; nothing without a request queue.
    public static void PostValue(string text)
    {
#if VANTLE_ENGINE_API
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (queue == null)
            return;
        var fields = new Dictionary<string, string> { { PostValueField, text } };
        queue.EnqueueRaw(PostValuePath, PostValuePath, fields, null, null, "");
#endif
    }
}
