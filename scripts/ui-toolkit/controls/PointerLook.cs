// What a pointer event does to the look of a button-like control: pressed on it, released over it (not by
// touch), moved over it, off it, or nothing.
public enum PointerLook
{
    None,
    Pressed,
    Over,
    Moved,
    Off,
}
