using System;
using System.Runtime.InteropServices;

namespace VantleEngine.SocialPlatforms.GameCenter
{
    // Records the device layer fills field by field, in this order.

    [StructLayout(LayoutKind.Sequential)]
    public struct GcUserProfileData
    {
        public string userName;
        public string userID;
        public int isFriend;
        public Texture2D image;

        public SocialUserProfile ToUserProfile()
        {
            return new SocialUserProfile(userName, userID, isFriend == 1, UserPresenceState.Offline, image);
        }

        public void AddToArray(ref SocialUserProfile[] array, int number)
        {
            if (array.Length > number && number >= 0)
                array[number] = ToUserProfile();
            else
                Debug.Log("Index number out of bounds when setting user data");
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementDescriptionData
    {
        public string identifier;
        public string title;
        public Texture2D image;
        public string achievedDescription;
        public string unachievedDescription;
        public int hidden;
        public int points;

        public SocialAchievementDescription ToAchievementDescription()
        {
            return new SocialAchievementDescription(identifier, title, image, achievedDescription, unachievedDescription,
                                                    hidden != 0, points);
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementData
    {
        public string identifier;
        public double percentCompleted;
        public int completed;
        public int hidden;
        public int lastReportedDate;

        public SocialAchievement ToAchievement()
        {
            return new SocialAchievement(identifier, percentCompleted, completed != 0, hidden != 0,
                                         new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(lastReportedDate));
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public struct GcScoreData
    {
        public string category;
        public long value;
        public int date;
        public string formattedValue;
        public string playerID;
        public int rank;

        public SocialScore ToScore()
        {
            return new SocialScore(category, value, playerID, new DateTime(1970, 1, 1, 0, 0, 0, 0).AddSeconds(date),
                                   formattedValue, rank);
        }
    }
}
