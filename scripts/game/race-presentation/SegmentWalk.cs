// The random walk over the music segments: the index of the next segment, one or two steps from the last,
// moving only on odd repeat counts so that each segment tends to play twice.
public static class SegmentWalk
{
    // The first segment a player's walk starts from: three from the top, never below 0.
    public static int StartIndex(int segmentCount)
    {
        return segmentCount > 3 ? segmentCount - 3 : 0;
    }

    public static void Choose(ref int next, ref bool walkUp, ref int repeatCount, int current, int segmentCount,
                              IRandomSource random)
    {
        int roll = random.Range(0, 15);
        if (repeatCount % 2 == 1)
        {
            if (next + 1 == segmentCount)
                walkUp = false;
            else if (next != 0)
            {
                if (random.Range(0, 12) < 2)
                    walkUp = !walkUp;
            }
            else
                walkUp = true;
            if (roll > 1)
                next += walkUp ? 1 : -1;
            else
            {
                next += walkUp ? 2 : -2;
                if (next > segmentCount - 1)
                    next = segmentCount - 1;
                if (next < 0)
                    next = 0;
            }
        }
        repeatCount = current == next ? repeatCount + 1 : 0;
    }
}
