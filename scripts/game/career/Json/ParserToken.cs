namespace JsonTree
{
    // Symbols shared by the lexer and the reader's grammar; single characters are tokens by their code.
    public enum ParserToken
    {
        None = 65536,
        Number,
        True,
        False,
        Null,
        StringText,
        Character,
        Document,
        Object,
        ObjectBody,
        Member,
        MemberTail,
        Array,
        ArrayBody,
        Value,
        ElementTail,
        String,
        End,
        Empty,
    }
}
