using System.Collections.Generic;
using VantleEngine;

// Makes bubble messages from the bubble prefab, keeps the live ones and drops each when it is destroyed.
public class BubbleManager : MonoBehaviour
{
    public const string ObjectName = "BubbleManager";
    public const string PrefabResource = "bubblemessage";
    public const string BubbleName = "Bubble";
    public const string SecondInstanceError = "BubbleManager: a second bubble manager replaces the first";

    [System.NonSerialized] public List<BubbleMessage> Bubbles = new List<BubbleMessage>();

    public static BubbleManager Instance;

    public static BubbleManager Create()
    {
        var holder = new GameObject(ObjectName);
        return (BubbleManager)holder.AddComponent(typeof(BubbleManager));
    }

    public void Awake()
    {
        if (Instance != null)
            Debug.LogError(SecondInstanceError);
        Instance = this;
    }

    // A new bubble from the prefab under the manager, or null (logged) when the prefab is missing.
    public BubbleMessage CreateBubble()
    {
        var prefab = Resources.Load(PrefabResource) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("BubbleManager: no bubble prefab '" + PrefabResource + "' among the resources");
            return null;
        }
        var root = (GameObject)Object.Instantiate(prefab, Vector3.zero, Quaternion.identity);
        root.transform.parent = transform;
        root.name = BubbleName;
        var bubble = root.GetComponentInChildren(typeof(BubbleMessage)) as BubbleMessage;
        if (bubble == null)
        {
            Debug.LogError("BubbleManager: the bubble prefab '" + PrefabResource + "' has no BubbleMessage");
            Object.Destroy(root);
            return null;
        }
        bubble.Finished += OnBubbleFinished;
        return bubble;
    }

    public BubbleMessage Show(string text, bool textIsFinal, float x, float y, float z, bool above,
                              float tailPosition, float characterSize)
    {
        BubbleMessage bubble = CreateBubble();
        if (bubble == null)
            return null;
        bubble.Setup(text, textIsFinal, x, y, z, above, tailPosition, characterSize);
        Bubbles.Add(bubble);
        return bubble;
    }

    public void OnBubbleFinished(BubbleMessage bubble)
    {
        bubble.Finished -= OnBubbleFinished;
        Bubbles.Remove(bubble);
    }

    public void HideAll()
    {
        foreach (BubbleMessage bubble in Bubbles.ToArray())
        {
            if (bubble.MoveOnHide)
                bubble.transform.localPosition = bubble.HidePosition;
            else
            {
                bubble.SetAlpha(0f);
                bubble.gameObject.SetActiveRecursively(false);
            }
        }
    }

    public void ShowAll()
    {
        foreach (BubbleMessage bubble in Bubbles.ToArray())
        {
            if (bubble.MoveOnHide)
                bubble.transform.localPosition = bubble.BasePosition;
            else
            {
                bubble.SetAlpha(1f);
                bubble.gameObject.SetActiveRecursively(true);
            }
        }
    }

    public void HideAllPlain()
    {
        foreach (BubbleMessage bubble in Bubbles.ToArray())
        {
            bubble.SetAlpha(0f);
            bubble.gameObject.SetActiveRecursively(false);
        }
    }

    public void ShowAllPlain()
    {
        foreach (BubbleMessage bubble in Bubbles.ToArray())
        {
            bubble.gameObject.SetActiveRecursively(true);
            bubble.SetAlpha(1f);
        }
    }

    public void CloseAll()
    {
        foreach (BubbleMessage bubble in Bubbles.ToArray())
            bubble.Close();
    }

    public void DestroyAll()
    {
        foreach (BubbleMessage bubble in Bubbles.ToArray())
            bubble.DestroyBubble();
    }
}
