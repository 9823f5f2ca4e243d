// The names the UI's widgets share, one per role: the layer their pieces draw on, the property names of the
// sprite and strip materials, and the strip piece's object name.
public static class UIMaterialNames
{
    public const string UILayer = "UI";
    public const string MainTexture = "_MainTex";
    public const string PatternTexture = "_PatternTex";
    public const string RepeatFactor = "_RepeatFactor";
    public const string StripObject = "Strip";
}
