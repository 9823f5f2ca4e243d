using System;
using System.Collections.Generic;
using System.Reflection;
using System.Reflection.Emit;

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

    // Reads and writes of members and default construction, made once per member or type: compiled
    // methods where the runtime can make them, reflection otherwise. Failures inside the member's own
    // code reach the caller as reflection reports them (wrapped in TargetInvocationException).
    internal static class MemberAccessors
    {
        public static Func<object, object> Getter(Type owner, MemberInfo member)
        {
            var field = member as FieldInfo;
            var property = member as PropertyInfo;
            MethodInfo get = property != null ? property.GetGetMethod() : null;
            Func<object, object> compiled = null;
            if (field != null || get != null)
            {
                compiled = Compile<Func<object, object>>("get_" + member.Name, typeof(object),
                    new[] {typeof(object)}, il =>
                    {
                        il.Emit(OpCodes.Ldarg_0);
                        EmitOwner(il, owner);
                        Type type;
                        if (field != null)
                        {
                            il.Emit(OpCodes.Ldfld, field);
                            type = field.FieldType;
                        }
                        else
                        {
                            il.Emit(owner.IsValueType ? OpCodes.Call : OpCodes.Callvirt, get);
                            type = property.PropertyType;
                        }
                        if (type.IsValueType)
                        {
                            il.Emit(OpCodes.Box, type);
                        }
                        il.Emit(OpCodes.Ret);
                    });
            }
            if (field != null)
            {
                return compiled ?? field.GetValue;
            }
            if (compiled == null)
            {
                return obj => property.GetValue(obj, null);
            }
            return obj =>
            {
                try
                {
                    return compiled(obj);
                }
                catch (Exception e)
                {
                    throw new TargetInvocationException(e);
                }
            };
        }

        public static Action<object, object> Setter(Type owner, MemberInfo member)
        {
            var field = member as FieldInfo;
            var property = member as PropertyInfo;
            MethodInfo set = property != null ? property.GetSetMethod() : null;
            Action<object, object> compiled = null;
            if ((field != null && !field.IsInitOnly && !field.IsLiteral) || set != null)
            {
                compiled = Compile<Action<object, object>>("set_" + member.Name, null,
                    new[] {typeof(object), typeof(object)}, il =>
                    {
                        il.Emit(OpCodes.Ldarg_0);
                        EmitOwner(il, owner);
                        il.Emit(OpCodes.Ldarg_1);
                        Type type = field != null ? field.FieldType : property.PropertyType;
                        il.Emit(type.IsValueType ? OpCodes.Unbox_Any : OpCodes.Castclass, type);
                        if (field != null)
                        {
                            il.Emit(OpCodes.Stfld, field);
                        }
                        else
                        {
                            il.Emit(owner.IsValueType ? OpCodes.Call : OpCodes.Callvirt, set);
                        }
                        il.Emit(OpCodes.Ret);
                    });
            }
            if (field != null)
            {
                return compiled ?? field.SetValue;
            }
            if (compiled == null)
            {
                return (obj, value) => property.SetValue(obj, value, null);
            }
            return (obj, value) =>
            {
                try
                {
                    compiled(obj, value);
                }
                catch (Exception e)
                {
                    throw new TargetInvocationException(e);
                }
            };
        }

        // Default construction of a class with a public parameterless constructor; anything else (value
        // types included) through Activator, as before.
        public static Func<object> Constructor(Type type)
        {
            ConstructorInfo ctor = type.IsValueType || type.IsAbstract
                ? null
                : type.GetConstructor(BindingFlags.Public | BindingFlags.Instance, null, Type.EmptyTypes, null);
            Func<object> compiled = ctor == null
                ? null
                : Compile<Func<object>>("new_" + type.Name, typeof(object), Type.EmptyTypes, il =>
                {
                    il.Emit(OpCodes.Newobj, ctor);
                    il.Emit(OpCodes.Ret);
                });
            if (compiled == null)
            {
                return () => Activator.CreateInstance(type);
            }
            return () =>
            {
                try
                {
                    return compiled();
                }
                catch (Exception e)
                {
                    throw new TargetInvocationException(e);
                }
            };
        }

        private static void EmitOwner(ILGenerator il, Type owner)
        {
            il.Emit(owner.IsValueType ? OpCodes.Unbox : OpCodes.Castclass, owner);
        }

        private static TDelegate Compile<TDelegate>(string name, Type returnType, Type[] parameters,
            Action<ILGenerator> body) where TDelegate : class
        {
            try
            {
                var method = new DynamicMethod(name, returnType, parameters, typeof(MemberAccessors).Module, true);
                body(method.GetILGenerator());
                return method.CreateDelegate(typeof(TDelegate)) as TDelegate;
            }
            catch (Exception)
            {
                // No code generation here (an ahead-of-time runtime): reflection does the work.
                return null;
            }
        }
    }
}
