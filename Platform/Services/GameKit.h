#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game services' stand-in: a local player, other players, friends, leaderboards with scores,
// achievements and their descriptions, all from the device file's "gc." lines:
//   gc.available = 0 | 1                         the local-player class exists (default 1)
//   gc.authentication = accept | refuse          the answer to authentication (default accept)
//   gc.localPlayer = <id> | <alias> | <underage 0/1> | <photo>
//   gc.player = <id> | <alias> | <photo>         one line per known player (an empty alias: none)
//   gc.friends = <id>, <id>, ...
//   gc.leaderboard = <category> | <title> [| high | low [| integer | hundredths]]
//                                                the better score (default high) and how scores read
//                                                (default integer; hundredths: a time, "1:02.35")
//   gc.score = <category> | <player id> | <value> | <formatted> | <date>
//   gc.achievement = <id> | <percent> | <hidden 0/1> | <last reported date>
//   gc.description = <id> | <title> | <achieved> | <unachieved> | <hidden 0/1> | <points> | <image>
//   gc.leaderboard.<language> = <category> | <title>
//   gc.description.<language> = <id> | <title> | <achieved> | <unachieved>
//                                                the texts when the device's first language is that one
//   gc.fail = <request>, ...                     requests that fail: loadFriends, loadPlayers, loadPhoto,
//                                                reportScore, loadScores, loadAchievements,
//                                                reportAchievement, resetAchievements, loadDescriptions,
//                                                loadImage
//   gc.reports = <file name>                     in the sandbox's Library (default "GameCenterReports.txt")
// Photos and images are PNG files (relative paths are in the bundle). Every completion runs on the kit's
// own worker thread. Reports are kept and written to the reports file, replaced whole each time; at first use
// the file a run left is read back, so the service keeps what was reported before (the sandbox's own store).

struct GKError
{
    std::string domain;
    int code = 0;
    std::string localizedDescription;
};
typedef std::shared_ptr<const GKError> GKErrorRef;
extern const char* const GKErrorDomain;

// An image as the platform gives it: its size and its PNG representation.
struct GKImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> png;
};
typedef std::shared_ptr<const GKImage> GKImageRef;

// Reads a PNG file as an image: at most 4 MB, a PNG signature and header, at most 4096 pixels a side.
GKImageRef ReadGKImageFile(const std::string& path, std::string& error);

bool GKLocalPlayerClassExists();

struct GKPlayer
{
    std::string playerID;
    bool hasAlias = false;
    std::string alias;
    bool isFriend = false;
    std::string photo;
    // loadPhotoForSize:withCompletionHandler:
    void LoadPhotoForSize(int size, std::function<void(GKImageRef, GKErrorRef)> completion) const;
};

class GKLocalPlayer
{
public:
    static GKLocalPlayer& LocalPlayer();
    bool IsAuthenticated() const;
    bool IsUnderage() const;
    bool HasAlias() const;
    std::string GetAlias() const;
    std::string GetPlayerID() const;
    void AuthenticateWithCompletionHandler(std::function<void(GKErrorRef)> completion);
    void
    LoadFriendsWithCompletionHandler(std::function<void(std::vector<std::string>, GKErrorRef)> completion);
    void LoadPhotoForSize(int size, std::function<void(GKImageRef, GKErrorRef)> completion);
};

void GKLoadPlayersForIdentifiers(const std::vector<std::string>& identifiers,
                                 std::function<void(std::vector<GKPlayer>, GKErrorRef)> completion);

struct GKLeaderboardConfig
{
    std::string category;
    std::string title;
    bool lowerIsBetter = false;
    bool hundredths = false;
};

// A score as the board reads it: hundredths as "[m:]ss.hh", otherwise the whole number.
std::string FormatGKScore(const GKLeaderboardConfig& board, int64_t value);

struct GKScore
{
    std::string category;
    int64_t value = 0;
    int64_t date = 0; // seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int rank = 0;
    void ReportScoreWithCompletionHandler(std::function<void(GKErrorRef)> completion) const;
};

