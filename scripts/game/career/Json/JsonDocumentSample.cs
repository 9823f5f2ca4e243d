using System;
using System.Collections.Generic;
using System.IO;

namespace JsonTree
{
    // A small record set that exercises the document model end to end. Nothing in the game uses it.
    public enum PetType
    {
        Dog,
        Cat,
        Fish,
    }

    public enum HairColor
    {
        Black,
        Brown,
        Blond,
        Red,
    }

    public class Pet
    {
        public string Name;
        public PetType Type;
        public float Weight;

        public static void Write(Pet pet, JsonDict dict)
        {
            dict.SetValue("name", pet.Name);
            dict.SetEnum("type", pet.Type);
            dict.SetFloat("weight", pet.Weight);
        }

        public static void Read(JsonDict dict, ref Pet pet)
        {
            pet.Name = dict.GetString("name");
            pet.Type = dict.GetEnum<PetType>("type");
            pet.Weight = dict.GetFloat("weight");
        }
    }

    public class FamilyMember
    {
        public string Name;
        public string Nickname;
        public HairColor Hair;
        public int Age;

        public static void Write(FamilyMember member, JsonDict dict)
        {
            dict.SetValue("name", member.Name);
            dict.SetValue("nickname", member.Nickname);
            dict.SetEnum("hair", member.Hair);
            dict.SetInt("age", member.Age);
        }

        public static void Read(JsonDict dict, ref FamilyMember member)
        {
            member.Name = dict.GetString("name");
            member.Nickname = dict.GetString("nickname");
            member.Hair = dict.GetEnum<HairColor>("hair");
            member.Age = dict.GetInt("age");
        }
    }

    public class Household
    {
        public string Name;
        public List<string> Streets;
        public List<Pet> Pets;
        public List<FamilyMember> Members;
        public DateTime MovedIn;
        public bool Insured;

        public static void Write(Household house, JsonDict dict)
        {
            dict.SetValue("name", house.Name);
            dict.SetStringList("streets", house.Streets);
            dict.SetObjectList("pets", house.Pets, Pet.Write);
            dict.SetObjectList("members", house.Members, FamilyMember.Write);
            dict.SetDateTime("movedIn", house.MovedIn);
            dict.SetBool("insured", house.Insured);
        }

        public static void Read(JsonDict dict, ref Household house)
        {
            house.Name = dict.GetString("name");
            house.Streets = dict.GetStringList("streets");
            house.Pets = dict.GetObjectList<Pet>("pets", Pet.Read);
            house.Members = dict.GetObjectList<FamilyMember>("members", FamilyMember.Read);
            house.MovedIn = dict.GetDateTime("movedIn");
            house.Insured = dict.GetBool("insured");
        }

        public static Household BuildSample()
        {
            return new Household
            {
                Name = "The \"Harbour\" House",
                Streets = new List<string> {"Quay Road", "Mill Lane"},
                Pets = new List<Pet>
                {
                    new Pet {Name = "Rex", Type = PetType.Dog, Weight = 31.5f},
                    new Pet {Name = "Mina", Type = PetType.Cat, Weight = 4.25f},
                },
                Members = new List<FamilyMember>
                {
                    new FamilyMember {Name = "Ada", Nickname = "Captain", Hair = HairColor.Red, Age = 41},
                    new FamilyMember {Name = "No\u00E9", Nickname = null, Hair = HairColor.Brown, Age = 9},
                },
                MovedIn = new DateTime(2011, 6, 30, 17, 45, 10),
                Insured = true,
            };
        }

        // Writes the sample into a document and saves its text, parses that text into a second
        // document and saves its text, reads the household back and saves a third document's text.
        // Returns the three file paths.
        public static string[] RoundTrip(string directory)
        {
            var paths = new[]
            {
                Path.Combine(directory, "household-1.json"),
                Path.Combine(directory, "household-2.json"),
                Path.Combine(directory, "household-3.json"),
            };
            var first = new JsonDict();
            Write(BuildSample(), first);
            File.WriteAllText(paths[0], first.ToString());

            var second = new JsonDict();
            if (!second.Parse(File.ReadAllText(paths[0])))
            {
                throw new InvalidDataException("The household document did not read back");
            }
            File.WriteAllText(paths[1], second.ToString());

            var house = new Household();
            Read(second, ref house);
            var third = new JsonDict();
            Write(house, third);
            File.WriteAllText(paths[2], third.ToString());
            return paths;
        }
    }
}
