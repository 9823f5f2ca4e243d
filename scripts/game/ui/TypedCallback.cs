using System;

// A typed callback handed on where an untyped one is taken: the argument is cast to the callback's type (an
// argument of another type fails with the cast error before the callback is called).
public sealed class TypedCallback<T>
{
    public Action<T> callback;

    public void Invoke(object value)
    {
        T typed = (T)value;
        callback(typed);
    }
}

// The same with one more argument passed on as it is.
public sealed class TypedCallback<T, TExtra>
{
    public Action<T, TExtra> callback;

    public void Invoke(object value, TExtra extra)
    {
        T typed = (T)value;
        callback(typed, extra);
    }
}
