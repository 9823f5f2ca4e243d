namespace VantleEngine
{
    // A font asset (the engine's Font); styles and skins refer to it.
    public sealed class Font : Object
    {
    }
}
