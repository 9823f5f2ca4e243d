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
