using System;

namespace VantleEngine
{
    // Attribute queries the engine asks of script classes.
    internal static class AttributeHelperEngine
    {
        public static Type[] GetRequiredComponents(Type klass)
        {
            return null;
        }

        public static bool CheckIsEditorScript(Type klass)
        {
            return false;
        }
    }
}
