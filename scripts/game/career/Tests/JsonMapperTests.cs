using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;

namespace JsonTree.Tests
{
    public enum Tier
    {
        Bronze,
        Silver,
        Gold,
    }

    public enum Huge : ulong
    {
        Max = ulong.MaxValue,
    }

    public enum Signed : long
    {
        Minus = -5,
    }

    public class Upgrade
    {
        public string Kind = "none";
        public int Level = 1;
        public float Ratio = 0.5f;
    }

    public class Car
    {
        public string Key;
        public Tier Tier = Tier.Silver;
        public int[] Gears;
        public List<Upgrade> Upgrades = new List<Upgrade>();
        public Upgrade[] Spares;
        public double Odometer;
        public long Serial;
        public ulong Big;
        public uint Mask;
        public short Small;
        public byte Tiny;
        public char Grade = 'A';
        public decimal Price;
        public DateTime Built;
        public bool Sold;
        public int? Owner;
        public Dictionary<string, int> Counts;
        public Upgrade Favourite;
        public Huge Flag;
        public Signed Sign;

        public string Label { get; set; }
        public int Computed { get { return 42; } }
    }

    public class Garage
    {
        public string Name;
        public List<Car> Cars;
        public JsonData Extra;
    }

    public class FieldAndProperty
    {
        public int a = 1;
        public string b { get { return "x"; } }
    }

    public class SelfReference
    {
        public SelfReference Next;
    }

    public struct Point
    {
        public float X;
        public float Y;
    }

    public class PointHolder
    {
        public Point P;
        public float F;
    }

    [TestFixture, Property("Label", "json")]
    public class JsonMapperTests
    {
        [TearDown]
        public void ClearTables()
        {
            JsonMapper.ClearCustomExporters();
            JsonMapper.ClearCustomImporters();
        }

        private static Car SampleCar()
        {
            return new Car
            {
                Key = "car_1",
                Tier = Tier.Gold,
                Gears = new[] {3, 2, 1},
                Upgrades = new List<Upgrade> {new Upgrade {Kind = "turbo", Level = 3, Ratio = 0.1f}, new Upgrade()},
                Spares = new[] {new Upgrade {Kind = "tyre"}},
                Odometer = 12345.678901234,
                Serial = 9000000000L,
                Big = ulong.MaxValue - 1,
                Mask = 4000000000u,
                Small = -3,
                Tiny = 200,
                Grade = 'S',
                Price = 19999.95m,
                Built = new DateTime(2012, 7, 1, 8, 30, 0),
                Sold = true,
                Owner = 7,
                Counts = new Dictionary<string, int> {{"wins", 3}, {"losses", 0}},
                Flag = Huge.Max,
                Sign = Signed.Minus,
                Label = "fast",
            };
        }

        [Test]
        public void ExportOrderAndNumbers()
        {
            Assert.AreEqual("{\"b\":\"x\",\"a\":1}", JsonMapper.ToJson(new FieldAndProperty()));
            Assert.AreEqual("[0.5,3.0,1,true,null,\"s\"]", JsonMapper.ToJson(new object[] {0.5f, 3.0, 1, true, null, "s"}));
            Assert.AreEqual("18446744073709551615", JsonMapper.ToJson(new[] {Huge.Max}).Trim('[', ']'));
            Assert.AreEqual("[-5,1]", JsonMapper.ToJson(new object[] {Signed.Minus, Tier.Silver}));
            Assert.AreEqual("{\"1\":\"one\"}", JsonMapper.ToJson(new Hashtable {{1, "one"}}));
        }

        [Test]
        public void NestedRecordsRoundTrip()
        {
            var garage = new Garage {Name = "home", Cars = new List<Car> {SampleCar(), new Car {Key = "plain"}}};
            garage.Extra = JsonMapper.ToObject("{\"note\":[1,\"x\"]}");
            string text = JsonMapper.ToJson(garage);

            var back = JsonMapper.ToObject<Garage>(text);
            Assert.AreEqual(text, JsonMapper.ToJson(back));
            Car car = back.Cars[0];
            Assert.AreEqual(Tier.Gold, car.Tier);
            Assert.AreEqual(new[] {3, 2, 1}, car.Gears);
            Assert.AreEqual("turbo", car.Upgrades[0].Kind);
            Assert.AreEqual(0.1f, car.Upgrades[0].Ratio);
            Assert.AreEqual("tyre", car.Spares[0].Kind);
            Assert.AreEqual(12345.678901234, car.Odometer);
            Assert.AreEqual(9000000000L, car.Serial);
            Assert.AreEqual(ulong.MaxValue - 1, car.Big);
            Assert.AreEqual(4000000000u, car.Mask);
            Assert.AreEqual(-3, car.Small);
            Assert.AreEqual(200, car.Tiny);
            Assert.AreEqual('S', car.Grade);
            Assert.AreEqual(19999.95m, car.Price);
            Assert.AreEqual(new DateTime(2012, 7, 1, 8, 30, 0), car.Built);
            Assert.AreEqual(7, car.Owner);
            Assert.AreEqual(3, car.Counts["wins"]);
            Assert.IsNull(car.Favourite);
            Assert.AreEqual(Signed.Minus, car.Sign);
            Assert.AreEqual("fast", car.Label);
            Assert.IsNull(back.Cars[1].Owner);
            Assert.AreEqual("x", (string)back.Extra["note"][1]);
        }

