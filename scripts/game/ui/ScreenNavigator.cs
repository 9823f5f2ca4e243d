using System.Collections.Generic;
using VantleEngine;

public delegate void ScreenChangedHandler(ScreenID id);

// Keeps the stack of screen IDs; requests only mark one transition pending, which ApplyPendingTransition
// performs: the old screen goes, the new one is made from its prefab (or a kept one comes back).
public abstract class ScreenNavigator : MonoBehaviour
{
    public const ScreenID HomeScreen = ScreenID.Home;
    // Ends both a screen prefab's path and its instance's name.
    public const string ScreenSuffix = "_Prefab";
    public const string RemoveCurrentError = "ScreenNavigator: the current screen cannot be removed from the stack";

    public UIComponent keptScreen;
    public Stack<ScreenID> screenStack;
    public UIComponent currentScreen;
    public event ScreenChangedHandler ScreenChanged;
    public int transitionPending;
    public bool transitionBack;
    public bool reuseKeptScreen;
    private ScreenID m_FailedTarget = ScreenID.None;

    public ScreenNavigator()
    {
        screenStack = new Stack<ScreenID>();
    }

    public virtual void OnScreenShown(bool back)
    {
        EnvironmentSwitcher backdrop = EnvironmentSwitcher.Instance;
        if (backdrop != null)
            backdrop.SetMode(currentScreen.backdropMode, currentScreen.backdropValue);
        foreach (UIWidget widget in currentScreen.GetComponentsInChildren<UIWidget>(false))
            widget.UpdateWidget();
        foreach (ListItem item in currentScreen.GetComponentsInChildren<ListItem>(false))
            item.Show();
        currentScreen.OnShown(back);
    }

    public virtual void PopScreen()
    {
        if (screenStack.Count == 0)
        {
            Debug.LogWarning("ScreenNavigator: PopScreen on an empty stack");
            return;
        }
        screenStack.Pop();
        RequestTransition(true, false, null);
    }

    public virtual void PopToScreen(ScreenID id)
    {
        if (screenStack.Count == 0 || screenStack.Peek() == id || !screenStack.Contains(id))
            return;
        while (screenStack.Count >= 2 && screenStack.Peek() != id)
            screenStack.Pop();
        RequestTransition(true, false, null);
    }

    public virtual void ReplaceTop(ScreenID id)
    {
        if (screenStack.Count == 0)
            Debug.LogWarning("ScreenNavigator: ReplaceTop on an empty stack pushes");
        else
            PopScreen();
        PushScreen(id);
    }

    public virtual void PushKeptScreen(UIComponent screen, ScreenID id)
    {
        screenStack.Push(id);
        RequestTransition(false, true, screen);
    }

    public virtual void MoveToTop(ScreenID id)
    {
        RemoveFromStack(id);
        screenStack.Push(id);
        RequestTransition(false, false, null);
    }

    // Whether the screen is anywhere on the stack.
    public bool ContainsScreen(ScreenID id)
    {
        return screenStack.Contains(id);
    }

    public virtual void PushScreen(ScreenID id)
    {
        screenStack.Push(id);
        RequestTransition(false, false, null);
    }

    public virtual void PushScreens(ScreenID last, ScreenID[] ids)
    {
        if (ids != null)
            foreach (ScreenID id in ids)
                screenStack.Push(id);
        screenStack.Push(last);
        RequestTransition(false, false, null);
    }

    public virtual void OnReserved1()
    {
    }

    public virtual void OnReserved2()
    {
    }

    public virtual void OnNavigatorAwake()
    {
        DestroyStrayComponents();
    }

    public abstract GameObject GetScreenPrefab(ScreenID id);

    public void Awake()
    {
        OnNavigatorAwake();
    }

    public void DestroyStrayComponents()
    {
        foreach (Object found in Object.FindObjectsOfType(typeof(UIComponent)))
        {
            var stray = found as UIComponent;
            if (stray != null && stray.gameObject != null)
                Object.DestroyImmediate(stray.gameObject);
        }
    }

