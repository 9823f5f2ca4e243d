using System;
using System.Collections.Generic;
using VantleEngine;

// Puts tip bubbles on screen, bound to a screen or for some seconds, under its own object; keeps two bubbles
// from overlapping horizontally and destroys bubbles a screen change finds hidden. Bubbles appear only while
// the spawner is visible and the slide group rests.
public class TipBubbleSpawner : MonoBehaviour, IUIService
{
    public List<GameUI.TipBubble> bubbles;
    public GameObject bubblePrefab;
    public bool visible;

    public TipBubbleSpawner()
    {
        bubbles = new List<GameUI.TipBubble>();
    }

    private bool CanShow()
    {
        return visible && SlideGroup.IsInstanceAtRest();
    }

    public GameUI.TipBubble ShowOnScreen(string text, bool isLiteral, float x, ScreenID screen, Action callback)
    {
        if (!CanShow())
            return null;
        GameUI.TipBubble bubble = CreateBubble();
        if (bubble == null)
            return null;
        bubble.ShowOnScreen(text, isLiteral, x, screen, callback);
        if (Overlaps(bubble))
            foreach (GameUI.TipBubble other in CollectOverlapping(bubble))
                other.Hide();
        bubbles.Add(bubble);
        return bubble;
    }

    public GameUI.TipBubble ShowTimed(string text, bool isLiteral, float x, float seconds, Action callback)
    {
        if (!CanShow())
            return null;
        GameUI.TipBubble bubble = CreateBubble();
        if (bubble == null)
            return null;
        bubble.ShowTimed(text, isLiteral, x, seconds, callback);
        if (Overlaps(bubble))
        {
            // Dropped: hidden at once and, being in no list, destroyed here rather than left in the scene.
            bubble.ForceHidden();
            DestroyBubble(bubble);
        }
        else
            bubbles.Add(bubble);
        return bubble;
    }

    public GameUI.TipBubble CreateBubble()
    {
        if (bubblePrefab == null)
        {
            Debug.LogError("TipBubbleSpawner: no bubble prefab");
            return null;
        }
        GameObject instance = (GameObject)VantleEngine.Object.Instantiate(bubblePrefab, Vector3.zero, Quaternion.identity);
        instance.transform.parent = transform;
        return instance.GetComponentInChildren(typeof(GameUI.TipBubble)) as GameUI.TipBubble;
    }

    // Extents that share a point overlap: touching edges count.
    public static bool ExtentsOverlap(float xA, float widthA, float xB, float widthB)
    {
        return xA - widthA / 2f <= xB + widthB / 2f && xB - widthB / 2f <= xA + widthA / 2f;
    }

    private static bool Overlap(GameUI.TipBubble a, GameUI.TipBubble b)
    {
        return ExtentsOverlap(a.transform.localPosition.x, a.width, b.transform.localPosition.x, b.width);
    }

    public bool Overlaps(GameUI.TipBubble b)
    {
        foreach (GameUI.TipBubble other in bubbles)
            if (other != null && Overlap(other, b))
                return true;
        return false;
    }

    public List<GameUI.TipBubble> CollectOverlapping(GameUI.TipBubble b)
    {
        var found = new List<GameUI.TipBubble>();
        foreach (GameUI.TipBubble other in bubbles)
            if (other != null && Overlap(other, b))
                found.Add(other);
        return found;
    }

    public virtual void SetVisible(bool v)
    {
        visible = v;
        foreach (GameUI.TipBubble bubble in bubbles)
            if (bubble != null)
                bubble.SetVisible(v);
    }

    public virtual void OnScreenChanged(ScreenID id)
    {
        if (!CanShow())
            for (int i = bubbles.Count - 1; i >= 0; --i)
                if (bubbles[i] != null)
                    bubbles[i].ForceHidden();
        for (int i = bubbles.Count - 1; i >= 0; --i)
        {
            GameUI.TipBubble bubble = bubbles[i];
            if (bubble == null)
            {
                bubbles.RemoveAt(i);
                continue;
            }
            bubble.OnScreenChanged(id);
            if (bubble.state == 4)
            {
                bubbles.RemoveAt(i);
                DestroyBubble(bubble);
            }
        }
    }

    public void ClearAll()
    {
        for (int i = bubbles.Count - 1; i >= 0; --i)
        {
            GameUI.TipBubble bubble = bubbles[i];
            bubbles.RemoveAt(i);
            if (bubble != null)
                DestroyBubble(bubble);
        }
    }

    public void DestroyBubble(GameUI.TipBubble b)
    {
        Transform parent = b.transform.parent;
        VantleEngine.Object.Destroy(parent != null ? parent.gameObject : b.gameObject);
    }
}

// A labelled button prefabs use as a distinct component type.
public class LabelButtonVariant : LabelButton
{
    public LabelButtonVariant()
    {
    }
}
