using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VantleEngine;

// One glyph of a bitmap font: its atlas rectangle, placement and advance, and kerning by previous character.
public class SpriteGlyph
{
    public Dictionary<char, float> kernings;
    public Dictionary<char, float> baseKernings;
    public int id;
    public Rect uvRect;
    public float xOffset;
    public float yOffset;
    public float xAdvance;

    public float GetKerning(char previous)
    {
        float amount;
        if (kernings != null && kernings.TryGetValue(previous, out amount))
            return amount;
        return 0f;
    }
}

// A bitmap font read from the text form of a font definition (info, common, chars, char, kernings, kerning).
public class SpriteFont
{
    private const string kInfoKeyword = "info";
    private const string kCommonKeyword = "common";
    private const string kCharCountKeyword = "chars";
    private const string kCharKeyword = "char";
    private const string kKerningCountKeyword = "kernings";
    private const string kKerningKeyword = "kerning";
    // The toolkit's own key on the info line: a factor for advances and kernings.
    public const string kScaleKey = "glyphScale";
    private static readonly char[] kTokenSeparators = { ' ', '=', '\t', '\r' };
    private static readonly char[] kLineSeparator = { '\n' };
    // Characters filtering never removes: line breaks, tabs and the colour-code characters.
    private const string kKeptCharacters = "\n\t#[](),";

    public TextAsset definition;
    public Dictionary<char, int> charMap = new Dictionary<char, int>();
    public SpriteGlyph[] glyphs;
    public string faceName;
    public Vector2 halfTexel;
    public Vector2 texelInset;
    public int lineHeight;
    public int baseline;
    public int textureWidth;
    public int textureHeight;
    public int size;
    public float scale = 1f;
    public int kerningCount;

    // Set when the definition could not be read; the cache then gives no font.
    internal bool failed;

    // The glyphs of the first characters by character, made once a definition is read: a layout looks each of
    // its characters up more than once.
    private const int kDirectCount = 256;
    // Counts reads and rescales: a layout kept from before a change is not reused.
    internal int metricsChanges;
    private SpriteGlyph[] directGlyphs;

    public SpriteFont(TextAsset asset)
    {
        charMap = new Dictionary<char, int>();
        scale = 1f;
        Load(asset);
    }

    public int LineHeight
    {
        get { return lineHeight; }
        set { lineHeight = value; }
    }

    public int Baseline
    {
        get { return baseline; }
    }

    public int Size
    {
        get { return size; }
    }

    public float Scale
    {
        get { return scale; }
    }

    private string DefinitionName
    {
        get { return definition ? definition.name : "(none)"; }
    }

    private void Fail(string message)
    {
        if (!failed)
            Debug.LogError("Font definition \"" + DefinitionName + "\": " + message);
        failed = true;
    }

    private void Warn(string message)
    {
        Debug.LogWarning("Font definition \"" + DefinitionName + "\": " + message);
    }

    public void Load(TextAsset asset)
    {
        if (!asset)
            return;
        definition = asset;
        Read(asset.text ?? "");
    }

    // Reads a definition's text; on a fault the font is left without glyphs and marked failed.
    internal void Read(string source)
    {
        directGlyphs = null;
        string[] lines = source.Split(kLineSeparator);

        // Without an info line the face and size stay unset; without a character count line there is no glyph
        // table. The common line gives the texture size every glyph rectangle is divided by: it is required.
        int i = FindLine(kInfoKeyword, lines, ReadInfoLine, 0);
        if (!failed)
            i = FindRequiredLine(kCommonKeyword, "common", lines, ReadCommonLine, i);
        if (!failed)
            i = FindLine(kCharCountKeyword, lines, ReadCharCountLine, i);
        if (failed)
        {
            glyphs = null;
            return;
        }

        halfTexel = new Vector2(0.5f / textureWidth, 0.5f / textureHeight);
        texelInset = halfTexel * -2f;

        int slot = 0;
        while (i < lines.Length && glyphs != null && slot < glyphs.Length)
        {
            bool ok = ReadCharLine(lines[i], slot);
            ++i;
            ++slot;
            if (!ok || failed)
                break;
        }
        if (failed)
        {
            glyphs = null;
            charMap.Clear();
            return;
        }

        int k = FindLine(kKerningCountKeyword, lines, ReadKerningCountLine, Math.Max(0, i - 1));
        int pairs = 0;
        for (; k < lines.Length && pairs < kerningCount && !failed; ++k)
            if (ReadKerningLine(lines[k]))
                ++pairs;
        if (failed)
        {
            glyphs = null;
            charMap.Clear();
            return;
        }

        float v = scale;
        scale = 0f;
        SetScale(v);
        directGlyphs = MakeDirectGlyphs();
        ++metricsChanges;
    }

