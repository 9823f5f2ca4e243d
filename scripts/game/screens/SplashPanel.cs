using VantleEngine;

// The home screen (27), shown when the navigator's stack is empty: fades two overlay pictures in, makes sure
// the start-up loading runs, holds the pictures until it has finished, fades them out and asks for the sign-in
// screen (28), once. States: 0 fading in and waiting for the loading, 1 hold, 2 fading out, 3 done.
public class SplashPanel : MenuPanel
{
    public const float FadeInSeconds = 0.8f;
    public const float HoldSeconds = 1.2f;
    public const float FadeOutSeconds = 0.5f;
    public const int IPhonePlatform = 8;
    public const string ColourProperty = "_Color";
    public const string ShownMessage = "SplashPanel: home screen shown";

    public Component fadeRoot;
    public Component logo;
    public int state;
    public float timer;
    public bool nextRequested;

    public SplashPanel()
    {
        timer = FadeInSeconds;
    }

    public override ScreenID GetID()
    {
        return ScreenID.Home;
    }

    public override void OnShown(bool reshown)
    {
        EnvironmentSwitcher backdrop = EnvironmentSwitcher.Instance;
        if (backdrop != null)
            backdrop.SetMode(backdropMode, backdropValue, true);
        base.OnShown(reshown);
        TallScreenLayout.Apply(logo != null ? logo.transform : null, Screen.height, UIScale.deviceClass);
        if ((int)Application.platform == IPhonePlatform && fadeRoot != null)
            fadeRoot.transform.localPosition = new Vector3(0f, 1f, 0.25f);
        if (SlideGroup.Instance != null)
            SlideGroup.Instance.SnapAway();
        transitionState = 1;
        state = 0;
        if (!GameReset.ReloadPending)
            GameReset.RegisterReloadOperations();
        Debug.Log(ShownMessage);
        Tick();
    }

    public override void Tick()
    {
        timer -= Time.deltaTime;
        if (timer <= 0f)
        {
            timer = 0f;
            switch (state)
            {
            case 0:
                GameRoot.GetInstance().StepsReleased = true;
                if (GameReset.IsReloadDone())
                {
                    state = 1;
                    timer = HoldSeconds;
                }
                break;
            case 1:
                state = 2;
                timer = FadeOutSeconds;
                break;
            case 2:
                state = 3;
                break;
            }
        }
        SetOverlayAlpha(OverlayAlpha());
        base.Tick();
        if (state == 3 && !nextRequested)
        {
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null)
            {
                nextRequested = true;
                navigator.PushScreen(ScreenID.Screen28);
            }
        }
    }

    public float OverlayAlpha()
    {
        switch (state)
        {
        case 0:
            return 1f - timer / FadeInSeconds;
        case 1:
            return 1f;
        case 2:
            return timer / FadeOutSeconds;
        default:
            return 0f;
        }
    }

    public void SetOverlayAlpha(float alpha)
    {
        if (fadeRoot == null)
            return;
        Transform root = fadeRoot.transform;
        for (int i = 0; i < 2 && i < root.childCount; i++)
        {
            Renderer r = root.GetChild(i).renderer;
            if (r != null)
                r.material.SetColor(ColourProperty, new Color(1f, 1f, 1f, alpha));
        }
    }

    public override void Release()
    {
    }
}
