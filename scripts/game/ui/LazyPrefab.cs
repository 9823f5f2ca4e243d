using System;
using System.Collections.Generic;
using VantleEngine;

// Creates its object from a resource path (or, without one, a prefab) only when it is needed, parents it
// under itself and hands out its components, looked up once each. Either block flag switches it off. A
// creation is attempted once: a failed one is not retried. An instance carrying a MarkerBehaviourA keeps
// the local position its prefab gave it.
public class LazyPrefab : MonoBehaviour
{
    public GameObject prefab;
    public string resourcePath;
    public GameObject instance;
    [NonSerialized] public Dictionary<Type, Component> componentCache = new Dictionary<Type, Component>();
    public bool deferLoad;
    public bool blockFlagA;
    public bool blockFlagB;
    public bool loaded;
    public bool awakeSeen;
    public bool started;

    public bool IsBlocked()
    {
        return blockFlagA || blockFlagB;
    }

    public void Awake()
    {
        if (IsBlocked() || awakeSeen)
            return;
        awakeSeen = true;
        if (!deferLoad)
            Load();
    }

    public void Start()
    {
        if (IsBlocked() || started)
            return;
        started = true;
        Load();
    }

    public void Load()
    {
        if (IsBlocked() || loaded)
            return;
        loaded = true;
        VantleEngine.Object source = null;
        if (!string.IsNullOrEmpty(resourcePath))
        {
            source = Resources.Load(resourcePath);
            if (!(source is GameObject))
            {
                Debug.LogError("LazyPrefab '" + name + "': the resource '" + resourcePath + "' is no game object.");
                return;
            }
        }
        else if (prefab != null)
            source = prefab;
        else
            return;
        instance = Instantiate(source, Vector3.zero, Quaternion.identity) as GameObject;
        if (instance == null)
            return;
        instance.transform.parent = transform;
        if (instance.GetComponent(typeof(MarkerBehaviourA)) == null)
            instance.transform.localPosition = Vector3.zero;
    }

    public GameObject GetInstance()
    {
        return IsBlocked() ? null : instance;
    }

    public new Component GetComponent(Type type)
    {
        if (IsBlocked())
            return null;
        if (!deferLoad || started)
            Load();
        if (instance == null)
            return null;
        if (componentCache == null)
            componentCache = new Dictionary<Type, Component>();
        Component found;
        if (componentCache.TryGetValue(type, out found))
            return found;
        found = instance.GetComponent(type);
        if (found == null)
            found = instance.GetComponentInChildren(type);
        componentCache[type] = found;
        return found;
    }

    public new T GetComponent<T>() where T : Component
    {
        return GetComponent(typeof(T)) as T;
    }
}
