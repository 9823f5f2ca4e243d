using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using VantleEngine;

namespace ScriptFieldFixtures
{
    public class BoolThenInt : MonoBehaviour
    {
        public bool flag;
        public int number;
    }

    public class TwoBools : MonoBehaviour
    {
        public bool first;
        public bool second;
    }

    public class Values : MonoBehaviour
    {
        public Color32 colour;
        public Matrix4x4 matrix;
        public string text;
        public byte small;
        public float ratio;
        public double precise;
        public Vector2 v2;
        public Vector3 v3;
        public Vector4 v4;
        public Quaternion rotation;
        public Rect area;
        public Bounds box;
        public Color tint;
        public LayerMask mask;
    }

    public enum ByteEnum : byte { A, B, C }
    public enum IntEnum { X, Y, Z }
    public enum LongEnum : long { P, Q }
    public enum ShortEnum : short { S, T }

    public class Enums : MonoBehaviour
    {
        public ByteEnum small;
        public IntEnum normal;
        public LongEnum wide;
        public int after;
        public ShortEnum[] shorts;
        public int last;
    }

    public class ChainBase : MonoBehaviour
    {
        public int b;
    }

    public class ChainDerived : ChainBase
    {
        public int c;
    }

    public class Access : MonoBehaviour
    {
#pragma warning disable 169, 414, 649
        private int hidden;
        [SerializeField] private int shown;
        protected int prot;
        internal int intern;
        public int open;
        public readonly int fixedValue;
        public static int shared;
        [NonSerialized] public int transientValue;
        public const int Constant = 3;
        public long wide;
        public short half;
        public char letter;
        public uint unsigned;
        public object anything;
        public int end;
#pragma warning restore 169, 414, 649
    }

    [Serializable]
    public class Inner
    {
#pragma warning disable 169, 414, 649
        private int hiddenInner;
        public int visible;
#pragma warning restore 169, 414, 649
    }

    [SerializePrivateVariables]
    public class PrivateAll : MonoBehaviour
    {
#pragma warning disable 169, 414, 649
        private int p;
        protected int q;
        internal int r;
        public Inner inner;
#pragma warning restore 169, 414, 649
    }

    [Serializable]
    public class SelfNest
    {
        public int value;
        public SelfNest next;
        public int after;
    }

    public class SelfNesting : MonoBehaviour
    {
        public SelfNest root;
    }

    public class NotSerializable
    {
        public int value;
    }

    public class PlainNested : MonoBehaviour
    {
        public NotSerializable plain;
        public int after;
    }

    [Serializable] public class Chain9 { public int value; }
    [Serializable] public class Chain8 { public int value; public Chain9 next; public int after; }
    [Serializable] public class Chain7 { public int value; public Chain8 next; }
    [Serializable] public class Chain6 { public int value; public Chain7 next; }
    [Serializable] public class Chain5 { public int value; public Chain6 next; }
    [Serializable] public class Chain4 { public int value; public Chain5 next; }
    [Serializable] public class Chain3 { public int value; public Chain4 next; }
    [Serializable] public class Chain2 { public int value; public Chain3 next; }
    [Serializable] public class Chain1 { public int value; public Chain2 next; }

    public class DeepChain : MonoBehaviour
    {
        public Chain1 chain;
        public int tail;
    }

    [Serializable]
    public class Item
    {
        public int id;
        public string label;
        public static int made;
        public Item()
        {
            id = 100 + made++;
        }
    }

    public class Arrays : MonoBehaviour
    {
        public int[] ints;
        public List<float> floats;
        public List<int> nullList;
        public bool[] bools;
        public string[] strings;
        public double[] doubles;
        public Bounds[] boxes;
        public int[][] jagged;
        public List<List<int>> nested;
        public Item[] items;
        public int end;
    }

    public class EnemyScript : MonoBehaviour
    {
        public int hp;
    }

    public class Refs : MonoBehaviour
    {
        public Transform own;
        public GameObject nothing;
        public Transform[] three;
        public List<Transform> list;
        public EnemyScript enemy;
        public Camera cam;
    }

    // Behaviours that name each other: a pair of two classes, and a ring of one class. Each says whom it
    // names as it wakes.
    public class Rig : MonoBehaviour
    {
        public Spawner spawner;

