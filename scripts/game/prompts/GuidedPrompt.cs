using System.Collections.Generic;
using VantleEngine;

// One step of the guided prompts: judges from the career record whether its goal is reached, reacts to the
// screens while it is the current step and may answer the questions some screens ask before they go on.
public abstract class GuidedPrompt : MonoBehaviour
{
    public const string BaseHintText = "Race!";

    public virtual string GetHintText()
    {
        return BaseHintText;
    }

    public virtual void OnRaceFinished(bool won)
    {
    }

    // True: the step took over the sign-in screen's continue.
    public virtual bool OnSignInContinue()
    {
        return false;
    }

    // True: the car select screen skips its follow-up navigation.
    public virtual bool OnScreen13Action()
    {
        return false;
    }

    public virtual bool AllowBackOnScreen13()
    {
        return true;
    }

    public virtual bool AllowBackOnUpgrades()
    {
        return true;
    }

    // Marks the step's race event on the race-event list's board for the tier shown.
    public virtual void ApplyToEventLayout(EventBoard layout, int tier)
    {
    }

    public virtual bool OnUpgradePurchased()
    {
        return false;
    }

    public virtual bool IsCarListLocked()
    {
        return false;
    }

    // True: the step handled the car list's purchase.
    public virtual bool OnCarListSelect(int value)
    {
        return false;
    }

    public virtual bool AllowBackOnCarList()
    {
        return true;
    }

    public virtual void OnBecameCurrent()
    {
    }

    public abstract GuidedPromptStatus GetStatus();

    public abstract int GetId();

    public abstract void OnScreenShown(ScreenID id);

    public GuidedPromptStatus GetEffectiveStatus()
    {
        GuidedPromptController controller = GuidedPromptController.instance;
        if (controller != null && controller.IsSkippedBySkipEvent(this))
            return GuidedPromptStatus.Done;
        return GetStatus();
    }

    public virtual void Complete()
    {
        GuidedPromptController controller = GuidedPromptController.instance;
        if (controller != null)
            controller.CompletePrompt(GetId());
    }

    public bool IsCompleted()
    {
        PlayerProfile profile = PromptSupport.Profile;
        return profile != null && profile.Data != null && profile.GetCompletedPromptIds() != null &&
               profile.GetCompletedPromptIds().Contains(GetId());
    }
}
