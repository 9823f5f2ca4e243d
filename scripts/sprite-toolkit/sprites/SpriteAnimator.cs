using System.Collections;
using VantleEngine;

// Steps every animating sprite once per frame by the real time since its previous pass, leaving out
// time the application spent paused. One component on an object that survives level loads; the list is
// threaded through the sprites' own links.
public class SpriteAnimator : MonoBehaviour
{
    private const string kObjectName = "SpriteAnimator";

    private static SpriteAnimator instance;
    private static ISpriteAnimatable head;
    private static ISpriteAnimatable cursor;
    private static float lastTime;
    private static float now;
    private static float pauseStart;
    private static bool running;
    private static bool pumpIdle = true;

    public static SpriteAnimator Instance
    {
        get
        {
            if (instance == null)
            {
                GameObject go = new GameObject(kObjectName);
                instance = (SpriteAnimator)go.AddComponent(typeof(SpriteAnimator));
            }
            return instance;
        }
    }

    public static bool IsRunning { get { return running; } }

    // At the head of the list; the pump starts when the list was empty or no pump runs (its object went).
    public static void Add(ISpriteAnimatable item)
    {
        bool wasEmpty = head == null;
        Link(item);
        if (wasEmpty || !running)
            Instance.StartPump();
    }

    internal static void Link(ISpriteAnimatable item)
    {
        if (head != null)
        {
            item.next = head;
            head.prev = item;
        }
        head = item;
    }

    public static void Remove(ISpriteAnimatable item)
    {
        if (item == head)
            head = item.next;
        else if (item.next != null)
        {
            item.prev.next = item.next;
            item.next.prev = item.prev;
        }
        else if (item.prev != null)
            item.prev.next = null;
        item.next = null;
        item.prev = null;
    }

    // One pass: each item is stepped once; its successor is read first so that it may leave the list.
    internal static void Pass(float elapsed)
    {
        cursor = head;
        while (cursor != null)
        {
            ISpriteAnimatable following = cursor.next;
            cursor.StepAnim(elapsed);
            cursor = following;
        }
    }

    internal static ISpriteAnimatable Head { get { return head; } }

    // Forgets the list and the pump (a test's fresh start).
    internal static void ResetState()
    {
        head = cursor = null;
        lastTime = now = pauseStart = 0f;
        running = false;
        pumpIdle = true;
    }

    public void StartPump()
    {
        if (running)
            return;
        running = true;
        StartCoroutine(WaitThenPump());
    }

    public IEnumerator WaitThenPump()
    {
        while (!pumpIdle)
            yield return null;
        StartCoroutine(Pump());
    }

    public IEnumerator Pump()
    {
        pumpIdle = false;
        lastTime = Time.realtimeSinceStartup;
        while (running)
        {
            yield return null;
            now = Time.realtimeSinceStartup;
            float elapsed = now - lastTime;
            lastTime = now;
            Pass(elapsed);
        }
        pumpIdle = true;
    }

    public void Awake()
    {
        instance = this;
        DontDestroyOnLoad(this);
    }

    // The pump's coroutines end with the object: the next Add starts a new one.
    public void OnDestroy()
    {
        if (instance == this)
            instance = null;
        running = false;
        pumpIdle = true;
    }

    public void OnApplicationPause(bool paused)
    {
        if (paused)
            pauseStart = Time.realtimeSinceStartup;
        else
            lastTime += Time.realtimeSinceStartup - pauseStart;
    }
}