        public void Awake()
        {
            Debug.Log("-> " + name + " names " + (spawner != null ? spawner.name : "nothing"));
        }
    }

    public class Spawner : MonoBehaviour
    {
        public MonoBehaviour target;

        public void Awake()
        {
            Debug.Log("-> " + name + " names " + (target != null ? target.name : "nothing"));
        }
    }

    public class Ring : MonoBehaviour
    {
        public Ring next;

        public void Awake()
        {
            Debug.Log("-> " + name + " names " + (next != null ? next.name : "nothing"));
        }
    }

    // A script object without a game object, and a behaviour that refers to one.
    public class Season : ScriptableObject
    {
        public string title;
        public int laps;
        public float[] times;
        public Season next;
    }

    public class SeasonHolder : MonoBehaviour
    {
        public Season season;
    }

    public class ScriptWhoseNameIsLongXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX : MonoBehaviour
    {
    }

    public class Curves : MonoBehaviour
    {
        public AnimationCurve curve;
        public int after;
    }

    // Every field kind, for the fuzz target and the level round trip.
    public class AllKinds : MonoBehaviour
    {
        public bool flag;
        public byte small;
        public int number;
        public float ratio;
        public double precise;
        public string text;
        public Vector2 v2;
        public Vector3 v3;
        public Vector4 v4;
        public Rect area;
        public Quaternion rotation;
        public Matrix4x4 matrix;
        public Bounds box;
        public Color tint;
        public Color32 colour;
        public LayerMask mask;
        public ByteEnum byteEnum;
        public IntEnum intEnum;
        public AnimationCurve curve;
        public Transform target;
        public EnemyScript enemy;
        public Inner inner;
        public int[] ints;
        public List<float> floats;
        public bool[] bools;
        public string[] strings;
        public Vector3[] points;
        public Matrix4x4[] matrices;
        public Color32[] colours;
        public Item[] items;
        public List<Item> itemList;
        public Transform[] targets;
        public List<Transform> targetList;
    }

    // Fields with initial values of their own, for the defaults of fields a source leaves out.
    public class Initialised : MonoBehaviour
    {
        public bool enabledFlag = true;
        public int count = 7;
        public float scale = 2.5f;
        public string title = "quarter mile";
        public IntEnum mode = IntEnum.Z;
        public Vector3 offset = new Vector3(1, 2, 3);
        public Inner inner = new Inner { visible = 4 };
        public int[] laps = { 3, 5 };
        public bool plain;
    }

    // A class whose type initialiser throws: no instance of it can be made.
    public class BrokenInitialiser : MonoBehaviour
    {
        static readonly int start = int.Parse("none");
        public int value = start;
    }

    // A class whose type initialiser calls a native plug-in function of the player.
    public class NativeInitialiser : MonoBehaviour
    {
        [DllImport("__Internal")]
        static extern string GetBuildSetting(string name);
        static readonly string address = GetBuildSetting("ZorPortalURL") ?? "";
        public bool enabledFlag = true;
        public int length = address.Length;
    }

    // Says when it wakes, by its game object's name.
    public class WakeLogger : MonoBehaviour
    {
        public void Awake()
        {
            Debug.Log("-> awake " + name);
        }
    }

    // Loads a resource prefab as its level loads and makes one instance of it.
    public class PrefabLoader : MonoBehaviour
    {
        public string path = "probe";

        public void Awake()
        {
            VantleEngine.Object prefab = Resources.Load(path);
            Debug.Log("-> loaded " + (prefab != null ? prefab.name : "nothing"));
            if (prefab != null)
                Instantiate(prefab);
        }
    }

    // Twenty fields of mixed kinds, for the benchmark.
    public class Mixed20 : MonoBehaviour
    {
        public int i0, i1, i2, i3, i4;
        public float f0, f1, f2, f3, f4;
        public bool b0, b1;
        public Vector3 v0, v1, v2;
        public Color c0;
        public Quaternion q0;
        public string s0, s1;
        public int i5;
    }

    public class FloatArray : MonoBehaviour
    {
        public float[] values;
    }

    public static class Fill
    {
        public static float[] Floats(int count)
        {
            var values = new float[count];
            for (int i = 0; i < count; ++i)
                values[i] = i * 0.5f;
            return values;
        }
    }
}
