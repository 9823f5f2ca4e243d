using Sonority;
using VantleEngine;

// The result screen's animated reveal: the clips' events call the steps below by name; a press or a screen
// shown again jumps to the end state, where every part is frozen at its last frame.
public partial class RaceResultScreen
{
    public const string ColourProperty = "_Color";
    public const string TitleClipIn = "ResultTitleIn";
    public const string TitleClipOut = "ResultTitleOut";
    public const string RowClip = "ResultRowIn";
    public const string LayoutClip = "ResultLayoutIn";
    public const string TimeClip = "ResultTimeIn";
    public const string BadgeClip = "ResultBadgeIn";
    public const string StatisticsClip = "ResultStatsIn";
    public const string RewardRowClip = "ResultRewardIn";
    public const string RowValueClip = "ResultValueIn";
    public const string TotalBumpClip = "ResultTotalBump";
    public const string TotalBumpSmallClip = "ResultTotalBumpSmall";
    public const string TotalCloseClip = "ResultTotalClose";
    public const string SecondaryClip = "ResultSecondaryIn";
    public const string TitleSound = "ui_result_title";
    public const string BadgeSound = "ui_result_badge";
    public const string RowSound = "ui_result_row";
    public const string CountSound = "ui_result_count";
    public const string CountZeroSound = "ui_result_count_zero";
    public const string TotalSound = "ui_result_total";
    public const string TotalCoinSound = "ui_result_total_coin";
    // Shader names (lower case) that take the car shaders.
    public const string FirstShaderTest = "car";
    public const string SecondShaderTest = "tint";

    public static void PostSound(string name)
    {
        AudioEventManager manager = AudioEventManager.Instance;
        if (manager != null)
            manager.PostEventAction(name, EventAction.Play, null, null);
    }

    private static Animation AnimationOf(GameObject o)
    {
        return o != null ? o.GetComponent<Animation>() : null;
    }

    private static Animation AnimationOf(Component c)
    {
        return c != null ? c.GetComponent<Animation>() : null;
    }

    private static string DefaultClip(Animation animation)
    {
        return animation != null && animation.clip != null ? animation.clip.name : null;
    }

    // The clip's first frame, frozen.
    public static void RewindClip(Animation animation, string clip)
    {
        AnimationState state = animation != null && clip != null ? animation[clip] : null;
        if (state == null)
            return;
        state.time = 0f;
        state.enabled = true;
        state.speed = 0f;
        animation.Play();
    }

    public static void RewindAnimation(Animation animation)
    {
        RewindClip(animation, DefaultClip(animation));
    }

    // The clip's last frame, frozen.
    public static void ShowClipEnd(Animation animation, string clip)
    {
        if (animation == null)
            return;
        animation.Stop();
        AnimationState state = clip != null ? animation[clip] : null;
        if (state == null)
            return;
        state.time = state.length;
        state.enabled = true;
        state.speed = 0f;
        animation.Play(clip);
    }

    public static void ShowAnimationEnd(Animation animation)
    {
        ShowClipEnd(animation, DefaultClip(animation));
    }

    public static void PlayClip(Animation animation, string clip)
    {
        AnimationState state = animation != null && clip != null ? animation[clip] : null;
        if (state == null)
            return;
        state.time = 0f;
        state.enabled = true;
        state.speed = 1f;
        animation.Play(clip);
    }

    public static void PlayAnimation(Animation animation)
    {
        PlayClip(animation, DefaultClip(animation));
    }

    private GameObject RowObject(int n)
    {
        return rewardRowObjects != null && n < rewardRowObjects.Length ? rewardRowObjects[n] : null;
    }

    private Animation ValueParent(int n)
    {
        SpriteText value = rewardRowValues != null && n < rewardRowValues.Length ? rewardRowValues[n] : null;
        return value != null && value.transform.parent != null ? value.transform.parent.GetComponent<Animation>()
                                                               : null;
    }

    public void OnTitleIn()
    {
        PostSound(TitleSound);
        PlayClip(AnimationOf(titleObject), TitleClipIn);
    }