    public void RequestTransition(bool back, bool reuse, UIComponent screen)
    {
        transitionPending = 1;
        transitionBack = back;
        reuseKeptScreen = reuse;
        keptScreen = reuse ? screen : null;
    }

    public void ApplyPendingTransition()
    {
        ProcessTransition();
    }

    public void ProcessTransition()
    {
        if (transitionPending != 1)
            return;
        ScreenID target = screenStack.Count > 0 ? screenStack.Peek() : HomeScreen;
        if (currentScreen != null)
            CloseCurrentScreen();
        if (reuseKeptScreen && keptScreen != null)
        {
            keptScreen.gameObject.SetActiveRecursively(true);
            currentScreen = keptScreen;
        }
        else
        {
            currentScreen = CreateScreen(target);
            // The transition stops there: still pending, no screen current.
            if (currentScreen == null)
                return;
        }
        m_FailedTarget = ScreenID.None;
        OnScreenShown(transitionBack);
        transitionPending = 0;
        RaiseScreenChanged(currentScreen.GetID());
    }

    // The new screen, or null (logged) when its prefab is missing or makes no screen.
    public UIComponent CreateScreen(ScreenID id)
    {
        GameObject prefab = GetScreenPrefab(id);
        GameObject instance = prefab != null ? Object.Instantiate(prefab) as GameObject : null;
        UIComponent screen = instance != null ? instance.GetComponent(typeof(UIComponent)) as UIComponent : null;
        if (screen == null)
        {
            // The flow retries a pending transition every frame: its failure is told once.
            if (m_FailedTarget != id)
                Debug.LogError("ScreenNavigator: no screen prefab for " + id);
            m_FailedTarget = id;
            if (instance != null)
                Object.DestroyImmediate(instance);
            return null;
        }
        instance.name = id.ToString() + ScreenSuffix;
        instance.transform.parent = transform;
        return screen;
    }

    public void CloseCurrentScreen()
    {
        currentScreen.DestroySpawned();
        foreach (UIComponent component in currentScreen.GetComponentsInChildren<UIComponent>(true))
            component.DestroySpawned();
        if (UIObjectPool.Instance != null)
            UIObjectPool.Instance.ReleaseAll();
        Object.DestroyImmediate(currentScreen.gameObject);
        currentScreen = null;
    }

    public void RaiseScreenChanged(ScreenID id)
    {
        if (GuidedPromptController.instance != null)
            GuidedPromptController.instance.OnScreenShown(id);
        if (ScreenChanged != null)
            ScreenChanged(id);
    }

    public ScreenID GetCurrentScreenID()
    {
        return currentScreen == null ? ScreenID.None : currentScreen.GetID();
    }

    public ScreenID GetTargetScreenID()
    {
        if (reuseKeptScreen)
            return keptScreen.GetID();
        return screenStack.Count > 0 ? screenStack.Peek() : HomeScreen;
    }

    public ScreenID GetHomeScreenID()
    {
        return HomeScreen;
    }

    public bool IsInStack(ScreenID id)
    {
        return screenStack.Contains(id);
    }

    public void RemoveFromStack(ScreenID id)
    {
        if (!screenStack.Contains(id))
            return;
        var kept = new Stack<ScreenID>();
        while (screenStack.Count > 0)
        {
            ScreenID entry = screenStack.Pop();
            if (entry != id)
                kept.Push(entry);
        }
        while (kept.Count > 0)
            screenStack.Push(kept.Pop());
    }

    public void RemoveScreen(ScreenID id)
    {
        if (currentScreen != null && id == currentScreen.GetID())
        {
            Debug.LogError(RemoveCurrentError);
            return;
        }
        RemoveFromStack(id);
    }

    public void ReloadCurrentScreen()
    {
        ScreenID id = GetCurrentScreenID();
        PopScreen();
        PushScreen(id);
    }

    public UIComponent GetCurrentScreen()
    {
        return currentScreen;
    }

    public int GetStackDepth()
    {
        return screenStack.Count;
    }

    public bool IsTransitionPending()
    {
        return transitionPending != 0;
    }

    // The stack from the top down, for the log and the tests.
    public ScreenID[] GetStack()
    {
        return screenStack.ToArray();
    }
}
