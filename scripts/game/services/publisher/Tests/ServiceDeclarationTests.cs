using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.InteropServices;
using NUnit.Framework;

namespace GameServices.Tests
{
    // The declaring classes against the natives of the running engine host: every declaration finds its
    // function, and texts, booleans and numbers cross as the natives give them.
    [TestFixture, Property("Label", "services-natives")]
    public class ServiceDeclarationTests
    {
        [DllImport("libdl.so.2")]
        private static extern IntPtr dlopen(string file, int mode);
        [DllImport("libdl.so.2")]
        private static extern IntPtr dlsym(IntPtr handle, string name);

        private static readonly Type[] Declaring =
        {
            typeof(iOS), typeof(iOS.Locale), typeof(NotificationManager), typeof(RateTheAppNagger),
            typeof(RateTheAppWaiter), typeof(PerformanceStats), typeof(AnalyticsBinding), typeof(ZorBinding),
            typeof(MediationInterface), typeof(InterstitialNetworkInterface), typeof(ContentUnitInterface),
        };

        [Test]
        public void EveryDeclarationNamesAFunctionTheProcessExports()
        {
            IntPtr self = dlopen(null, 2);
            var missing = new List<string>();
            int count = 0;
            foreach (Type type in Declaring)
                foreach (MethodInfo method in type.GetMethods(BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic))
                {
                    var import = (DllImportAttribute)Attribute.GetCustomAttribute(method, typeof(DllImportAttribute));
                    if (import == null)
                        continue;
                    ++count;
                    Assert.AreEqual("__Internal", import.Value, method.Name);
                    if (dlsym(self, import.EntryPoint ?? method.Name) == IntPtr.Zero)
                        missing.Add(type.Name + "." + method.Name);
                }
            Assert.AreEqual(new string[0], missing.ToArray());
            Assert.AreEqual(26 + 21 + 6 + 11 + 2 + 2 + 3 + 7 + 16 + 8 + 5 + 6, count);
        }

        // The per-frame status steps: the same name comes back as the same string, made once; the native copy
        // is freed either way.
        [Test]
        public void StatusNamesAreMadeOnceAndComeBackAsTheSameString()
        {
            string first = StatusNames.Take(Marshal.StringToHGlobalAnsi("ZOR_TEST_STATUS_A"));
            Assert.AreEqual("ZOR_TEST_STATUS_A", first);
            Assert.AreSame(first, StatusNames.Take(Marshal.StringToHGlobalAnsi("ZOR_TEST_STATUS_A")));
            string[] others = { "ZOR_TEST_STATUS_AB", "ZOR_TEST_STATUS_", "ZOR_TEST_STATUS_B", "" };
            foreach (string other in others)
            {
                string taken = StatusNames.Take(Marshal.StringToHGlobalAnsi(other));
                Assert.AreEqual(other, taken);
                Assert.AreSame(taken, StatusNames.Take(Marshal.StringToHGlobalAnsi(other)), other);
            }
            // Other texts are made each time.
            Assert.AreEqual("J\u00fcrgen", StatusNames.Take(Marshal.StringToHGlobalAnsi("J\u00fcrgen")));
            Assert.IsNull(StatusNames.Take(IntPtr.Zero));
            string portal = ZorBinding.PortalUpdate();
            StringAssert.StartsWith("ZOR_PORTAL_STATUS_", portal);
            StringAssert.StartsWith("ZOR_METRICS_STATUS_", ZorBinding.MetricsUpdate());
        }

        [Test]
        public void TextsCrossAsUTF8AndAMissingTextIsNull()
        {
            Assert.AreEqual("en", iOS.Locale.GetLanguages(3));
            Assert.IsNull(iOS.Locale.GetLanguages(0));
            string path = Path.Combine(Path.GetTempPath(), "vantle-declarations-" + Guid.NewGuid().ToString("N") + ".gz");
            try
            {
                Assert.IsTrue(iOS.ZLIBCompressTextToFile(path, "J\u00fcrgen \u2014 \u00e9t\u00e9"));
                Assert.AreEqual("J\u00fcrgen \u2014 \u00e9t\u00e9", iOS.ZLIBDecompressTextFromFile(path));
            }
            finally
            {
                File.Delete(path);
            }
            Assert.AreEqual("", iOS.ZLIBDecompressTextFromFile(path));
        }

        [Test]
        public void TheKeychainKeepsTextsBooleansAndTimesOfItsSlots()
        {
            iOS.KeychainDestroyWrapper();
            string item = "declarations-" + Guid.NewGuid().ToString("N");
            iOS.KeychainCreateWrapper(item);
            try
            {
                iOS.KeychainWriteString(eKeychain.Account, "J\u00fcrgen");
                iOS.KeychainWriteBoolean(eKeychain.IsInvisible, true);
                iOS.KeychainWriteTimestamp(eKeychain.CreationDate, 1356998400);
                Assert.AreEqual("J\u00fcrgen", iOS.KeychainReadString(eKeychain.Account));
                Assert.AreEqual(item, iOS.KeychainReadString(eKeychain.Service));
                Assert.IsNull(iOS.KeychainReadString(eKeychain.Comment));
                Assert.IsTrue(iOS.KeychainReadBoolean(eKeychain.IsInvisible));
                Assert.IsFalse(iOS.KeychainReadBoolean(eKeychain.IsNegative));
                Assert.AreEqual(1356998400, iOS.KeychainReadTimestamp(eKeychain.CreationDate));
            }
            finally
            {
                Assert.AreEqual(0, iOS.KeychainDestroyWrapper());
            }
            string uuid = iOS.GetUUID();
            Assert.AreEqual(36, uuid.Length);
            Assert.AreEqual(uuid, iOS.GetUUID());
            Assert.IsNull(iOS.KeychainReadString(eKeychain.Account));
        }
    }
}