    private SpriteGlyph[] MakeDirectGlyphs()
    {
        if (glyphs == null)
            return null;
        var direct = new SpriteGlyph[kDirectCount];
        foreach (KeyValuePair<char, int> entry in charMap)
            if (entry.Key < kDirectCount && entry.Value < glyphs.Length)
                direct[entry.Key] = glyphs[entry.Value];
        return direct;
    }

    private static string FirstToken(string line)
    {
        int end = line.IndexOfAny(kTokenSeparators);
        return end < 0 ? line : line.Substring(0, end);
    }

    private static string[] Tokens(string line)
    {
        return line.Split(kTokenSeparators, StringSplitOptions.RemoveEmptyEntries);
    }

    public int FindLine(string keyword, string[] lines, Action<string> reader, int start)
    {
        for (int i = start; i < lines.Length; ++i)
        {
            string line = lines[i].Trim();
            if (line.Length == 0)
                continue;
            if (FirstToken(line) == keyword)
            {
                m_LinesAfterCount = lines.Length - i - 1;
                m_LineFound = true;
                reader(line);
                return i + 1;
            }
        }
        return lines.Length;
    }

    private int FindRequiredLine(string keyword, string role, string[] lines, Action<string> reader, int start)
    {
        m_LineFound = false;
        int next = FindLine(keyword, lines, reader, start);
        if (!m_LineFound)
            Fail("it has no " + role + " line.");
        return next;
    }

    public int FindField(string key, string[] tokens, int start, bool report)
    {
        for (int i = Math.Max(0, start); i < tokens.Length; ++i)
            if (tokens[i] == key)
                return i;
        if (report)
            Fail("the key \"" + key + "\" is missing (keys are read in their fixed order).");
        return -1;
    }

