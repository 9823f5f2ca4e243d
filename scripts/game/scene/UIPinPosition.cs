// A pinned UI position: two values set together.
public struct UIPinPosition
{
    public int First;
    public int Second;

    public UIPinPosition(int first, int second)
    {
        First = first;
        Second = second;
    }
}
