using System;

namespace VantleEngine.SocialPlatforms
{
    internal static class SocialTexts
    {
        // The ID of a user or score that has none yet.
        public const string UnsetID = "0";
        public const string PlaceholderName = "Uninitialized";
        public const string PlaceholderAchievement = "unknown";
        public const string PlaceholderLeaderboard = "Invalid";
        public const string Separator = " - ";
    }

    public class SocialUserProfile : IUserProfile
    {
        protected string m_UserName;
        protected string m_ID;
        protected bool m_IsFriend;
        protected UserPresenceState m_State;
        protected Texture2D m_Image;

        public SocialUserProfile()
        {
            m_UserName = SocialTexts.PlaceholderName;
            m_ID = SocialTexts.UnsetID;
            m_IsFriend = false;
            m_State = UserPresenceState.Offline;
            m_Image = new Texture2D(32, 32);
        }

        public SocialUserProfile(string name, string id, bool friend, UserPresenceState state, Texture2D image)
        {
            m_UserName = name;
            m_ID = id;
            m_IsFriend = friend;
            m_State = state;
            m_Image = image;
        }

        public string userName { get { return m_UserName; } }
        public string id { get { return m_ID; } }
        public bool isFriend { get { return m_IsFriend; } }
        public UserPresenceState state { get { return m_State; } }
        public Texture2D image { get { return m_Image; } }

        public void SetUserName(string name) { m_UserName = name; }
        public void SetUserID(string id) { m_ID = id; }
        public void SetImage(Texture2D image) { m_Image = image; }

        public override string ToString()
        {
            return id + SocialTexts.Separator + userName + SocialTexts.Separator + isFriend + SocialTexts.Separator + state;
        }
    }

    public class SocialLocalUser : SocialUserProfile, ILocalUser
    {
        private SocialUserProfile[] m_Friends;
        private bool m_Authenticated;
        private bool m_Underage;

        public SocialLocalUser()
        {
            m_Friends = new SocialUserProfile[0];
            m_Authenticated = false;
            m_Underage = false;
        }

        public SocialUserProfile[] friends { get { return m_Friends; } }
        public bool authenticated { get { return m_Authenticated; } }
        public bool underage { get { return m_Underage; } }

        public void SetFriends(SocialUserProfile[] friends) { m_Friends = friends; }
        public void SetAuthenticated(bool value) { m_Authenticated = value; }
        public void SetUnderage(bool value) { m_Underage = value; }
    }

    public class SocialAchievement : IAchievement
    {
        private string m_ID;
        private double m_PercentCompleted;
        private bool m_Completed;
        private bool m_Hidden;
        private DateTime m_LastReportedDate;

        public SocialAchievement(string id, double percentCompleted, bool completed, bool hidden, DateTime lastReportedDate)
        {
            m_ID = id;
            m_PercentCompleted = percentCompleted;
            m_Completed = completed;
            m_Hidden = hidden;
            m_LastReportedDate = lastReportedDate;
        }

        public SocialAchievement(string id, double percent) : this(id, percent, false, false, DateTime.MinValue)
        {
        }

        public SocialAchievement() : this(SocialTexts.PlaceholderAchievement, 0.0)
        {
        }

        public string id { get { return m_ID; } set { m_ID = value; } }
        public double percentCompleted { get { return m_PercentCompleted; } set { m_PercentCompleted = value; } }
        public bool completed { get { return m_Completed; } }
        public bool hidden { get { return m_Hidden; } }
        public DateTime lastReportedDate { get { return m_LastReportedDate; } }

        public override string ToString()
        {
            return id + SocialTexts.Separator + percentCompleted + SocialTexts.Separator + completed +
                   SocialTexts.Separator + hidden + SocialTexts.Separator + lastReportedDate;
        }
    }

    public class SocialAchievementDescription : IAchievementDescription
    {
        private string m_ID;
        private string m_Title;
        private Texture2D m_Image;
        private string m_AchievedDescription;
        private string m_UnachievedDescription;
        private bool m_Hidden;
        private int m_Points;

        public SocialAchievementDescription(string id, string title, Texture2D image, string achievedDescription,
                                            string unachievedDescription, bool hidden, int points)
        {
            m_ID = id;
            m_Title = title;
            m_Image = image;
            m_AchievedDescription = achievedDescription;
            m_UnachievedDescription = unachievedDescription;
            m_Hidden = hidden;
            m_Points = points;
        }

