using System;
using System.Text;

// The font definition reader on arbitrary text (UTF-8) for the engine host's fuzz target. A bad definition
// only marks the font failed and leaves it without glyphs; nothing may leave the reader. A font that reads
// keeps its glyphs inside the atlas and answers measurements of its own text.
public static class SpriteFontFuzzEntry
{
    public static void Read(byte[] data)
    {
        string text = Encoding.UTF8.GetString(data);
        var font = new SpriteFont(null);
        font.Read(text);
        if (font.failed)
        {
            if (font.glyphs != null || font.charMap.Count != 0)
                throw new InvalidOperationException("a failed definition keeps glyphs");
            return;
        }
        foreach (var entry in font.charMap)
        {
            if (entry.Value < 0 || font.glyphs == null || entry.Value >= font.glyphs.Length)
                throw new InvalidOperationException("character " + (int)entry.Key + " maps past the glyphs");
            SpriteGlyph glyph = font.glyphs[entry.Value];
            if (glyph.uvRect.x < 0f || glyph.uvRect.y < 0f || glyph.uvRect.xMax > 1f || glyph.uvRect.yMax > 1f)
                throw new InvalidOperationException("character " + (int)entry.Key + " lies outside the atlas: " +
                                                    glyph.uvRect);
        }
        font.MeasureWidth(text);
        font.MeasureRange(text, 0, text.Length);
        font.HasMissingGlyphs(text);
        font.StripMissingGlyphs(text);
        font.SetScale(2f);
    }
}