    public void OnWinnerRowIn() { PlayClip(AnimationOf(winnerPanel), RowClip); }
    public void OnLoserRowIn() { PlayClip(AnimationOf(loserPanel), RowClip); }
    public void OnLayoutIn() { PlayClip(AnimationOf(layoutObject), LayoutClip); }
    public void OnWinnerTimeIn() { PlayClip(AnimationOf(winnerTimePanel), TimeClip); }
    public void OnLoserTimeIn() { PlayClip(AnimationOf(loserTimePanel), TimeClip); }

    public void OnBadgeIn()
    {
        SpriteRoot badge = IsBadgeShown(winnerBadge) ? winnerBadge : IsBadgeShown(loserBadge) ? loserBadge : null;
        if (badge == null)
            return;
        PostSound(BadgeSound);
        PlayClip(AnimationOf(badge), BadgeClip);
    }

    public void OnTitleOut() { PlayClip(AnimationOf(titleObject), TitleClipOut); }
    public void OnStatisticsIn() { PlayClip(AnimationOf(statsObject), StatisticsClip); }

    private void OnRewardRowIn(int n)
    {
        PostSound(RowSound);
        PlayClip(AnimationOf(RowObject(n)), RewardRowClip);
    }

    public void OnRewardRowIn0() { OnRewardRowIn(0); }
    public void OnRewardRowIn1() { OnRewardRowIn(1); }
    public void OnRewardRowIn2() { OnRewardRowIn(2); }
    public void OnRewardRowIn3() { OnRewardRowIn(3); }
    public void OnRewardRowIn4() { OnRewardRowIn(4); }
    public void CountRow0() { CountRow(0); }
    public void CountRow1() { CountRow(1); }
    public void CountRow2() { CountRow(2); }
    public void CountRow3() { CountRow(3); }
    public void CountRow4() { CountRow(4); }

    public void OnExtraIn() { PlayAnimation(AnimationOf(extraObject)); }

    public void CompletePresentation()
    {
        FinishPresentation(false);
    }

    public void CountRow(int n)
    {
        int amount = rowAmounts[n];
        PlayRowSound(amount);
        if (n > 0 && amount == 0 && skipEmptyRows)
            return;
        PlayClip(ValueParent(n), RowValueClip);
        countedTotal += amount;
        ShowCountedTotal(countedTotal);
        PlayClip(AnimationOf(totalText), n == 0 ? TotalBumpClip : TotalBumpSmallClip);
    }

    public void PlayRowSound(int amount)
    {
        PostSound(amount >= 1 ? CountSound : CountZeroSound);
    }

    public void ShowTotals()
    {
        PostSound(TotalSound);
        PostSound(TotalCoinSound);
        PlayClip(AnimationOf(totalText), TotalCloseClip);
        if (totalSecondary > 0)
        {
            SetText(secondaryText, UIUtils.FormatOpenBrace(totalSecondary));
            PlayClip(AnimationOf(secondaryText), SecondaryClip);
        }
    }

    // Re-applies the coloured parts' colours, and keeps the two end markers at their sprites' ends while the
    // layout animates. The copy prepared ahead of time does nothing.
    public override void Tick()
    {
        if (preparing)
            return;
        base.Tick();
        KeepButtonsDimmed();
        ApplyTints(tintedRenderersA);
        ApplyTints(tintedRenderersB);
        Animation layout = AnimationOf(layoutObject);
        if (layout != null && layout.isPlaying)
        {
            PlaceAtEnd(headlineBarEnd, headlineBar);
            PlaceAtEnd(marginGaugeEnd, marginGauge);
        }
    }

    private static void ApplyTints(System.Collections.Generic.List<TintedPart> parts)
    {
        if (parts == null)
            return;
        foreach (TintedPart part in parts)
        {
            Renderer r = part != null ? part.GetComponent<Renderer>() : null;
            if (r != null && r.material != null)
                r.material.SetColor(ColourProperty, part.colour);
        }
    }