        public string id { get { return m_ID; } set { m_ID = value; } }
        public string title { get { return m_Title; } }
        public Texture2D image { get { return m_Image; } }
        public string achievedDescription { get { return m_AchievedDescription; } }
        public string unachievedDescription { get { return m_UnachievedDescription; } }
        public bool hidden { get { return m_Hidden; } }
        public int points { get { return m_Points; } }

        public void SetImage(Texture2D image) { m_Image = image; }

        public override string ToString()
        {
            return id + SocialTexts.Separator + title + SocialTexts.Separator + achievedDescription +
                   SocialTexts.Separator + unachievedDescription + SocialTexts.Separator + points +
                   SocialTexts.Separator + hidden;
        }
    }

    public class SocialScore : IScore
    {
        private string m_LeaderboardID;
        private long m_Value;
        private string m_UserID;
        private DateTime m_Date;
        private string m_FormattedValue;
        private int m_Rank;

        public SocialScore(string leaderboardID, long value, string userID, DateTime date, string formattedValue, int rank)
        {
            m_LeaderboardID = leaderboardID;
            m_Value = value;
            m_UserID = userID;
            m_Date = date;
            m_FormattedValue = formattedValue;
            m_Rank = rank;
        }

        public SocialScore(string leaderboardID, long value)
            : this(leaderboardID, value, SocialTexts.UnsetID, DateTime.Now, "", -1)
        {
        }

        public string leaderboardID { get { return m_LeaderboardID; } set { m_LeaderboardID = value; } }
        public long value { get { return m_Value; } set { m_Value = value; } }
        public string userID { get { return m_UserID; } }
        public DateTime date { get { return m_Date; } }
        public string formattedValue { get { return m_FormattedValue; } }
        public int rank { get { return m_Rank; } }

        public override string ToString()
        {
            return "Rank: '" + rank + "' Value: '" + value + "' Category: '" + leaderboardID + "' PlayerID: '" +
                   userID + "' Date: '" + date + "'";
        }
    }

    public class SocialLeaderboard : ILeaderboard
    {
        private IScore m_LocalUserScore;
        private IScore[] m_Scores;
        private string m_Title;
        private string[] m_UserIDs;
        private string m_ID;
        private bool m_Loading;
        private uint m_MaxRange;
        private ScoreUserScope m_UserScope;
        private Range m_Range;
        private ScoreTimeScope m_TimeScope;

        public SocialLeaderboard()
        {
            m_ID = SocialTexts.PlaceholderLeaderboard;
            m_Title = SocialTexts.PlaceholderLeaderboard;
            m_Range = new Range(1, 10);
            m_UserScope = ScoreUserScope.Global;
            m_TimeScope = ScoreTimeScope.AllTime;
            m_Loading = false;
            m_LocalUserScore = new SocialScore(SocialTexts.PlaceholderLeaderboard, 0);
            m_MaxRange = 0;
            m_Scores = new IScore[0];
            m_UserIDs = new string[0];
        }

        public string id { get { return m_ID; } set { m_ID = value; } }
        public ScoreUserScope userScope { get { return m_UserScope; } set { m_UserScope = value; } }
        public Range range { get { return m_Range; } set { m_Range = value; } }
        public ScoreTimeScope timeScope { get { return m_TimeScope; } set { m_TimeScope = value; } }
        public IScore localUserScore { get { return m_LocalUserScore; } }
        public IScore[] scores { get { return m_Scores; } }
        public string title { get { return m_Title; } }
        public uint maxRange { get { return m_MaxRange; } }
        public bool loading { get { return m_Loading; } }

        public void SetUserFilter(string[] userIDs) { m_UserIDs = userIDs; }
        public string[] GetUserFilter() { return m_UserIDs; }
        public void SetLocalUserScore(IScore score) { m_LocalUserScore = score; }
        public void SetMaxRange(uint maxRange) { m_MaxRange = maxRange; }
        public void SetScores(IScore[] scores) { m_Scores = scores; }
        public void SetTitle(string title) { m_Title = title; }

        public override string ToString()
        {
            return "ID: '" + id + "' Title: '" + title + "' Loading: '" + loading + "' Range: [" + range.from + "," +
                   range.count + "] MaxRange: '" + maxRange + "' Scores: '" + scores.Length + "' UserScope: '" +
                   userScope + "' TimeScope: '" + timeScope + "' UserFilter: '" + m_UserIDs.Length + "'";
        }
    }
}
