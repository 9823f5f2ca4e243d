namespace JsonTree
{
    // The kind of a JsonData value. Float sits between Double and Boolean.
    public enum JsonType
    {
        None = 0,
        Object = 1,
        Array = 2,
        String = 3,
        Int = 4,
        Long = 5,
        Double = 6,
        Float = 7,
        Boolean = 8,
    }
}
