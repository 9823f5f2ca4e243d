using System;
using System.Collections.Generic;

namespace VantleEngine
{
    // Attribute queries the engine asks of script classes.
    internal static class AttributeHelperEngine
    {
        // The types named by the class's RequireComponent attributes, walking up to MonoBehaviour.
        public static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> result = null;
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                object[] attributes = klass.GetCustomAttributes(typeof(RequireComponent), false);
                foreach (object item in attributes)
                {
                    RequireComponent attribute = (RequireComponent)item;
                    if (result == null && attributes.Length == 1 && klass.BaseType == typeof(MonoBehaviour))
                        return new Type[] { attribute.m_Type0, attribute.m_Type1, attribute.m_Type2 };
                    if (result == null)
                        result = new List<Type>();
                    if (attribute.m_Type0 != null)
                        result.Add(attribute.m_Type0);
                    if (attribute.m_Type1 != null)
                        result.Add(attribute.m_Type1);
                    if (attribute.m_Type2 != null)
                        result.Add(attribute.m_Type2);
                }
                klass = klass.BaseType;
            }
            return result == null ? null : result.ToArray();
        }

        // Whether the class or one of its bases up to MonoBehaviour carries ExecuteInEditMode itself.
        public static bool CheckIsEditorScript(Type klass)
        {
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                if (klass.GetCustomAttributes(typeof(ExecuteInEditMode), false).Length > 0)
                    return true;
                klass = klass.BaseType;
            }
            return false;
        }
    }
}