    // The integer after the key, from start on; false (with the error given) when missing or not a number.
    private bool ReadInt(string key, string[] tokens, ref int start, out int value)
    {
        value = 0;
        int at = FindField(key, tokens, start, true);
        if (at < 0)
            return false;
        start = at;
        if (at + 1 >= tokens.Length
            || !int.TryParse(tokens[at + 1], NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
        {
            Fail("the value of \"" + key + "\" is not a whole number.");
            return false;
        }
        return true;
    }

    public void ReadInfoLine(string line)
    {
        string[] tokens = Tokens(line);
        int at = FindField("face", tokens, 1, true);
        if (at < 0)
            return;
        faceName = at + 1 < tokens.Length ? tokens[at + 1].Trim('"') : "";
        int read;
        if (!ReadInt("size", tokens, ref at, out read))
            return;
        // A negative size is the same size; the most negative int has no positive counterpart.
        if (read == int.MinValue)
        {
            Fail("the value of \"size\" is out of range.");
            return;
        }
        size = Math.Abs(read);
        int scaleAt = FindField(kScaleKey, tokens, at, false);
        if (scaleAt < 0)
            return;
        float factor;
        if (scaleAt + 1 >= tokens.Length
            || !float.TryParse(tokens[scaleAt + 1], NumberStyles.Float, CultureInfo.InvariantCulture, out factor)
            || float.IsNaN(factor) || float.IsInfinity(factor))
        {
            Fail("the value of \"" + kScaleKey + "\" is not a number.");
            return;
        }
        scale = Math.Abs(factor);
    }

    public void ReadCommonLine(string line)
    {
        string[] tokens = Tokens(line);
        int at = 0;
        int pages;
        if (!ReadInt("lineHeight", tokens, ref at, out lineHeight) || !ReadInt("base", tokens, ref at, out baseline)
            || !ReadInt("scaleW", tokens, ref at, out textureWidth)
            || !ReadInt("scaleH", tokens, ref at, out textureHeight) || !ReadInt("pages", tokens, ref at, out pages))
            return;
        if (textureWidth <= 0 || textureHeight <= 0)
        {
            Fail("the texture size " + textureWidth + " x " + textureHeight + " is not positive.");
            return;
        }
        if (pages >= 2)
            Debug.LogError("Font \"" + faceName + "\" has " + pages + " texture pages; only the first is used.");
    }

    // The count sizes the glyph table only when the definition holds that many lines after it.
    private int m_LinesAfterCount;
    private bool m_LineFound;

    public void ReadCharCountLine(string line)
    {
        string[] parts = line.Split('=');
        int count;
        if (parts.Length < 2)
        {
            Fail("its character count line has no value.");
            return;
        }
        if (!int.TryParse(parts[1].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out count)
            || count < 0)
        {
            Fail("its character count \"" + parts[1].Trim() + "\" is not a whole number.");
            return;
        }
        // No more glyphs can be read than there are lines after the count: a count beyond them sizes the table
        // by the lines (a count near the int range would ask for gigabytes).
        if (count > m_LinesAfterCount)
        {
            Warn("it announces " + count + " characters but holds only " + m_LinesAfterCount + " lines after.");
            count = m_LinesAfterCount;
        }
        glyphs = new SpriteGlyph[count + 1];
    }

    public bool ReadCharLine(string line, int slot)
    {
        string trimmed = line.Trim();
        if (FirstToken(trimmed) != kCharKeyword)
            return false;
        string[] tokens = Tokens(trimmed);
        int at = 1;
        int id, x, y, w, h, xo, yo, xa;
        if (!ReadInt("id", tokens, ref at, out id) || !ReadInt("x", tokens, ref at, out x)
            || !ReadInt("y", tokens, ref at, out y) || !ReadInt("width", tokens, ref at, out w)
            || !ReadInt("height", tokens, ref at, out h) || !ReadInt("xoffset", tokens, ref at, out xo)
            || !ReadInt("yoffset", tokens, ref at, out yo) || !ReadInt("xadvance", tokens, ref at, out xa))
            return false;
        // A glyph that cannot be placed is dropped and the font read on: a code beyond 16 bits would take the
        // place of another character, a rectangle past the atlas would draw other glyphs' texels.
        if (id < 0 || id > char.MaxValue)
        {
            Warn("character " + id + " is not a 16-bit character code; it is dropped.");
            return true;
        }
        if (x < 0 || y < 0 || w < 0 || h < 0 || (long)x + w > textureWidth || (long)y + h > textureHeight)
        {
            Warn("character " + id + " at (" + x + ", " + y + ") size " + w + " x " + h + " lies outside the "
                 + textureWidth + " x " + textureHeight + " atlas; it is dropped.");
            return true;
        }

        var glyph = new SpriteGlyph();
        glyphs[slot] = glyph;
        glyph.id = id;
        glyph.xOffset = xo;
        glyph.yOffset = -yo;
        glyph.xAdvance = xa;

        float W = textureWidth, H = textureHeight;
        float u = x / W + halfTexel.x;
        float v = (1f - y / H) - h / H + halfTexel.y;
        float width = (x / W + w / W + texelInset.x) - u;
        float height = ((1f - y / H) + texelInset.y) - v;
        glyph.uvRect = new Rect(u, v, width, height);
        charMap[(char)id] = slot;
        return true;
    }

    public void ReadKerningCountLine(string line)
    {
        string[] parts = line.Split('=');
        if (parts.Length < 2
            || !int.TryParse(parts[1].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out kerningCount)
            || kerningCount < 0)
        {
            Fail("its kerning count is not a whole number.");
            kerningCount = 0;
        }
    }

    public bool ReadKerningLine(string line)
    {
        string trimmed = line.Trim();
        if (FirstToken(trimmed) != kKerningKeyword)
            return false;
        string[] tokens = Tokens(trimmed);
        int at = 1;
        int first, second, amount;
        if (!ReadInt("first", tokens, ref at, out first) || !ReadInt("second", tokens, ref at, out second)
            || !ReadInt("amount", tokens, ref at, out amount))
            return false;
        SpriteGlyph glyph = second >= 0 && second <= char.MaxValue ? GetGlyph((char)second) : null;
        if (glyph == null)
        {
            Debug.LogWarning("Font definition \"" + DefinitionName + "\": a kerning pair names character " + second
                             + ", which has no glyph; the pair is dropped.");
            return true;
        }
        if (first < 0 || first > char.MaxValue)
            return true;
        if (glyph.kernings == null)
        {
            glyph.kernings = new Dictionary<char, float>();
            glyph.baseKernings = new Dictionary<char, float>();
        }
        glyph.kernings[(char)first] = amount;
        glyph.baseKernings[(char)first] = amount;
        return true;
    }

    public void SetScale(float x)
    {
        float old = scale;
        scale = x;
        if (old == x || glyphs == null)
            return;
        ++metricsChanges;
        foreach (SpriteGlyph glyph in glyphs)
        {
            if (glyph == null)
                continue;
            glyph.xAdvance *= scale;
            if (glyph.kernings == null)
                continue;
            foreach (char key in new List<char>(glyph.kernings.Keys))
                glyph.kernings[key] = glyph.baseKernings[key] * scale;
        }
    }

    public SpriteGlyph GetGlyph(char c)
    {
        if (c < kDirectCount && directGlyphs != null)
            return directGlyphs[c];
        int slot;
        if (glyphs != null && charMap.TryGetValue(c, out slot) && slot < glyphs.Length)
            return glyphs[slot];
        return null;
    }

    public bool HasGlyph(char c)
    {
        if (c < kDirectCount && directGlyphs != null)
            return directGlyphs[c] != null;
        return charMap.ContainsKey(c);
    }

    public float GetAdvance(char c)
    {
        SpriteGlyph glyph = GetGlyph(c);
        return glyph != null ? glyph.xAdvance : 0f;
    }

    public float GetAdvanceAfter(char previous, char c)
    {
        SpriteGlyph glyph = GetGlyph(c);
        return glyph != null ? glyph.xAdvance + glyph.GetKerning(previous) : 0f;
    }

    public float MeasureWidth(string s)
    {
        if (string.IsNullOrEmpty(s))
            return 0f;
        return MeasureRange(s, 0, s.Length - 1);
    }

    public float MeasureRange(string t, int a, int b)
    {
        if (t == null || a < 0 || a >= t.Length || b < a)
            return 0f;
        if (b > t.Length - 1)
            b = t.Length - 1;
        float width = GetAdvance(t[a]);
        for (int i = a + 1; i <= b; ++i)
            width += GetAdvanceAfter(t[i - 1], t[i]);
        return width;
    }

    public float MeasureRange(StringBuilder t, int a, int b)
    {
        if (t == null || a < 0 || a >= t.Length || b < a)
            return 0f;
        if (b > t.Length - 1)
            b = t.Length - 1;
        float width = GetAdvance(t[a]);
        for (int i = a + 1; i <= b; ++i)
            width += GetAdvanceAfter(t[i - 1], t[i]);
        return width;
    }

    public static bool IsKeptCharacter(char c)
    {
        return kKeptCharacters.IndexOf(c) >= 0;
    }

    // The string itself when nothing is dropped, so a text of known glyphs costs no copy.
    public string StripMissingGlyphs(string s)
    {
        if (s == null)
            return "";
        if (!HasMissingGlyphs(s))
            return s;
        var kept = new StringBuilder(s.Length);
        foreach (char c in s)
            if (HasGlyph(c) || IsKeptCharacter(c))
                kept.Append(c);
        return kept.ToString();
    }

    public bool HasMissingGlyphs(string s)
    {
        if (s == null)
            return false;
        foreach (char c in s)
            if (!HasGlyph(c) && !IsKeptCharacter(c))
                return true;
        return false;
    }
}

// One parsed font per definition asset for the whole run.
public static class SpriteFontCache
{
    public static SpriteFont[] fonts = new SpriteFont[0];

    public static SpriteFont GetFont(TextAsset asset)
    {
        if (!asset)
            return null;
        for (int i = 0; i < fonts.Length; ++i)
        {
            if (fonts[i].definition != asset)
                continue;
            if (!Application.isPlaying)
            {
                var reread = new SpriteFont(asset);
                if (reread.failed)
                    return null;
                fonts[i] = reread;
            }
            return fonts[i];
        }
        var font = new SpriteFont(asset);
        if (font.failed)
            return null;
        Append(font);
        return font;
    }

    public static void Append(SpriteFont font)
    {
        var longer = new SpriteFont[fonts.Length + 1];
        Array.Copy(fonts, longer, fonts.Length);
        longer[fonts.Length] = font;
        fonts = longer;
    }
}
