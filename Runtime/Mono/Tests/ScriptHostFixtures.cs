using System;

namespace ScriptHostFixtures
{
    // Classes the script host constructs without arguments.
    public class Counted
    {
        public int value;

        public Counted()
        {
            value = 42;
        }
    }

    public class CountedBase
    {
        public int baseValue;

        public CountedBase()
        {
            baseValue = 7;
        }
    }

    // Declares no constructor without parameters of its own.
    public class OnlyWithArguments : CountedBase
    {
        public OnlyWithArguments(int value)
        {
            baseValue = value;
        }
    }

    public class Refusing
    {
        public Refusing()
        {
            throw new InvalidOperationException("refused"); // RefusingLine
        }
    }
}