    // The car parts take the result's car shaders; every animated part goes to its first frame.
    public void ApplyCarShadersAndRewind()
    {
        SwapShaders(tintedRenderersA, false);
        SwapShaders(tintedRenderersB, true);
        RewindAnimation(AnimationOf(titleObject));
        RewindAnimation(AnimationOf(layoutObject));
        RewindAnimation(AnimationOf(winnerPanel));
        RewindAnimation(AnimationOf(winnerTimePanel));
        RewindAnimation(AnimationOf(winnerBadge));
        RewindAnimation(AnimationOf(loserPanel));
        RewindAnimation(AnimationOf(loserTimePanel));
        RewindAnimation(AnimationOf(loserBadge));
        RewindAnimation(AnimationOf(statsObject));
        for (int n = 0; n < RowCount; n++)
        {
            RewindAnimation(AnimationOf(RowObject(n)));
            RewindAnimation(ValueParent(n));
        }
        RewindAnimation(AnimationOf(totalText));
        RewindAnimation(AnimationOf(secondaryText));
        RewindAnimation(AnimationOf(extraObject));
    }

    private void SwapShaders(System.Collections.Generic.List<TintedPart> parts, bool second)
    {
        if (parts == null)
            return;
        foreach (TintedPart part in parts)
        {
            Renderer r = part != null ? part.GetComponent<Renderer>() : null;
            Material m = r != null ? r.material : null;
            if (m == null || m.shader == null)
                continue;
            string name = m.shader.name.ToLowerInvariant();
            if (!second)
            {
                if (name.Contains(FirstShaderTest) && plainCarShader != null)
                    m.shader = plainCarShader;
            }
            else
            {
                Shader chosen = name.Contains(SecondShaderTest) ? altCarShader : plainCarShader;
                if (chosen != null)
                    m.shader = chosen;
            }
        }
    }

    // For the race flow: the prepared copy goes back to its first frames.
    public void ResetPresentation()
    {
        ApplyCarShadersAndRewind();
    }

    public void ShowEndState()
    {
        Animation own = GetComponent<Animation>();
        if (own != null)
            own.Stop();
        ShowClipEnd(AnimationOf(titleObject), TitleClipOut);
        ShowAnimationEnd(AnimationOf(layoutObject));
        ShowAnimationEnd(AnimationOf(winnerPanel));
        ShowAnimationEnd(AnimationOf(winnerTimePanel));
        ShowAnimationEnd(AnimationOf(winnerBadge));
        ShowAnimationEnd(AnimationOf(loserPanel));
        ShowAnimationEnd(AnimationOf(loserTimePanel));
        ShowAnimationEnd(AnimationOf(loserBadge));
        ShowAnimationEnd(AnimationOf(statsObject));
        for (int n = 0; n < RowCount; n++)
        {
            ShowAnimationEnd(AnimationOf(RowObject(n)));
            PlayAnimation(ValueParent(n));
        }
        PlayClip(AnimationOf(totalText), TotalCloseClip);
        if (totalSecondary > 0)
            PlayClip(AnimationOf(secondaryText), SecondaryClip);
        ShowAnimationEnd(AnimationOf(extraObject));
    }

    // The presentation's end, once: header unlocked, final texts, race audio back up.
    public void FinishPresentation(bool showEndState)
    {
        if (finished)
            return;
        LockHeader();
        SetTextsHidden(false);
        ShowCountedTotal(totalPrimary);
        if (totalSecondary > 0)
            SetText(secondaryText, UIUtils.FormatOpenBrace(totalSecondary));
        FadeRaceAudio(1f, 0.6f);
        if (showEndState)
            ShowEndState();
        finished = true;
    }

    public void SkipToEnd()
    {
        FinishPresentation(true);
    }

    public void LockHeader()
    {
        if (headerLocked)
            return;
        SetHeaderFlags(true);
        headerLocked = true;
    }

    public void SetTextsHidden(bool hidden)
    {
        SpriteText[] texts = { winnerName, winnerTime, loserName, loserTime, totalText, secondaryText };
        foreach (SpriteText t in texts)
            if (t != null)
                t.Hide(hidden);
    }
}
