using System;

namespace JsonTree
{
    // The error of the JSON code: writer validation and mapping failures.
    public class JsonException : ApplicationException
    {
        public JsonException() {}

        public JsonException(ParserToken token)
            : base(string.Format("Invalid token '{0}' in input string", token)) {}

        public JsonException(ParserToken token, Exception inner)
            : base(string.Format("Invalid token '{0}' in input string", token), inner) {}

        public JsonException(int c)
            : base(string.Format("Invalid character '{0}' in input string", (char)c)) {}

        public JsonException(int c, Exception inner)
            : base(string.Format("Invalid character '{0}' in input string", (char)c), inner) {}

        public JsonException(string message) : base(message) {}

        public JsonException(string message, Exception inner) : base(message, inner) {}
    }
}
