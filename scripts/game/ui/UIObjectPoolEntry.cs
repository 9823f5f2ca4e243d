using System.Collections.Generic;
using VantleEngine;

// One pooled kind: free instances under the entry, those handed out with the screen, and those given back
// one by one.
public class UIObjectPoolEntry : MonoBehaviour
{
    public string resourceName;
    public Stack<GameObject> free;
    public Stack<GameObject> takenWithScreen;
    public List<GameObject> takenSingly;
    public int prewarmCount = 5;

    public void Init()
    {
        free = new Stack<GameObject>();
        takenWithScreen = new Stack<GameObject>();
        takenSingly = new List<GameObject>();
        var prefab = Resources.Load(resourceName) as GameObject;
        if (prefab == null)
            return;
        for (int i = 0; i < prewarmCount; ++i)
        {
            var instance = Object.Instantiate(prefab) as GameObject;
            if (instance == null)
                continue;
            free.Push(instance);
            instance.transform.parent = transform;
            instance.SetActiveRecursively(false);
        }
    }

    public GameObject Take()
    {
        if (free == null || free.Count == 0)
            return null;
        GameObject o = free.Pop();
        takenWithScreen.Push(o);
        o.SetActiveRecursively(true);
        return o;
    }

    public GameObject TakeUntracked()
    {
        if (free == null || free.Count == 0)
            return null;
        GameObject o = free.Pop();
        takenSingly.Add(o);
        o.SetActiveRecursively(true);
        return o;
    }

    public void ReturnTaken()
    {
        if (takenWithScreen == null)
            return;
        while (takenWithScreen.Count > 0)
        {
            GameObject o = takenWithScreen.Pop();
            if (o == null)
                continue;
            o.transform.parent = transform;
            o.SetActiveRecursively(false);
            free.Push(o);
        }
    }

    public bool Return(GameObject obj)
    {
        if (takenSingly == null || !takenSingly.Remove(obj))
            return false;
        free.Push(obj);
        obj.transform.parent = transform;
        obj.SetActiveRecursively(false);
        return true;
    }

    public void DestroyFree()
    {
        if (free == null)
            return;
        while (free.Count > 0)
        {
            GameObject o = free.Pop();
            if (o != null)
                Object.Destroy(o);
        }
    }
}
