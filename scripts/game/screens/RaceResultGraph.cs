using VantleEngine;

// The result's time graph: the player's bar over the opponent's, the slower time the full length, each
// caption at its bar's start and each time just past its bar's end.
public partial class RaceResultScreen
{
    public const float GraphCaptionValue = -0.04f;
    public const float GraphTimeGap = 0.04f;

    public void ShowRaceGraph(float player, float opponent, bool hasOpponent)
    {
        RaceResultAnchors anchors = GetComponent<RaceResultAnchors>();
        if (anchors == null)
            return;
        RaceBarGraph graph = anchors.anchorB != null ? anchors.anchorB.GetComponent<RaceBarGraph>() : null;
        RaceGraphLabels labels = anchors.anchorC != null ? anchors.anchorC.GetComponent<RaceGraphLabels>() : null;
        if (graph == null || labels == null)
            return;
        if (!hasOpponent)
            opponent = 0f;
        float slower = Mathf.Max(player, opponent);
        graph.maxValue = slower;
        graph.valueA = player;
        graph.valueB = opponent;
        graph.Refresh();

        SetText(labels.labelA, Text(PlayerColumnKey));
        SetText(labels.labelB, Format(TimeFormatKey, player));
        labels.ShowLabelA(GraphCaptionValue);
        labels.ShowLabelB(GraphRatio(player, slower) + GraphTimeGap);
        if (hasOpponent)
        {
            SetText(labels.labelC, Text(OpponentColumnKey));
            SetText(labels.labelD, Format(TimeFormatKey, opponent));
            labels.ShowLabelC(GraphCaptionValue);
            labels.ShowLabelD(GraphRatio(opponent, slower) + GraphTimeGap);
        }
        else
        {
            labels.HideLabelC();
            labels.HideLabelD();
        }
    }

    private static float GraphRatio(float value, float max)
    {
        return max > 0f ? Mathf.Clamp01(value / max) : 0f;
    }
}
