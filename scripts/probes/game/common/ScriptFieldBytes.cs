using System;
using System.Collections.Generic;

// A script's stored fields: 32-bit numbers, booleans in four bytes, references as a file and a path ID,
// arrays and lists with their count first.
public class ScriptFieldBytes
{
    private readonly List<byte> bytes = new List<byte>();

    public ScriptFieldBytes Int(params int[] values)
    {
        foreach (int v in values)
            bytes.AddRange(BitConverter.GetBytes(v));
        return this;
    }

    public ScriptFieldBytes Float(params float[] values)
    {
        foreach (float v in values)
            bytes.AddRange(BitConverter.GetBytes(v));
        return this;
    }

    public ScriptFieldBytes Bool(bool v)
    {
        return Int(v ? 1 : 0);
    }

    public ScriptFieldBytes Null(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Int(0, 0);
        return this;
    }

    public byte[] ToArray()
    {
        return bytes.ToArray();
    }
}
