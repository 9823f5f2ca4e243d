#if VANTLE_ENGINE_API
using VantleEngine;

// Waits for a suitable menu screen, then grants the pending comeback rewards.
public class ComebackPrompt : MonoBehaviour
{
    public static bool RewardA;
    public static bool RewardB;

    public void Update()
    {
        if (CompletedEvents.CurrentProfile() == null || GameModeState.CurrentPendingMode() != 0)
            return;
        int screen = (int)UIOverlay.CurrentScreenID();
        if (screen == 6 || screen == 27 || screen == 30)
            return;
        // Not while the loading cover fades in or out over a change of mode.
        ModalCover cover = ModalCover.Instance;
        if (cover != null && cover.IsFading())
            return;
        if (PopupManager.PopupOnScreen)
            return;
        NotificationManager.GrantComeback(RewardA, RewardB);
    }
}
#endif
