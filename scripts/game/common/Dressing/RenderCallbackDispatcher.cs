using System;
using System.Collections.Generic;
using VantleEngine;

// Runs keyed one-shot actions at the next render of the main camera: code that must touch render textures or
// draw at once registers an action under a key, and the dispatcher on the main camera's object runs every
// pending action once when that camera renders, then goes idle. A key already pending keeps its first action.
public class RenderCallbackDispatcher : MonoBehaviour
{
    private static RenderCallbackDispatcher instance;

    private Dictionary<string, Action> pending = new Dictionary<string, Action>();

    public static RenderCallbackDispatcher Instance { get { return instance; } }

    // The dispatcher to register with. An idle one (or one whose camera is off) moves to the current main
    // camera, taking its pending actions along, so a change of main camera is followed.
    public static RenderCallbackDispatcher GetInstance()
    {
        if (instance == null)
        {
            instance = AddToMainCamera();
            return instance;
        }
        Camera camera = instance.GetComponent<Camera>();
        if (camera == null || !camera.enabled || !instance.enabled)
        {
            RenderCallbackDispatcher old = instance;
            RenderCallbackDispatcher moved = AddToMainCamera();
            if (moved == null)
                return old;
            foreach (KeyValuePair<string, Action> entry in old.pending)
                moved.pending[entry.Key] = entry.Value;
            if (moved.pending.Count > 0)
                moved.enabled = true;
            instance = moved;
            DestroyImmediate(old);
        }
        return instance;
    }

    private static RenderCallbackDispatcher AddToMainCamera()
    {
        Camera main = Camera.main;
        if (main == null)
        {
            Debug.LogError("RenderCallbackDispatcher: there is no main camera to run render-time actions on");
            return null;
        }
        RenderCallbackDispatcher added = main.gameObject.AddComponent<RenderCallbackDispatcher>();
        added.enabled = false;
        return added;
    }

    public bool IsPending(string key)
    {
        return pending.ContainsKey(key);
    }

    public int PendingCount { get { return pending.Count; } }

    public void Register(string key, Action action)
    {
        if (pending.ContainsKey(key))
            return;
        pending.Add(key, action);
        enabled = true;
    }

    public void OnPreRender()
    {
        Dictionary<string, Action> run = pending;
        pending = new Dictionary<string, Action>();
        foreach (KeyValuePair<string, Action> entry in run)
        {
            // One failing action is reported and the others of the run still go.
            try
            {
                entry.Value();
            }
            catch (Exception e)
            {
                Debug.LogError("RenderCallbackDispatcher: the action '" + entry.Key + "' failed: " + e);
            }
        }
        if (pending.Count == 0)
            enabled = false;
    }

    public void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }
}
