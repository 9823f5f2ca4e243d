#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// Polls the tweet sheet's result: sent or not, the callback hears it once and the waiter's object goes.
public class TweetResultWaiter : MonoBehaviour
{
    public Action<bool> callback;

    void Update()
    {
        int resolution = iOS.TweetGetResolution();
        if (resolution == 0)
            return;
        Action<bool> handlers = callback;
        callback = null;
        if (handlers != null)
            handlers(resolution > 0);
        Destroy(gameObject);
    }
}
#endif
