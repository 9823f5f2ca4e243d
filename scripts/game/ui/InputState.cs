// The UI framework's shared input state: 0 normal, 2 while a UI element holds the touches and the
// showroom's gestures are suspended.
public static class InputState
{
    public const int Normal = 0;
    public const int GesturesSuspended = 2;

    public static int Value;
}
