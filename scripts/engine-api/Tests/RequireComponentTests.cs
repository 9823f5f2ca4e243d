using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class Plain : MonoBehaviour
    {
    }

    [RequireComponent(typeof(Transform))]
    public class NeedsTransform : MonoBehaviour
    {
    }

    [RequireComponent(typeof(Transform), null, typeof(Collider))]
    public class NeedsWithGap : MonoBehaviour
    {
    }

    [RequireComponent(typeof(Collider))]
    public class DerivedNeeds : NeedsTransform
    {
    }

    public class InheritsOnly : NeedsTransform
    {
    }

    [ExecuteInEditMode]
    public class EditModeScript : MonoBehaviour
    {
    }

    public class EditModeDerived : EditModeScript
    {
    }

    public class EditModeGrandchild : EditModeDerived
    {
    }

    [TestFixture, Property("Label", "engine-fidelity-core")]
    public class EditModeScriptTests
    {
        [Test]
        public void TheEditModeAttributeIsFoundOnTheClassOrABase()
        {
            System.Reflection.MethodInfo check = typeof(MonoBehaviour).Assembly
                .GetType("VantleEngine.AttributeHelperEngine")
                .GetMethod("CheckIsEditorScript", System.Reflection.BindingFlags.Static |
                                                      System.Reflection.BindingFlags.Public |
                                                      System.Reflection.BindingFlags.NonPublic);
            object[][] cases =
            {
                new object[] { typeof(Plain), false },
                new object[] { typeof(NeedsTransform), false },
                new object[] { typeof(EditModeScript), true },
                new object[] { typeof(EditModeDerived), true },
                new object[] { typeof(EditModeGrandchild), true },
                new object[] { typeof(MonoBehaviour), false },
                new object[] { null, false },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((bool)c[1], (bool)check.Invoke(null, new object[] { c[0] }),
                                c[0] == null ? "null" : ((Type)c[0]).Name);
        }
    }

    [TestFixture, Property("Label", "script-host")]
    public class RequireComponentTests
    {
        [Test]
        public void RequiredTypesAreReadFromTheClassAndItsBases()
        {
            object[][] cases =
            {
                new object[] { typeof(Plain), new string[0] },
                new object[] { typeof(NeedsTransform), new[] { "VantleEngine.Transform" } },
                new object[] { typeof(NeedsWithGap), new[] { "VantleEngine.Transform", "VantleEngine.Collider" } },
                new object[] { typeof(DerivedNeeds), new[] { "VantleEngine.Collider", "VantleEngine.Transform" } },
                new object[] { typeof(InheritsOnly), new[] { "VantleEngine.Transform" } },
            };
            foreach (object[] c in cases)
                CollectionAssert.AreEqual((string[])c[1], Probe.RequiredComponentTypes((Type)c[0]),
                                          ((Type)c[0]).Name);
        }
    }
}