        [Test]
        public void MissingMembersKeepDefaults()
        {
            var car = JsonMapper.ToObject<Car>("{\"Key\":\"k\",\"Upgrades\":[{\"Level\":5}],\"Computed\":{\"any\":[1]}}");
            Assert.AreEqual("k", car.Key);
            Assert.AreEqual(Tier.Silver, car.Tier);
            Assert.AreEqual('A', car.Grade);
            Assert.IsNull(car.Gears);
            Assert.AreEqual(1, car.Upgrades.Count);
            Assert.AreEqual(5, car.Upgrades[0].Level);
            Assert.AreEqual("none", car.Upgrades[0].Kind);
            Assert.AreEqual(0.5f, car.Upgrades[0].Ratio);
        }

        [TestCase("{\"Nope\":1}")]
        [TestCase("{\"Sold\":null}")]
        [TestCase("{\"Gears\":{}}")]
        [TestCase("{\"Key\":[1]}")]
        [TestCase("{\"Sold\":1}")]
        [TestCase("{\"Tier\":\"Gold\"}")]
        [TestCase("{\"Key\":\"k\"")]
        [TestCase("{\"Key\":")]
        [TestCase("")]
        [TestCase("[1]")]
        public void BadTextRaisesJsonException(string text)
        {
            Assert.Throws<JsonException>(() => JsonMapper.ToObject<Car>(text));
        }

        [Test]
        public void ConversionErrorsReachTheCaller()
        {
            Assert.Throws<FormatException>(() => JsonMapper.ToObject<Car>("{\"Grade\":\"AB\"}"));
            Assert.Throws<OverflowException>(() => JsonMapper.ToObject<Car>("{\"Tiny\":300}"));
        }

        [Test]
        public void BuiltInImportersConvertElements()
        {
            Assert.AreEqual(new short[] {1, 2}, JsonMapper.ToObject<short[]>("[1,2]"));
            Assert.AreEqual(new[] {1.0, 2.5}, JsonMapper.ToObject<List<double>>("[1,2.5]").ToArray());
            Assert.AreEqual(new[] {3000000000u}, JsonMapper.ToObject<uint[]>("[3000000000]"));
            Assert.AreEqual(Tier.Gold, JsonMapper.ToObject<Tier[]>("[2]")[0]);
            Assert.AreEqual(1.5m, JsonMapper.ToObject<decimal[]>("[1.5]")[0]);
        }

        [Test]
        public void RegisteredConvertersAreUsedAndCleared()
        {
            JsonMapper.AddExporter<Point>((p, w) =>
            {
                w.WriteObjectStart();
                w.WriteMemberName("x");
                w.Write(p.X);
                w.WriteMemberName("y");
                w.Write(p.Y);
                w.WriteObjectEnd();
            });
            JsonMapper.AddImporter<double, float>(d => (float)d);
            Assert.AreEqual("{\"P\":{\"x\":1.5,\"y\":2.0},\"F\":0.0}",
                JsonMapper.ToJson(new PointHolder {P = new Point {X = 1.5f, Y = 2}}));
            Assert.AreEqual((float)1e39, JsonMapper.ToObject<PointHolder>("{\"F\":1e39}").F);

            JsonMapper.ClearCustomExporters();
            JsonMapper.ClearCustomImporters();
            Assert.AreEqual("{\"P\":{\"X\":1.5,\"Y\":2.0},\"F\":0.0}",
                JsonMapper.ToJson(new PointHolder {P = new Point {X = 1.5f, Y = 2}}));
            Assert.Throws<JsonException>(() => JsonMapper.ToObject<PointHolder>("{\"F\":1e39}"));
        }

        [Test]
        public void ExportDepthIsLimited()
        {
            var loop = new SelfReference();
            loop.Next = loop;
            Assert.Throws<JsonException>(() => JsonMapper.ToJson(loop));
            Assert.AreEqual("{\"Next\":null}", JsonMapper.ToJson(new SelfReference()));
        }

        [Test]
        public void ImportDepthIsLimited()
        {
            string deep = new string('[', 100000) + new string(']', 100000);
            Assert.Throws<JsonException>(() => JsonMapper.ToObject(deep));
            Assert.Throws<JsonException>(() => JsonMapper.ToObject<List<object>>(deep));
        }

        [Test]
        public void WrappersInsideCollectionsKeepTheirCommas()
        {
            JsonData obj = JsonMapper.ToObject("{\"a\":1}");
            var list = new List<object> {new JsonData(1), obj, obj};
            Assert.AreEqual("[1,{\"a\":1},{\"a\":1}]", JsonMapper.ToJson(list));
        }

        [Test]
        public void TreeAndDocumentReads()
        {
            JsonData tree = JsonMapper.ToObject("{\"a\":[1,2.5,\"x\",{\"b\":null}],\"c\":3000000000}");
            Assert.AreEqual(JsonType.Float, tree["a"][1].GetKind());
            Assert.IsNull(tree["a"][3]["b"]);
            Assert.AreEqual(JsonType.Long, tree["c"].GetKind());

            var list = (JsonList)JsonMapper.ReadValue("[{\"k\":\"a\",\"s\":2},{\"k\":\"b\"}]");
            Assert.AreEqual(2, list.Count);
            Assert.AreEqual("b", list.GetDict(1).GetValue("k"));
            Assert.IsInstanceOf<JsonDict>(JsonMapper.ReadValue("{}"));
            Assert.Throws<JsonException>(() => JsonMapper.ReadValue("[1,"));
            Assert.Throws<JsonException>(() => JsonMapper.ReadValue("3"));

            var strings = JsonMapper.ToObject<List<string>>("[\"sig\",\"payload\"]");
            Assert.AreEqual("payload", strings[1]);
        }
    }
}
