// The showroom's view: whether it shows the chosen car up close (the car detail panel clears it on closing).
public static class ShowroomView
{
    public static bool detailMode;
}
