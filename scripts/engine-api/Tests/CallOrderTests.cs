using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class OrderScript : MonoBehaviour
    {
        public OrderScript() { Calls.Add("ctor"); }
        void Awake() { Calls.Add("Awake"); }
        void OnEnable() { Calls.Add("OnEnable"); }
        void Start() { Calls.Add("Start"); }
        void Update() { Calls.Add("Update"); }
        void LateUpdate() { Calls.Add("LateUpdate"); }
        void OnDisable() { Calls.Add("OnDisable"); }
        void OnDestroy() { Calls.Add("OnDestroy"); }
    }

    public class AwakeDisables : MonoBehaviour
    {
        void Awake() { Calls.Add("Awake"); Probe.SetEnabled(this, false); }
        void OnEnable() { Calls.Add("OnEnable"); }
        void Start() { Calls.Add("Start"); }
        void Update() { Calls.Add("Update"); }
        void OnDisable() { Calls.Add("OnDisable"); }
    }

    public class StartOnly : MonoBehaviour
    {
        void Start() { Calls.Add("Start"); }
    }

    public class FixedScript : MonoBehaviour
    {
        void Start() { Calls.Add("Start"); }
        void FixedUpdate() { Calls.Add("FixedUpdate"); }
        void Update() { Calls.Add("Update"); }
    }

    public class SelfDestroyer : MonoBehaviour
    {
        void Awake() { Calls.Add("Awake"); }
        void OnDisable() { Calls.Add("OnDisable"); }
        void OnDestroy()
        {
            Calls.Add("OnDestroy");
            Probe.DestroyImmediate(Probe.GameObjectOf(this));
        }
    }

    public class Settings : ScriptableObject
    {
        void Awake() { Calls.Add("Awake"); }
        void OnEnable() { Calls.Add("OnEnable"); }
        void OnDisable() { Calls.Add("OnDisable"); }
        void OnDestroy() { Calls.Add("OnDestroy"); }
        void Update() { Calls.Add("Update"); }
    }

    public class ThrowingAwake : MonoBehaviour
    {
        void Awake() { Calls.Add("Awake"); throw new InvalidOperationException("awake failed"); }
        void Update() { Calls.Add("Update"); }
    }

    public class StayAndRender : MonoBehaviour
    {
        void OnCollisionStay() {}
        void OnWillRenderObject() {}
    }

    public class ExitOnly : MonoBehaviour
    {
        void OnCollisionExit() {}
    }

    [TestFixture, Property("Label", "script-behaviours")]
    public class CallOrderTests : FrameFixture
    {
        [Test]
        public void SupportedMessageMaskFollowsTheScriptsMethods()
        {
            GameObject go = Make("mask");
            Assert.AreEqual(0x11, Probe.SupportedMessages(Probe.AddScript(go, typeof(StayAndRender))));
            Assert.AreEqual(2, Probe.SupportedMessages(Probe.AddScript(go, typeof(ExitOnly))));
            Assert.AreEqual(0, Probe.SupportedMessages(Probe.AddScript(go, typeof(Marker))));
        }

        private struct Case
        {
            public string name;
            public Action run;
            public string[] expected;
        }

        [Test]
        public void CallsComeInTheirOrder()
        {
            var cases = new List<Case>();
            cases.Add(new Case {
                name = "loaded enabled",
                run = () => { Probe.LoadScript(Make("loaded"), typeof(OrderScript)); Frames(2); },
                expected = new[] { "ctor", "Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate" },
            });
            cases.Add(new Case {
                name = "added at run time",
                run = () => {
                    Probe.AddScript(Make("added"), typeof(OrderScript));
                    Calls.Add("|added");
                    Frames(1);
                },
                expected = new[] { "ctor", "Awake", "OnEnable", "|added", "Start", "Update", "LateUpdate" },
            });
            cases.Add(new Case {
                name = "Awake disables its behaviour",
                run = () => {
                    MonoBehaviour b = Probe.AddScript(Make("awake-disables"), typeof(AwakeDisables));
                    Frames(2);
                    Calls.Add("|enable");
                    Probe.SetEnabled(b, true);
                    Frames(1);
                },
                expected = new[] { "Awake", "OnDisable", "|enable", "OnEnable", "Start", "Update" },
            });
            cases.Add(new Case {
                name = "never-active game object",
                run = () => {
                    GameObject go = Make("inactive", false);
                    Probe.AddScript(go, typeof(OrderScript));
                    Frames(2);
                    Probe.DestroyImmediate(go);
                },
                expected = new[] { "ctor" },
            });
            cases.Add(new Case {
                name = "activated later",
                run = () => {
                    GameObject go = Make("later", false);
                    Probe.AddScript(go, typeof(OrderScript));
                    Frames(1);
                    Calls.Add("|activate");
                    Probe.SetActive(go, true);
                    Frames(1);
                    Calls.Add("|deactivate");
                    Probe.SetActive(go, false);
                    Frames(1);
                },
                expected = new[] { "ctor", "|activate", "Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                   "|deactivate", "OnDisable" },
            });
            cases.Add(new Case {
                name = "ScriptableObject",
                run = () => {
                    ScriptableObject settings = Probe.CreateScriptableObject(typeof(Settings));
                    Frames(1);
                    Probe.DestroyImmediate(settings);
                },
                expected = new[] { "OnEnable", "Awake", "OnDisable", "OnDestroy" },
            });
            cases.Add(new Case {
                name = "DestroyImmediate inside OnDestroy",
                run = () => {
                    MonoBehaviour b = Probe.AddScript(Make("self-destroyer"), typeof(SelfDestroyer));
                    Probe.DestroyImmediate(b);
                    Frames(1);
                },
                expected = new[] { "Awake", "OnDisable", "OnDestroy" },
            });
            cases.Add(new Case {
                name = "start without update",
                run = () => { Probe.AddScript(Make("start-only"), typeof(StartOnly)); Calls.Add("|added"); Frames(1); },
                expected = new[] { "|added", "Start" },
            });
            cases.Add(new Case {
                name = "throwing Awake",
                run = () => { Probe.AddScript(Make("throws"), typeof(ThrowingAwake)); Frames(1); },
                expected = new[] { "Awake", "Update" },
            });

            foreach (Case c in cases)
            {
                Calls.Log.Clear();
                Probe.ClearLog();
                c.run();
                CollectionAssert.AreEqual(c.expected, Calls.Take(), c.name);
                DestroyMadeNow();
                Calls.Log.Clear();
            }
        }

        [Test]
        public void DestroyInsideOnDestroyIsReportedAndOnDestroyRunsOnce()
        {
            MonoBehaviour b = Probe.AddScript(Make("self-destroyer"), typeof(SelfDestroyer));
            Calls.Log.Clear();
            Probe.DestroyImmediate(b);
            Assert.IsTrue(Probe.LogContains(
                "DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour"));
            Assert.AreEqual(1, Calls.Take().FindAll(e => e == "OnDestroy").Count);
            Assert.IsTrue(b == null);
        }

        [Test]
        public void FixedUpdateRunsEachFixedStepBeforeUpdate()
        {
            Probe.AddScript(Make("fixed"), typeof(FixedScript));
            Frames(1);
            // A 0.1 s frame holds five 0.02 s fixed steps; Start comes before the first of them.
            CollectionAssert.AreEqual(new[] { "Start", "FixedUpdate", "FixedUpdate", "FixedUpdate", "FixedUpdate",
                                              "FixedUpdate", "Update" },
                                      Calls.Take());
        }

        [Test]
        public void ThrownExceptionIsLoggedAndTheFrameGoesOn()
        {
            Probe.AddScript(Make("throws"), typeof(ThrowingAwake));
            Frames(1);
            Assert.IsTrue(Probe.ExceptionLogged("InvalidOperationException: awake failed"));
            CollectionAssert.AreEqual(new[] { "Awake", "Update" }, Calls.Take());
        }
    }
}
