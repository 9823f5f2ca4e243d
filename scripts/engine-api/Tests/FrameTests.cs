using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "engine-api-core")]
    public class BindingFrameTests
    {
        [Test]
        public void EveryRegisteredCallIsDeclaredAndEveryDeclarationHasABody()
        {
            var declared = new HashSet<string>();
            const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                     BindingFlags.Static | BindingFlags.DeclaredOnly;
            foreach (Type type in typeof(Object).Assembly.GetTypes())
                foreach (MethodBase method in type.GetMethods(all))
                    if ((method.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) != 0)
                        declared.Add(type.FullName + "::" + method.Name);
            foreach (Type type in typeof(Object).Assembly.GetTypes())
                foreach (ConstructorInfo ctor in type.GetConstructors(all))
                    if ((ctor.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) != 0)
                        declared.Add(type.FullName + "::" + ctor.Name);

            var undeclared = new List<string>();
            foreach (string name in EngineApiProbe.RegisteredInternalCalls())
                if (!declared.Contains(name))
                    undeclared.Add(name);
            Assert.IsEmpty(undeclared, "registered without a managed declaration");
            // The immediate-mode GUI's bindings are not built yet; everything else must be bound.
            var pending = new HashSet<string> {
                "VantleEngine.GUIUtility::Internal_GetKeyboardControl",
                "VantleEngine.GUIUtility::Internal_SetKeyboardControl",
            };
            var unbound = new List<string>();
            foreach (string name in EngineApiProbe.DeclaredInternalCallsWithoutBody())
                if (!pending.Contains(name))
                    unbound.Add(name);
            Assert.IsEmpty(unbound, "declared without a registered body");
            Assert.Contains("VantleEngine.Transform::INTERNAL_get_position", EngineApiProbe.RegisteredInternalCalls());
        }

        [Test]
        public void ACachedPointerOfAnotherClassIsNotCast()
        {
            GameObject go = new GameObject("frame");
            Transform transform = go.transform;
            EngineApiProbe.SetCachedPointer(transform, go);
            Assert.Throws<NullReferenceException>(() => { Vector3 unused = transform.position; });
            Assert.Throws<NullReferenceException>(() => transform.Translate(1, 2, 3));
            EngineApiProbe.ClearCachedPointer(transform);
            transform.position = new Vector3(4, 5, 6);
            Assert.AreEqual(new Vector3(4, 5, 6), transform.position);

            // Without a cached pointer, an instance ID of another class resolves to nothing too.
            Transform impostor = Wrappers.SecondWrapper<Transform>(go, go.GetInstanceID());
            Assert.Throws<NullReferenceException>(() => { Vector3 unused = impostor.position; });
            Transform byID = Wrappers.SecondWrapper<Transform>(transform, transform.GetInstanceID());
            Assert.AreEqual(new Vector3(4, 5, 6), byID.position);
            EngineApiProbe.DestroyNow(go);
        }

        [Test]
        public void AWrapperOfAnObjectInAFileLoadsItOnUse()
        {
            string path = System.IO.Path.Combine(System.IO.Path.GetTempPath(),
                                                 "vantle-engine-api-" + System.Diagnostics.Process.GetCurrentProcess().Id);
            int id = EngineApiProbe.WriteTextAssetFile(path, "stored text");
            Assert.Greater(id, 0);
            Assert.IsFalse(EngineApiProbe.IsObjectLoaded(id));
            TextAsset wrapper = Wrappers.SecondWrapper<TextAsset>(null, id);
            Assert.AreEqual("stored text", wrapper.name);
            Assert.IsTrue(EngineApiProbe.IsObjectLoaded(id));
            Assert.IsTrue(wrapper);
            System.IO.File.Delete(path);
        }

        [Test]
        public void BooleansCountTheLowByte()
        {
            // (argument, true)
            object[][] cases = {
                new object[] { 0, false }, new object[] { 1, true }, new object[] { 256, false },
                new object[] { 65535, true }, new object[] { 65536, false }, new object[] { 0x1FF, true },
                new object[] { -256, false },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((bool)c[1] ? 1 : 0, EngineApiProbe.BooleanArgument((int)c[0]), c[0].ToString());
        }

        [Test]
        public void PropertyNamesOnBothPathsGiveTheIDOfTheSameText()
        {
            string[] names = {
                "_Color", new string('a', 255), new string('b', 256), new string('c', 254) + "\u00e9",
                "\u65e5\u672c", "",
            };
            var ids = new HashSet<int>();
            foreach (string name in names)
            {
                int id = EngineApiProbe.ShaderPropertyID(name);
                Assert.AreEqual(name, EngineApiProbe.ShaderPropertyName(id), "length " + name.Length);
                Assert.AreEqual(id, EngineApiProbe.ShaderPropertyID(string.Copy(name)));
                ids.Add(id);
            }
            Assert.AreEqual(names.Length, ids.Count);
        }

        [Test]
        public void NamesAreKnownByTheirTextWhateverStringObjectCarriesThem()
        {
            // Many fresh string objects, a collection in between, then copies again.
            var ids = new Dictionary<string, int>();
            for (int i = 0; i < 300; ++i)
            {
                string name = "_Slot" + i;
                ids[name] = EngineApiProbe.ShaderPropertyID(name);
            }
            for (int i = 0; i < 10000; ++i)
                GC.KeepAlive(new string('x', i % 40));
            GC.Collect();
            foreach (KeyValuePair<string, int> entry in ids)
            {
                Assert.AreEqual(entry.Value, EngineApiProbe.ShaderPropertyID(string.Copy(entry.Key)), entry.Key);
                Assert.AreEqual(entry.Key, EngineApiProbe.ShaderPropertyName(entry.Value));
            }
            Assert.AreEqual(300, new HashSet<int>(ids.Values).Count);

            // One string object whose characters change in place.
            string changing = new string('q', 6);
            int before = EngineApiProbe.ShaderPropertyID(changing);
            GCHandle pinned = GCHandle.Alloc(changing, GCHandleType.Pinned);
            try
            {
                Marshal.Copy("_Other".ToCharArray(), 0, pinned.AddrOfPinnedObject(), 6);
            }
            finally
            {
                pinned.Free();
            }
            Assert.AreEqual("_Other", changing);
            int after = EngineApiProbe.ShaderPropertyID(changing);
            Assert.AreNotEqual(before, after);
            Assert.AreEqual("_Other", EngineApiProbe.ShaderPropertyName(after));
            Assert.AreEqual("qqqqqq", EngineApiProbe.ShaderPropertyName(before));
        }

        [Test]
        public void ANullThirdRecordRaisesAfterTwoConverted()
        {
            var thrown = Assert.Throws<NullReferenceException>(
                () => EngineApiProbe.ConvertRecords(new object[] { 1, 2, null, 4 }));
            Assert.AreEqual("(null)", thrown.Message);
            Assert.AreEqual(2, EngineApiProbe.LastConvertedRecordCount());
            Assert.Throws<NullReferenceException>(() => EngineApiProbe.ConvertRecords(null));
            Assert.AreEqual(3, EngineApiProbe.ConvertRecords(new object[] { 1, 2, 3 }));
        }
    }
}