struct GKAchievement
{
    std::string identifier;
    double percentComplete = 0;
    bool hidden = false;
    int64_t lastReportedDate = 0;
    bool showsCompletionBanner = false;
    bool IsCompleted() const { return percentComplete >= 100.0; }
    void ReportAchievementWithCompletionHandler(std::function<void(GKErrorRef)> completion) const;
    static void LoadAchievementsWithCompletionHandler(
        std::function<void(std::vector<std::shared_ptr<GKAchievement>>, GKErrorRef)> completion);
    static void ResetAchievementsWithCompletionHandler(std::function<void(GKErrorRef)> completion);
};

struct GKAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;
    std::string image;
    void LoadImageWithCompletionHandler(std::function<void(GKImageRef, GKErrorRef)> completion) const;
    static void LoadAchievementDescriptionsWithCompletionHandler(
        std::function<void(std::vector<GKAchievementDescription>, GKErrorRef)> completion);
};

class GKLeaderboard : public std::enable_shared_from_this<GKLeaderboard>
{
public:
    GKLeaderboard() {}
    explicit GKLeaderboard(const std::vector<std::string>& playerIDs) : m_PlayerIDs(playerIDs) {}

    std::string category;
    int timeScope = 2;   // 0 today, 1 this week, 2 all time
    int playerScope = 0; // 0 everyone, 1 friends
    int rangeLocation = 1;
    int rangeLength = 10;
    const std::vector<std::string>& GetPlayerIDs() const { return m_PlayerIDs; }

    // Filled by a load.
    std::string title;
    uint32_t maxRange = 0;
    std::shared_ptr<GKScore> localPlayerScore;

    void LoadScoresWithCompletionHandler(std::function<void(std::vector<GKScore>, GKErrorRef)> completion);
    bool IsLoading() const { return m_Loading; }

private:
    std::vector<std::string> m_PlayerIDs;
    std::atomic<bool> m_Loading{false};
};

// Waits until the worker has run every completion queued so far (tests, probes).
void WaitForGameKit();
// Reads the device file's lines again and forgets authentication, reports and the worker's queue.
void ResetGameKit();
// Removes the reports file and forgets what it held (tests, probes).
void EraseGameKitStore();
// The reports file's path.
std::string GetGameKitReportsPath();

// What the leaderboard and achievement screens show, read from the kit when a screen is presented.
struct GKBoardView
{
    GKLeaderboardConfig board;
    struct Row
    {
        int rank = 0;
        std::string alias;
        std::string score;
        bool local = false;
    };
    std::vector<Row> rows; // the ten best, then the local player's when below them
};
struct GKAchievementView
{
    std::string title;
    std::string description;
    double percent = 0;
    int points = 0;
    bool hidden = false; // hidden and not yet earned
};
struct GKViewContent
{
    int kind = 0; // 0 leaderboards, 1 achievements
    std::vector<GKBoardView> boards;
    std::vector<GKAchievementView> achievements;
};
// The boards in the device file's order (then any other with scores); the achievements earned first, then
// those under way, the others, and last the hidden ones not earned.
GKViewContent ReadGKViewContent(int kind);

// The leaderboard (kind 0) and achievement (kind 1) screens, presented modally over the game
// (Platform/Services GameKitView.h draws them): one shows until its Done is tapped or the input script's
// "gc-view-done", which tells its delegate.
class GKViewControllerDelegate
{
public:
    virtual ~GKViewControllerDelegate() {}
    virtual void ViewControllerDidFinish() = 0;
};
class GKGameCenterView;
// Presents the screen of the kind; the shell's presenter (below) puts it over the GL view.
void GKPresentViewController(int kind, GKViewControllerDelegate* delegate);
int GKGetPresentedViewKind(); // -1: none
GKGameCenterView* GKGetPresentedView();
// Done: the screen goes and its delegate is told.
void GKFinishPresentedView();
// The shell shows a presented screen (non-null) and takes it off again (null).
void SetGKViewPresenter(std::function<void(GKGameCenterView*)> presenter);
void RegisterGameKitInputCommands();
