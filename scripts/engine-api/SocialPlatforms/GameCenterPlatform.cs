using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VantleEngine.SocialPlatforms.GameCenter
{
    // The social platform over the device's game services. Requests store the script's callback and start
    // the native request; the device layer answers by calling the static methods below by name.
    public class GameCenterPlatform : ISocialPlatform
    {
        private static Action<bool> s_AuthenticateCallback;
        private static Action<bool> s_FriendsCallback;
        private static Action<IAchievementDescription[]> s_AchievementDescriptionLoaderCallback;
        private static Action<IAchievement[]> s_AchievementLoaderCallback;
        private static Action<bool> s_ProgressCallback;
        private static Action<bool> s_ScoreCallback;
        private static Action<IScore[]> s_ScoreLoaderCallback;
        private static Action<bool> s_LeaderboardCallback;
        private static Action<IUserProfile[]> s_UsersCallback;
        private static SocialAchievementDescription[] s_adCache = new SocialAchievementDescription[0];
        private static SocialUserProfile[] s_friends = new SocialUserProfile[0];
        private static SocialUserProfile[] s_users = new SocialUserProfile[0];
        private static Action<bool> s_ResetAchievements;
        private static SocialLocalUser s_LocalUser;
        private static List<GcLeaderboard> s_leaderboards = new List<GcLeaderboard>();

        public ILocalUser localUser
        {
            get
            {
                if (s_LocalUser == null)
                    s_LocalUser = new SocialLocalUser();
                if (Internal_Authenticated() && s_LocalUser.id == SocialTexts.UnsetID)
                    PopulateLocalUser();
                return s_LocalUser;
            }
        }

        public void Authenticate(ILocalUser user, Action<bool> callback)
        {
            s_AuthenticateCallback = callback;
            Internal_Authenticate();
        }

        public void LoadFriends(ILocalUser user, Action<bool> callback)
        {
            s_FriendsCallback = callback;
            Internal_LoadFriends();
        }

        public void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback)
        {
            if (!VerifyAuthentication())
            {
                callback(new SocialUserProfile[0]);
                return;
            }
            s_UsersCallback = callback;
            Internal_LoadUsers(userIDs);
        }

        public void ReportProgress(string id, double progress, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                callback(false);
                return;
            }
            s_ProgressCallback = callback;
            Internal_ReportProgress(id, progress);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (!VerifyAuthentication())
            {
                callback(new SocialAchievementDescription[0]);
                return;
            }
            s_AchievementDescriptionLoaderCallback = callback;
            Internal_LoadAchievementDescriptions();
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (!VerifyAuthentication())
            {
                callback(new SocialAchievement[0]);
                return;
            }
            s_AchievementLoaderCallback = callback;
            Internal_LoadAchievements();
        }

        public IAchievement CreateAchievement()
        {
            return new SocialAchievement();
        }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                callback(false);
                return;
            }
            s_ScoreCallback = callback;
            Internal_ReportScore(score, board);
        }

        public void LoadScores(string category, Action<IScore[]> callback)
        {
            if (!VerifyAuthentication())
            {
                callback(new SocialScore[0]);
                return;
            }
            s_ScoreLoaderCallback = callback;
            Internal_LoadScores(category);
        }

        public ILeaderboard CreateLeaderboard()
        {
            return new SocialLeaderboard();
        }

        public void ShowAchievementsUI()
        {
            Internal_ShowAchievementsUI();
        }

        public void ShowLeaderboardUI()
        {
            Internal_ShowLeaderboardUI();
        }

        public void LoadScores(ILeaderboard board, Action<bool> callback)
        {
            LoadScoresForBoard(board, callback);
        }

        public bool GetLoading(ILeaderboard board)
        {
            if (!VerifyAuthentication())
                return false;
            foreach (GcLeaderboard entry in s_leaderboards)
                if (entry.Contains((SocialLeaderboard)board))
                    return entry.Loading();
            return false;
        }

        public static void ResetAllAchievements(Action<bool> callback)
        {
            s_ResetAchievements = callback;
            Internal_ResetAllAchievements();
        }

        public static void ShowDefaultAchievementBanner(bool value)
        {
            Internal_ShowDefaultAchievementBanner(value);
        }

        private void LoadScoresForBoard(ILeaderboard board, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                callback(false);
                return;
            }
            s_LeaderboardCallback = callback;
            SocialLeaderboard social = (SocialLeaderboard)board;
            GcLeaderboard request = new GcLeaderboard(social);
            s_leaderboards.Add(request);
            if (social.GetUserFilter().Length > 0)
                request.Internal_LoadScoresWithUsers(social.id, (int)social.timeScope, social.GetUserFilter());
            else
                request.Internal_LoadScores(social.id, social.range.from, social.range.count, (int)social.userScope,
                                            (int)social.timeScope);
        }

        private bool VerifyAuthentication()
        {
            if (localUser.authenticated)
                return true;
            Debug.Log("Not authenticated: the local user must authenticate first");
            return false;
        }

        private static void PopulateLocalUser()
        {
            s_LocalUser.SetAuthenticated(Internal_Authenticated());
            s_LocalUser.SetUserName(Internal_UserName());
            s_LocalUser.SetUserID(Internal_UserID());
            s_LocalUser.SetUnderage(Internal_Underage());
            s_LocalUser.SetImage(Internal_UserImage());
        }

        // Called by the device layer by name.

        private static void AuthenticateCallbackWrapper(int result)
        {
            if (s_AuthenticateCallback == null)
                return;
            PopulateLocalUser();
            s_AuthenticateCallback(result == 1);
        }

        private static void ClearFriends(int size)
        {
            SafeClearArray(ref s_friends, size);
        }

        private static void SetFriends(GcUserProfileData data, int number)
        {
            data.AddToArray(ref s_friends, number);
        }

        private static void SetFriendImage(Texture2D texture, int number)
        {
            SafeSetUserImage(ref s_friends, texture, number);
        }

        private static void TriggerFriendsCallbackWrapper(int result)
        {
            if (s_friends != null)
                s_LocalUser.SetFriends(s_friends);
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        private static void ClearUsers(int size)
        {
            SafeClearArray(ref s_users, size);
        }

        private static void SetUser(GcUserProfileData data, int number)
        {
            data.AddToArray(ref s_users, number);
        }

        private static void SetUserImage(Texture2D texture, int number)
        {
            SafeSetUserImage(ref s_users, texture, number);
        }

        private static void TriggerUsersCallbackWrapper()
        {
            if (s_UsersCallback != null)
                s_UsersCallback(s_users);
        }

        private static void ClearAchievementDescriptions(int size)
        {
            if (s_adCache == null || s_adCache.Length != size)
                s_adCache = new SocialAchievementDescription[size];
        }

        private static void SetAchievementDescription(GcAchievementDescriptionData data, int number)
        {
            if (number < 0 || number >= s_adCache.Length)
            {
                Debug.Log("Achievement description number out of bounds when setting a description");
                return;
            }
            s_adCache[number] = data.ToAchievementDescription();
        }

        private static void SetAchievementDescriptionImage(Texture2D texture, int number)
        {
            if (number >= s_adCache.Length || number < 0)
            {
                Debug.Log("Achievement description number out of bounds when setting an image");
                return;
            }
            s_adCache[number].SetImage(texture);
        }

        private static void TriggerAchievementDescriptionCallback()
        {
            if (s_AchievementDescriptionLoaderCallback == null || s_adCache == null)
                return;
            if (s_adCache.Length == 0)
                Debug.Log("No achievement descriptions returned");
            s_AchievementDescriptionLoaderCallback(s_adCache);
        }

        private static void AchievementCallbackWrapper(GcAchievementData[] result)
        {
            if (s_AchievementLoaderCallback == null)
                return;
            if (result.Length == 0)
                Debug.Log("No achievements returned");
            SocialAchievement[] achievements = new SocialAchievement[result.Length];
            for (int i = 0; i < result.Length; ++i)
                achievements[i] = result[i].ToAchievement();
            s_AchievementLoaderCallback(achievements);
        }

        private static void ProgressCallbackWrapper(bool success)
        {
            if (s_ProgressCallback != null)
                s_ProgressCallback(success);
        }

        private static void ScoreCallbackWrapper(bool success)
        {
            if (s_ScoreCallback != null)
                s_ScoreCallback(success);
        }

        private static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
        {
            if (s_ScoreLoaderCallback == null)
                return;
            SocialScore[] scores = new SocialScore[result.Length];
            for (int i = 0; i < result.Length; ++i)
                scores[i] = result[i].ToScore();
            s_ScoreLoaderCallback(scores);
        }

        private static void LeaderboardCallbackWrapper(bool success)
        {
            if (s_LeaderboardCallback != null)
                s_LeaderboardCallback(success);
        }

        private static void TriggerResetAchievementCallback(bool success)
        {
            if (s_ResetAchievements != null)
                s_ResetAchievements(success);
        }

        private static void SafeClearArray(ref SocialUserProfile[] array, int size)
        {
            if (array == null || array.Length != size)
                array = new SocialUserProfile[size];
        }

        private static void SafeSetUserImage(ref SocialUserProfile[] array, Texture2D texture, int number)
        {
            if (array.Length <= number || number < 0)
            {
                Debug.Log("Failed to set user image: index out of bounds");
                Debug.Log("The user image was not set");
                return;
            }
            array[number].SetImage(texture);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_Authenticate();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Internal_Authenticated();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Internal_UserName();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Internal_UserID();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Internal_Underage();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Texture2D Internal_UserImage();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_LoadFriends();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_LoadAchievementDescriptions();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_LoadAchievements();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_ReportProgress(string id, double progress);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_ReportScore(long score, string category);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_LoadScores(string category);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_ShowAchievementsUI();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_ShowLeaderboardUI();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_LoadUsers(string[] userIds);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_ResetAllAchievements();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Internal_ShowDefaultAchievementBanner(bool value);
    }
}
