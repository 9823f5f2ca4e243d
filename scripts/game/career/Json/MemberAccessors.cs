using System;
using System.Collections.Generic;
using System.Reflection;

namespace JsonTree
{
    // A map keyed by type, filled under its own lock and read without one: a filled entry goes into a
    // new copy of the map, so a reader never sees a map being changed.
    internal sealed class TypeCache<T>
    {
        private volatile Dictionary<Type, T> entries = new Dictionary<Type, T>();
        private readonly object fillLock = new object();

        public T Get(Type type, Func<Type, T> fill)
        {
            T value;
            if (entries.TryGetValue(type, out value))
            {
                return value;
            }
            lock (fillLock)
            {
                if (entries.TryGetValue(type, out value))
                {
                    return value;
                }
                value = fill(type);
                var copy = new Dictionary<Type, T>(entries);
                copy[type] = value;
                entries = copy;
                return value;
            }
        }

        public void Clear()
        {
            lock (fillLock)
            {
                entries = new Dictionary<Type, T>();
            }
        }
    }

    // Reads and writes of members and default construction, made once per member or type, through
    // reflection: the player runs ahead of time only, where no code can be generated. Failures inside the
    // member's own code reach the caller as reflection reports them (wrapped in TargetInvocationException).
    internal static class MemberAccessors
    {
        public static Func<object, object> Getter(MemberInfo member)
        {
            var field = member as FieldInfo;
            if (field != null)
            {
                return field.GetValue;
            }
            var property = (PropertyInfo)member;
            return obj => property.GetValue(obj, null);
        }

        public static Action<object, object> Setter(MemberInfo member)
        {
            var field = member as FieldInfo;
            if (field != null)
            {
                return field.SetValue;
            }
            var property = (PropertyInfo)member;
            return (obj, value) => property.SetValue(obj, value, null);
        }

        // Default construction of a class with a public parameterless constructor; anything else (value
        // types included) through Activator.
        public static Func<object> Constructor(Type type)
        {
            ConstructorInfo ctor = type.IsValueType || type.IsAbstract
                ? null
                : type.GetConstructor(BindingFlags.Public | BindingFlags.Instance, null, Type.EmptyTypes, null);
            if (ctor == null)
            {
                return () => Activator.CreateInstance(type);
            }
            return () => ctor.Invoke(null);
        }
    }
}
