using System;
using System.Collections;
using VantleEngine;

// Drives the UI manager's ray pointer button when it fires.
public class UIRayTriggerButton : UIPushButton
{
    public static new UIRayTriggerButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UIRayTriggerButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIRayTriggerButton>(name, position, rotation);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted)
            return;
        if (inputEnabled && !hidden && UIManager.Exists())
        {
            if (repeatWhileHeld)
                UIManager.instance.RayState = buttonState == ButtonState.Pressed ? 2 : 0;
            else if (pointer.@event == invokeOn)
                UIManager.instance.RayState = 1;
        }
        base.OnPointer(ref pointer);
    }
}

public enum PanelNavAction
{
    BringIn = 0,
    BringInForward = 1,
    BringInBack = 2,
    DismissIfCurrent = 3,
    Dismiss = 4,
    Toggle = 5,
    MoveForward = 6,
    MoveBack = 7,
    BringInImmediately = 8,
    DismissImmediately = 9,
}

// Runs one panel-switcher action when it fires, before the push button's own handling.
public class UIPanelNavButton : UIPushButton
{
    public UIPanelSwitcher navigator;
    public string panelName;
    public PanelNavAction navAction;

    public static new UIPanelNavButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UIPanelNavButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIPanelNavButton>(name, position, rotation);
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted)
            return;
        if (inputEnabled && !hidden && pointer.@event == invokeOn)
        {
            if (navigator == null)
                navigator = UIPanelSwitcher.instance;
            if (navigator != null)
                Act();
        }
        base.OnPointer(ref pointer);
    }

    private bool PanelIsCurrent()
    {
        UIPanelBase current = navigator.CurrentPanel;
        return current != null && string.Equals(current.name, panelName, StringComparison.OrdinalIgnoreCase);
    }

    private void Act()
    {
        switch (navAction)
        {
        case PanelNavAction.BringIn:
            navigator.BringIn(panelName, 2);
            break;
        case PanelNavAction.BringInForward:
            navigator.BringIn(panelName, 0);
            break;
        case PanelNavAction.BringInBack:
            navigator.BringIn(panelName, 1);
            break;
        case PanelNavAction.DismissIfCurrent:
            if (PanelIsCurrent())
                navigator.Dismiss(0);
            break;
        case PanelNavAction.Dismiss:
            navigator.Dismiss(0);
            break;
        case PanelNavAction.Toggle:
            if (PanelIsCurrent())
                navigator.Dismiss(0);
            else
                navigator.BringIn(panelName, 2);
            break;
        case PanelNavAction.MoveForward:
            navigator.MoveForward();
            break;
        case PanelNavAction.MoveBack:
            navigator.MoveBack();
            break;
        case PanelNavAction.BringInImmediately:
            navigator.BringInImmediate(panelName, 2);
            break;
        case PanelNavAction.DismissImmediately:
            navigator.DismissImmediate(0);
            break;
        }
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIPanelNavButton b = s as UIPanelNavButton;
        if (b == null || (flags & CopyParts.CopyOptions) == 0)
            return;
        navigator = b.navigator;
        panelName = b.panelName;
        navAction = b.navAction;
    }
}

// Brings in a loading panel, if any, then loads a scene asynchronously.
public class UISceneLoadButton : UIPushButton
{
    public string sceneName;
    public UIPanelBase loadingPanel;

    public static new UISceneLoadButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UISceneLoadButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UISceneLoadButton>(name, position, rotation);
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted)
            return;
        base.OnPointer(ref pointer);
        if (!inputEnabled || hidden || pointer.@event != invokeOn)
            return;
        if (loadingPanel != null)
        {
            loadingPanel.AddTransitionDoneCallback(OnLoadingPanelShown);
            UIPanelSwitcher switcher = loadingPanel.Container as UIPanelSwitcher;
            if (switcher != null)
                switcher.BringIn(loadingPanel, 2);
            else
                loadingPanel.StartTransition(0);
        }
        else
            Invoke(ControlLiterals.LoadMethod, invokeDelay);
    }

    public void OnLoadingPanelShown(UIPanelBase panel, YQTransition transition)
    {
        StartCoroutine(LoadSceneRoutine());
    }

    public void StartLoading()
    {
        StartCoroutine(LoadSceneRoutine());
    }

    public IEnumerator LoadSceneRoutine()
    {
        yield return null;
        Application.LoadLevelAsync(sceneName);
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UISceneLoadButton b = s as UISceneLoadButton;
        if (b == null || (flags & CopyParts.CopyOptions) == 0)
            return;
        sceneName = b.sceneName;
        loadingPanel = b.loadingPanel;
    }
}

// Opens a web address when it fires and the internet is reachable; only http and https addresses.
public class UIWebLinkButton : UIPushButton
{
    public string url;

    public static new UIWebLinkButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static new UIWebLinkButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIWebLinkButton>(name, position, rotation);
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted)
            return;
        base.OnPointer(ref pointer);
        if (inputEnabled && !hidden && pointer.@event == invokeOn)
            Invoke(ControlLiterals.LinkMethod, invokeDelay);
    }

    public static bool IsWebAddress(string address)
    {
        if (string.IsNullOrEmpty(address))
            return false;
        Uri uri;
        if (!Uri.TryCreate(address, UriKind.Absolute, out uri))
            return false;
        return (uri.Scheme == "http" || uri.Scheme == "https") && !string.IsNullOrEmpty(uri.Host);
    }

    public void OpenLink()
    {
        if (Application.internetReachability == NetworkReachability.NotReachable)
            return;
        if (!IsWebAddress(url))
        {
            Debug.LogWarning("Web-link button \"" + name + "\" opens only http and https addresses.");
            return;
        }
        Application.OpenURL(url);
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIWebLinkButton b = s as UIWebLinkButton;
        if (b != null && (flags & CopyParts.CopyOptions) != 0)
            url = b.url;
    }
}
