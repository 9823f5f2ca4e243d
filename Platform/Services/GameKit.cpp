/*
 * Simulates a game service on the device itself: players, scores, achievements and their texts
 * come from the device facts, and what the app reports is added to that state and to a reports
 * file, which is replayed when the state is next loaded. Requests are queued on one serial worker,
 * and their completions run there, not on the caller's thread. Locked loads the state at first use
 * and hands the caller the lock; completions run after that lock is released, because they may
 * call back into the kit. The leaderboard and achievement screens are built from a copy of the
 * same state, and the variables that track the presented screen have no lock.
 */
#include "Platform/Services/GameKit.h"
#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DispatchQueue.h"
#include "Platform/Services/GameKitView.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/WallClock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

const char* const GKErrorDomain = "GKErrorDomain";

namespace
{
// What the service knows, with defaults for whatever the device file leaves out. The app's reports
// are merged into the same score and achievement lists, so readers cannot tell a configured entry
// from a reported one.
struct Config
{
    bool available = true;
    bool acceptAuthentication = true;
    GKPlayer local;
    bool underage = false;
    std::vector<GKPlayer> players;
    std::vector<std::string> friends;
    std::map<std::string, std::string> leaderboardTitles;
    // The configured boards in the device file's order.
    std::vector<GKLeaderboardConfig> boards;
    // May hold several scores of one player on one board; the best one is picked when a board is
    // loaded or shown, not when a score is added.
    std::vector<GKScore> scores;
    std::vector<GKAchievement> achievements;
    std::vector<GKAchievementDescription> descriptions;
    // Names of the requests that must fail on purpose, from the "fail" line; Fails looks them up.
    std::set<std::string> failing;
    // The texts of boards and achievements in other languages: language -> id -> fields after the id.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> boardTexts, descriptionTexts;
    std::string reportsFile = "GameCenterReports.txt";
};

// State shared by the worker and the calling threads. The kit's lock guards it all except the
// reports file's writing, and where both locks are needed reportsMutex is taken first.
struct Kit
{
    std::mutex mutex;
    // Held over the reports file's write in place of the kit's lock, so that no other caller waits on the
    // disk.
    std::mutex reportsMutex;
    // While false, the next call of Locked rebuilds the config and replays the reports file.
    bool read = false;
    Config config;
    bool authenticated = false;
    // The reports file's lines in order, still escaped, so that Report can write the whole file
    // again from memory.
    std::vector<std::string> reports;
    // Made by the first request and kept through ResetGameKit, which empties the queue but does
    // not replace it.
    std::unique_ptr<SerialDispatchQueue> worker;
};

Kit& TheKit()
{
    // Built at the first call. This gives the bare state, neither locked nor loaded, so code that
    // reads the config goes through Locked.
    static Kit kit;
    return kit;
}

// Cuts the text at each separator and trims blanks and tabs around the fields. Empty fields are
// kept: "a|| b" gives "a", "" and "b", and an empty text gives one empty field. ParseLine's field
// counts rely on this.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        size_t end = text.find(separator, start);
        std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t a = field.find_first_not_of(" \t"), b = field.find_last_not_of(" \t");
        fields.push_back(a == std::string::npos ? std::string() : field.substr(a, b - a + 1));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// Accepts a decimal number only if nothing follows it and it fits 64 bits: "12" passes, "12x" and
// an empty text do not. On failure out keeps its old value.
bool ToInt64(const std::string& text, int64_t& out)
{
    if (text.empty())
        return false;
    // strtoll reports overflow through errno and does not clear it on success, so an error left by
    // an earlier call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end || errno)
        return false;
    out = v;
    return true;
}

bool ToFlag(const std::string& text, bool& out)
{
    if (text != "0" && text != "1")
        return false;
    out = text == "1";
    return true;
}

// Applies one device fact to the config. A line whose key is unknown, or whose fields do not fit
// the key's test, falls through to the last return and answers false; Locked then logs it and goes
// on with the next line.
bool ParseLine(Config& c, const std::string& key, const std::string& value)
{
    std::vector<std::string> f = Split(value, '|');
    int64_t n = 0, m = 0;
    if (key == "available")
        return ToFlag(value, c.available);
    if (key == "authentication")
    {
        if (value != "accept" && value != "refuse")
            return false;
        c.acceptAuthentication = value == "accept";
        return true;
    }
    // ToFlag comes last because it writes to the config at once: it must run only when the other
    // fields have passed. An empty second field means a player without an alias.
    if (key == "localPlayer" && f.size() == 4 && !f[0].empty() && ToFlag(f[2], c.underage))
    {
        c.local.playerID = f[0];
        c.local.hasAlias = !f[1].empty();
        c.local.alias = f[1];
        c.local.photo = f[3];
        return true;
    }
    if (key == "player" && f.size() == 3 && !f[0].empty())
    {
        GKPlayer p;
        p.playerID = f[0];
        p.hasAlias = !f[1].empty();
        p.alias = f[1];
        p.photo = f[2];
        c.players.push_back(p);
        return true;
    }
    if (key == "friends")
    {
        // A later "friends" line replaces the list, while "player" and "score" lines add up. Empty
        // ids are dropped, so an empty value gives no friends.
        c.friends.clear();
        for (const std::string& id : Split(value, ','))
            if (!id.empty())
                c.friends.push_back(id);
        return true;
    }
    // Category and title, then optionally the sort order and the number format: "lap|Best
    // lap|low|hundredths" ranks small values first and shows them as times, while "lap|Best lap"
    // ranks large values first and shows whole numbers.
    if (key == "leaderboard" && f.size() >= 2 && f.size() <= 4 && !f[0].empty())
    {
        GKLeaderboardConfig board;
        board.category = f[0];
        board.title = f[1];
        if (f.size() >= 3 && f[2] != "high" && f[2] != "low")
            return false;
        board.lowerIsBetter = f.size() >= 3 && f[2] == "low";
        if (f.size() == 4 && f[3] != "integer" && f[3] != "hundredths")
            return false;
        board.hundredths = f.size() == 4 && f[3] == "hundredths";
        c.leaderboardTitles[f[0]] = f[1];
        // A repeated category replaces the earlier board where it stands, so the order of the
        // boards stays that of their first lines.
        auto it = std::find_if(c.boards.begin(), c.boards.end(),
                               [&](const GKLeaderboardConfig& b) { return b.category == f[0]; });
        if (it != c.boards.end())
            *it = board;
        else
            c.boards.push_back(board);
        return true;
    }
    // Category, player id, value, display text and date in seconds. The two numbers are parsed
    // inside the test, so n and m are set whenever the body runs.
    if (key == "score" && f.size() == 5 && !f[0].empty() && !f[1].empty() && ToInt64(f[2], n) &&
        ToInt64(f[4], m))
    {
        GKScore s;
        s.category = f[0];
        s.playerID = f[1];
        s.value = n;
        s.formattedValue = f[3];
        s.date = m;
        c.scores.push_back(s);
        return true;
    }
    if (key == "achievement" && f.size() == 4 && !f[0].empty() && ToInt64(f[3], m))
    {
        char* end = nullptr;
        double percent = std::strtod(f[1].c_str(), &end);
        GKAchievement a;
        // Writing the range as a negated test also refuses "nan", which strtod accepts and which
        // fails both comparisons.
        if (f[1].empty() || *end || !(percent >= 0 && percent <= 100) || !ToFlag(f[2], a.hidden))
            return false;
        a.identifier = f[0];
        a.percentComplete = percent;
        a.lastReportedDate = m;
        c.achievements.push_back(a);
        return true;
    }
    // The upper bound is the largest int, so the points survive the cast below.
    if (key == "description" && f.size() == 7 && !f[0].empty() && ToInt64(f[5], n) && n >= 0 &&
        n <= 0x7fffffff)
    {
        GKAchievementDescription d;
        if (!ToFlag(f[4], d.hidden))
            return false;
        d.identifier = f[0];
        d.title = f[1];
        d.achievedDescription = f[2];
        d.unachievedDescription = f[3];
        d.maximumPoints = (int)n;
        d.image = f[6];
        c.descriptions.push_back(d);
        return true;
    }
    // "leaderboard.<language>" and "description.<language>": a board's title, an achievement's title and
    // descriptions in that language.
    const size_t dot = key.find('.');
    // Needs one dot with text after it: "leaderboard.fr" passes, "leaderboard." and
    // "leaderboard.fr.x" do not. An empty language is therefore never stored.
    if (dot != std::string::npos && dot + 1 < key.size() && key.find('.', dot + 1) == std::string::npos)
    {
        const std::string kind = key.substr(0, dot), language = key.substr(dot + 1);
        if (kind == "leaderboard" && f.size() == 2 && !f[0].empty())
        {
            c.boardTexts[language][f[0]] = {f[1]};
            return true;
        }
        if (kind == "description" && f.size() == 4 && !f[0].empty())
        {
            c.descriptionTexts[language][f[0]] = {f[1], f[2], f[3]};
            return true;
        }
        return false;
    }
    if (key == "fail")
    {
        // These are the names the requests pass to Fails. A new request that should be able to
        // fail needs its name here too, or a "fail" line naming it is refused.
        static const std::set<std::string> known = {
            "loadFriends",      "loadPlayers",       "loadPhoto",         "reportScore",      "loadScores",
            "loadAchievements", "reportAchievement", "resetAchievements", "loadDescriptions", "loadImage"};
        for (const std::string& r : Split(value, ','))
        {
            if (!known.count(r))
                return false;
            c.failing.insert(r);
        }
        return true;
    }
    // The name is later joined to the library folder. Refusing slashes, "." and ".." keeps the
    // file directly in that folder.
    if (key == "reports" && !value.empty() && value.find('/') == std::string::npos && value != "." &&
        value != "..")
    {
        c.reportsFile = value;
        return true;
    }
    return false;
}

// The result points into the config's list, so it may be used only while the lock is held and the
// list does not change.
const GKLeaderboardConfig* FindBoard(const Config& c, const std::string& category)
{
    for (const GKLeaderboardConfig& b : c.boards)
        if (b.category == category)
            return &b;
    return nullptr;
}

// A board that was not configured gets the default order and number format under its own category,
// so scores can be reported to it and shown like the others.
GKLeaderboardConfig BoardOf(const Config& c, const std::string& category)
{
    const GKLeaderboardConfig* board = FindBoard(c, category);
    if (board)
        return *board;
    GKLeaderboardConfig plain;
    plain.category = category;
    return plain;
}

// Reverses EscapeReportField: "50%25" becomes "50%". A percent sign with fewer than two characters
// after it, or with no hex digit after it, is kept as it stands.
std::string UnescapeReportField(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        int code = 0;
        if (text[i] == '%' && i + 2 < text.size() && std::sscanf(text.c_str() + i + 1, "%2x", &code) == 1)
        {
            out += (char)code;
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

// What an earlier run reported, from the reports file it left (lines this kit writes; others are skipped).
void ReadStore(Kit& kit)
{
    const std::string path = AppendPathName(GetLibraryDirectory(), kit.config.reportsFile);
    std::string text;
    // A missing file is the normal state before the first report, so nothing is logged.
    if (!IsFileCreated(path) || !ReadTextFile(text, path))
        return;
    size_t start = 0;
    int skipped = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A last line without a newline is still read, and the position then moves to the end of
        // the text, which stops the loop.
        start = end == std::string::npos ? text.size() : end + 1;
        if (line.empty())
            continue;
        // Split is not used here because it trims the fields, and an id that begins or ends with a
        // blank must come back as it was written.
        std::vector<std::string> f;
        for (size_t from = 0;;)
        {
            size_t tab = line.find('\t', from);
            f.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
        int64_t value = 0, date = 0;
        char* rest = nullptr;
        if (f.size() == 5 && f[0] == "score" && ToInt64(f[3], value) && ToInt64(f[4], date))
        {
            GKScore score;
            score.category = UnescapeReportField(f[1]);
            score.playerID = UnescapeReportField(f[2]);
            score.value = value;
            score.date = date;
            // The file holds no display text, so it is made again from the board's number format.
            // This is why the device facts must be parsed before the store is read.
            score.formattedValue = FormatGKScore(BoardOf(kit.config, score.category), value);
            kit.config.scores.push_back(score);
        }
        else if (f.size() == 4 && f[0] == "achievement" && ToInt64(f[3], date))
        {
            GKAchievement a;
            a.identifier = UnescapeReportField(f[1]);
            a.percentComplete = std::strtod(f[2].c_str(), &rest);
            a.lastReportedDate = date;
            if (f[2].empty() || *rest || !(a.percentComplete >= 0 && a.percentComplete <= 100))
            {
                ++skipped;
                continue;
            }
            // Replaying in file order leaves the last report of each achievement in force, also
            // over an entry configured in the device file.
            auto it = std::find_if(kit.config.achievements.begin(), kit.config.achievements.end(),
                                   [&](const GKAchievement& k) { return k.identifier == a.identifier; });
            if (it != kit.config.achievements.end())
                *it = a;
            else
                kit.config.achievements.push_back(a);
        }
        else if (f.size() == 1 && f[0] == "reset")
            kit.config.achievements.clear();
        else
        {
            ++skipped;
            continue;
        }
        // Accepted lines, "reset" included, are kept so that the next write repeats the history in
        // order. Skipped lines never get here, so the next write leaves them out.
        kit.reports.push_back(line);
    }
    if (skipped)
        ErrorString(FormatString("Game services: %d unreadable line(s) in the reports file '%s' skipped",
                                 skipped, path.c_str()));
}

// The service answers in the device's first language where it has the texts.
void UseDeviceLanguage(Config& c)
{
    const std::vector<std::string>& languages = GetDeviceFacts().languages;
    // "fr-CA" is cut to "fr", so the device file's texts must be filed under two-letter languages
    // to be found. Without any device language the key is empty, which matches nothing.
    const std::string language = languages.empty() ? std::string() : languages[0].substr(0, 2);
    auto boards = c.boardTexts.find(language);
    if (boards != c.boardTexts.end())
        for (GKLeaderboardConfig& b : c.boards)
        {
            auto text = boards->second.find(b.category);
            // The title is stored twice and both copies must change:
            // LoadScoresWithCompletionHandler answers from leaderboardTitles, the leaderboard
            // screen from the board itself.
            if (text != boards->second.end())
                c.leaderboardTitles[b.category] = b.title = text->second[0];
        }
    auto descriptions = c.descriptionTexts.find(language);
    if (descriptions != c.descriptionTexts.end())
        for (GKAchievementDescription& d : c.descriptions)
        {
            auto text = descriptions->second.find(d.identifier);
            if (text == descriptions->second.end())
                continue;
            d.title = text->second[0];
            d.achievedDescription = text->second[1];
            d.unachievedDescription = text->second[2];
        }
}

// The kit's state, read from the device file at first use. Called with the lock held.
Kit& Locked(std::unique_lock<std::mutex>& lock)
{
    Kit& kit = TheKit();
    // The lock lives in the caller's variable, and the returned reference may be used only until
    // it is released. The mutex is not recursive: a thread that already holds it must not call
    // Locked, or any function that does.
    lock = std::unique_lock<std::mutex>(kit.mutex);
    if (!kit.read)
    {
        kit.read = true;
        kit.config = Config();
        // A local player for device files without a "localPlayer" line; such a line overwrites
        // these three fields.
        kit.config.local.playerID = "G:1000000001";
        kit.config.local.hasAlias = true;
        kit.config.local.alias = "Player";
        for (const auto& line : GetDeviceFacts().gameServices)
            if (!ParseLine(kit.config, line.first, line.second))
                ErrorString(FormatString("Game services: bad device fact 'gc.%s = %s'", line.first.c_str(),
                                         line.second.c_str()));
        // The order matters. Translations wait until all lines are parsed, since a board may be
        // listed after its texts, and the store comes last because it needs the file name and the
        // number formats from those lines.
        UseDeviceLanguage(kit.config);
        ReadStore(kit);
    }
    return kit;
}

// Takes and releases the lock by itself, so a request must call it before taking the lock.
bool Fails(const char* request)
{
    std::unique_lock<std::mutex> lock;
    return Locked(lock).config.failing.count(request) != 0;
}

GKErrorRef MakeError(int code, const std::string& description, const char* domain = GKErrorDomain)
{
    auto e = std::make_shared<GKError>();
    e->domain = domain;
    e->code = code;
    e->localizedDescription = description;
    return e;
}

GKErrorRef RequestFailed(const char* request)
{
    return MakeError(3, FormatString("The request '%s' could not be completed (simulated failure)", request));
}

// Runs blocks one after another in the order they were queued, so a load queued after a report
// sees that report. The lock covers the worker's creation, so two threads making the first request
// get one queue between them.
void OnWorker(std::function<void()> block)
{
    Kit& kit = TheKit();
    std::lock_guard<std::mutex> lock(kit.mutex);
    if (!kit.worker)
        kit.worker.reset(new SerialDispatchQueue("com.apple.gamekit"));
    kit.worker->Async(std::move(block));
}

std::string ResolveFile(const std::string& name)
{
    // Relative names are looked up in the app's bundle.
    return IsAbsolutePath(name) ? name : AppendPathName(GetBundlePath(), name);
}

// Serves player photos and achievement images alike; request says which "fail" name applies. It is
// captured as a bare pointer, so pass a string literal or something else that outlives the queued
// block.
void LoadPhotoFile(const std::string& file, const char* request,
                   std::function<void(GKImageRef, GKErrorRef)> completion)
{
    OnWorker(
        [file, request, completion]
        {
            // Tested before the file name, so a simulated failure wins over a missing photo.
            if (Fails(request))
                return completion(nullptr, RequestFailed(request));
            if (file.empty())
                return completion(nullptr, MakeError(3, "The requested photo is not available"));
            std::string error;
            GKImageRef image = ReadGKImageFile(ResolveFile(file), error);
            if (!image)
                return completion(nullptr, MakeError(260, error, "NSCocoaErrorDomain"));
            completion(image, nullptr);
        });
}

// Tabs separate fields and newlines separate lines in the reports file, so control characters are
// written as a percent sign and two hex digits: a tab becomes "%09". The percent sign is escaped
// too, or an id containing "%09" would come back with a tab.
std::string EscapeReportField(const std::string& text)
{
    std::string out;
    // The unsigned type matters: as negative chars, the bytes of UTF-8 letters would count as
    // below 0x20 and be escaped.
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7f || c == '%')
            out += FormatString("%%%02X", c);
        else
            out += (char)c;
    }
    return out;
}

// Adds a report line and writes the whole file anew through a temporary file and a rename, in the order of
// the lines.
void Report(const std::string& line)
{
    Kit& kit = TheKit();
    // Held until the rename is done, so two reports cannot mix their writes or put an older list
    // over a newer one. It is taken before the kit's lock; taking the two the other way round
    // elsewhere could deadlock.
    std::lock_guard<std::mutex> writing(kit.reportsMutex);
    std::string text, path;
    {
        std::unique_lock<std::mutex> lock;
        // Called for its loading as much as for the lock: if the earlier reports were not in
        // memory yet, the rewrite below would drop them from the file.
        Locked(lock);
        kit.reports.push_back(line);
        for (const std::string& r : kit.reports)
            text += r + "\n";
        path = AppendPathName(GetLibraryDirectory(), kit.config.reportsFile);
    }
    CreateDirectoryRecursive(GetLibraryDirectory());
    const std::string temporary = path + ".writing";
    // The temporary file stands beside the real one, so the rename stays within one folder, and
    // the old reports remain in place until the new file is complete.
    if (!WriteWholeFile(text.data(), text.size(), temporary) ||
        std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        // The line stays in memory after a failed write, so the next report writes it again with
        // its own.
        ErrorString(FormatString("Game services: could not write the reports file '%s'", path.c_str()));
        std::remove(temporary.c_str());
    }
}

int64_t Now()
{
    return (int64_t)GetWallClockTime();
}
} // namespace

// Checks a PNG's start and reads its size without decoding the pixels; the image keeps the file's
// bytes as they are. On failure it answers null and sets error, which is left alone on success.
GKImageRef ReadGKImageFile(const std::string& path, std::string& error)
{
    const size_t kMaxBytes = 4u << 20;
    size_t length = QueryFileLength(path);
    if (length == 0 || !IsFileCreated(path))
    {
        error = "The photo file could not be read";
        return nullptr;
    }
    if (length > kMaxBytes)
    {
        error = "The photo file is larger than 4 MB";
        return nullptr;
    }
    auto image = std::make_shared<GKImage>();
    image->png.resize(length);
    if (!ReadFileHead(path, image->png.data(), length))
    {
        error = "The photo file could not be read";
        return nullptr;
    }
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::vector<uint8_t>& p = image->png;
    // A PNG begins with 8 signature bytes and the IHDR chunk: its length at byte 8, its type at
    // 12, the width at 16 and the height at 20. So 24 bytes are the least needed, and the length
    // is tested first because the other tests read those bytes.
    if (length < 24 || !std::equal(signature, signature + 8, p.begin()) ||
        std::string(p.begin() + 12, p.begin() + 16) != "IHDR")
    {
        error = "The photo file is not a PNG image";
        return nullptr;
    }
    // Both sizes are stored with the highest byte first: the bytes 0, 0, 1, 0 mean 256. The casts
    // come before the shifts so that a high first byte does not run into an int's sign bit.
    const uint32_t w = (uint32_t(p[16]) << 24) | (uint32_t(p[17]) << 16) | (uint32_t(p[18]) << 8) | p[19];
    const uint32_t h = (uint32_t(p[20]) << 24) | (uint32_t(p[21]) << 16) | (uint32_t(p[22]) << 8) | p[23];
    // Bounding the sizes while they are unsigned keeps the casts to int below in range.
    if (w == 0 || h == 0 || w > 4096 || h > 4096)
    {
        error = "The photo's size is not usable";
        return nullptr;
    }
    image->width = (int)w;
    image->height = (int)h;
    return image;
}

bool GKLocalPlayerClassExists()
{
    std::unique_lock<std::mutex> lock;
    return Locked(lock).config.available;
}

// The requested size is ignored: the image comes in the size its file has.
void GKPlayer::LoadPhotoForSize(int, std::function<void(GKImageRef, GKErrorRef)> completion) const
{
    LoadPhotoFile(photo, "loadPhoto", std::move(completion));
}

GKLocalPlayer& GKLocalPlayer::LocalPlayer()
{
    static GKLocalPlayer player;
    return player;
}

bool GKLocalPlayer::IsAuthenticated() const
{
    std::unique_lock<std::mutex> lock;
    return Locked(lock).authenticated;
}

// Like the alias and the player id below, this is hidden until the player is authenticated: the
// getters answer false or an empty string, whatever the device file says.
bool GKLocalPlayer::IsUnderage() const
{
    std::unique_lock<std::mutex> lock;
    Kit& kit = Locked(lock);
    return kit.authenticated && kit.config.underage;
}

bool GKLocalPlayer::HasAlias() const
{
    std::unique_lock<std::mutex> lock;
    Kit& kit = Locked(lock);
    return kit.authenticated && kit.config.local.hasAlias;
}

std::string GKLocalPlayer::GetAlias() const
{
    std::unique_lock<std::mutex> lock;
    Kit& kit = Locked(lock);
    return kit.authenticated ? kit.config.local.alias : std::string();
}

std::string GKLocalPlayer::GetPlayerID() const
{
    std::unique_lock<std::mutex> lock;
    Kit& kit = Locked(lock);
    return kit.authenticated ? kit.config.local.playerID : std::string();
}

void GKLocalPlayer::AuthenticateWithCompletionHandler(std::function<void(GKErrorRef)> completion)
{
    OnWorker(
        [completion]
        {
            bool accept;
            {
                std::unique_lock<std::mutex> lock;
                Kit& kit = Locked(lock);
                accept = kit.config.acceptAuthentication;
                // A refusal also ends an earlier sign-in, since the flag takes the latest answer.
                kit.authenticated = accept;
            }
            // The lock's block has closed by now, so the completion can ask IsAuthenticated
            // without waiting for a lock its own thread holds.
            completion(accept ? nullptr : MakeError(2, "The requested operation has been cancelled."));
        });
}

void GKLocalPlayer::LoadFriendsWithCompletionHandler(
    std::function<void(std::vector<std::string>, GKErrorRef)> completion)
{
    OnWorker(
        [completion]
        {
            if (Fails("loadFriends"))
                return completion({}, RequestFailed("loadFriends"));
            std::unique_lock<std::mutex> lock;
            std::vector<std::string> friends = Locked(lock).config.friends;
            // Released before the completion runs, which gets its own copy of the list.
            lock.unlock();
            completion(friends, nullptr);
        });
}

void GKLocalPlayer::LoadPhotoForSize(int, std::function<void(GKImageRef, GKErrorRef)> completion)
{
    // The file name is read on the calling thread, and the lock must be free again before
    // LoadPhotoFile, which takes it to queue the block.
    std::unique_lock<std::mutex> lock;
    std::string photo = Locked(lock).config.local.photo;
    lock.unlock();
    LoadPhotoFile(photo, "loadPhoto", std::move(completion));
}

void GKLoadPlayersForIdentifiers(const std::vector<std::string>& identifiers,
                                 std::function<void(std::vector<GKPlayer>, GKErrorRef)> completion)
{
    OnWorker(
        [identifiers, completion]
        {
            if (Fails("loadPlayers"))
                return completion({}, RequestFailed("loadPlayers"));
            std::unique_lock<std::mutex> lock;
            Kit& kit = Locked(lock);
            std::vector<GKPlayer> players;
            // The answer follows the order of the identifiers. An unknown id is left out without
            // an error, and an id asked for twice is answered twice. Only "player" lines are
            // searched, so the local player is found only if it has such a line as well.
            for (const std::string& id : identifiers)
                for (GKPlayer p : kit.config.players)
                    if (p.playerID == id)
                    {
                        // Set on the loop's copy; the stored players do not carry the friend mark.
                        p.isFriend = std::find(kit.config.friends.begin(), kit.config.friends.end(), id) !=
                                     kit.config.friends.end();
                        players.push_back(p);
                        break;
                    }
            lock.unlock();
            completion(players, nullptr);
        });
}

void GKScore::ReportScoreWithCompletionHandler(std::function<void(GKErrorRef)> completion) const
{
    // The block works on a copy, so the caller's score may be gone by the time it runs.
    GKScore score = *this;
    OnWorker(
        [score, completion]
        {
            if (Fails("reportScore"))
                return completion(RequestFailed("reportScore"));
            GKScore s = score;
            {
                std::unique_lock<std::mutex> lock;
                Kit& kit = Locked(lock);
                // The player and the date are set here, whatever the app put in them: a report
                // counts for the local player at the present time.
                s.playerID = kit.config.local.playerID;
                s.date = Now();
                // A display text given by the app is kept for this run, but it is not written to
                // the reports file.
                if (s.formattedValue.empty())
                    s.formattedValue = FormatGKScore(BoardOf(kit.config, s.category), s.value);
                kit.config.scores.push_back(s);
            }
            // Report takes the kit's lock itself, so it must stay outside the block above.
            Report(FormatString("score\t%s\t%s\t%lld\t%lld", EscapeReportField(s.category).c_str(),
                                EscapeReportField(s.playerID).c_str(), (long long)s.value,
                                (long long)s.date));
            completion(nullptr);
        });
}

void GKAchievement::ReportAchievementWithCompletionHandler(std::function<void(GKErrorRef)> completion) const
{
    GKAchievement achievement = *this;
    OnWorker(
        [achievement, completion]
        {
            if (Fails("reportAchievement"))
                return completion(RequestFailed("reportAchievement"));
            GKAchievement a = achievement;
            a.lastReportedDate = Now();
            {
                std::unique_lock<std::mutex> lock;
                Kit& kit = Locked(lock);
                auto it = std::find_if(kit.config.achievements.begin(), kit.config.achievements.end(),
                                       [&](const GKAchievement& k) { return k.identifier == a.identifier; });
                if (it != kit.config.achievements.end())
                    *it = a;
                else
                    kit.config.achievements.push_back(a);
            }
            // 17 significant digits are enough for a double to be read back exactly.
            Report(FormatString("achievement\t%s\t%.17g\t%lld", EscapeReportField(a.identifier).c_str(),
                                a.percentComplete, (long long)a.lastReportedDate));
            completion(nullptr);
        });
}

void GKAchievement::LoadAchievementsWithCompletionHandler(
    std::function<void(std::vector<std::shared_ptr<GKAchievement>>, GKErrorRef)> completion)
{
    OnWorker(
        [completion]
        {
            if (Fails("loadAchievements"))
                return completion({}, RequestFailed("loadAchievements"));
            std::unique_lock<std::mutex> lock;
            std::vector<std::shared_ptr<GKAchievement>> list;
            // The app gets objects of its own and can change them without touching the kit's list.
            for (const GKAchievement& a : Locked(lock).config.achievements)
                list.push_back(std::make_shared<GKAchievement>(a));
            lock.unlock();
            completion(list, nullptr);
        });
}

void GKAchievement::ResetAchievementsWithCompletionHandler(std::function<void(GKErrorRef)> completion)
{
    OnWorker(
        [completion]
        {
            if (Fails("resetAchievements"))
                return completion(RequestFailed("resetAchievements"));
            {
                std::unique_lock<std::mutex> lock;
                // Clears the configured achievements along with the reported ones; scores stay.
                Locked(lock).config.achievements.clear();
            }
            // The reset is added as a line of its own and the earlier lines stay. Replaying it in
            // its place clears what came before and keeps what is reported afterwards.
            Report("reset");
            completion(nullptr);
        });
}

void GKAchievementDescription::LoadImageWithCompletionHandler(
    std::function<void(GKImageRef, GKErrorRef)> completion) const
{
    // A description without an image answers none, and no error.
    if (image.empty())
        return OnWorker(
            [completion]
            {
                // The answer goes through the worker even though there is nothing to read, so it
                // keeps its turn among the other requests and can be made to fail like them.
                if (Fails("loadImage"))
                    return completion(nullptr, RequestFailed("loadImage"));
                completion(nullptr, nullptr);
            });
    LoadPhotoFile(image, "loadImage", std::move(completion));
}

void GKAchievementDescription::LoadAchievementDescriptionsWithCompletionHandler(
    std::function<void(std::vector<GKAchievementDescription>, GKErrorRef)> completion)
{
    OnWorker(
        [completion]
        {
            if (Fails("loadDescriptions"))
                return completion({}, RequestFailed("loadDescriptions"));
            std::unique_lock<std::mutex> lock;
            std::vector<GKAchievementDescription> list = Locked(lock).config.descriptions;
            lock.unlock();
            completion(list, nullptr);
        });
}

void GKLeaderboard::LoadScoresWithCompletionHandler(
    std::function<void(std::vector<GKScore>, GKErrorRef)> completion)
{
    m_Loading = true;
    // Keeps the leaderboard alive until the block has run, so the object must be owned by a
    // shared_ptr. The block reads the scopes, range and player ids when it runs, so they must not
    // be changed before the completion.
    std::shared_ptr<GKLeaderboard> self = shared_from_this();
    OnWorker(
        [self, completion]
        {
            if (Fails("loadScores"))
            {
                self->m_Loading = false;
                return completion({}, RequestFailed("loadScores"));
            }
            std::unique_lock<std::mutex> lock;
            Kit& kit = Locked(lock);
            const int64_t now = Now();
            // The age limit in seconds: a day for scope 0, a week for scope 1, and -1 for no
            // limit. A score 90000 seconds old is left out at scope 0 and kept at scope 1, whose
            // limit is 604800.
            const int64_t window = self->timeScope == 0 ? 86400 : (self->timeScope == 1 ? 7 * 86400 : -1);
            const bool lower = BoardOf(kit.config, self->category).lowerIsBetter;
            std::vector<GKScore> all;
            for (const GKScore& s : kit.config.scores)
            {
                if (s.category != self->category || (window >= 0 && now - s.date > window))
                    continue;
                const std::vector<std::string>& ids = self->m_PlayerIDs;
                // A list of player ids takes precedence: when it is not empty, the friends test
                // below does not apply.
                if (!ids.empty() && std::find(ids.begin(), ids.end(), s.playerID) == ids.end())
                    continue;
                // Scope 1 keeps the friends and the local player, who is not in the friends list.
                if (ids.empty() && self->playerScope == 1 && s.playerID != kit.config.local.playerID &&
                    std::find(kit.config.friends.begin(), kit.config.friends.end(), s.playerID) ==
                        kit.config.friends.end())
                    continue;
                // One score per player: the best.
                auto it = std::find_if(all.begin(), all.end(),
                                       [&](const GKScore& k) { return k.playerID == s.playerID; });
                // The comparison is strict, so of two equal scores the one stored first stays,
                // with its date.
                if (it == all.end())
                    all.push_back(s);
                else if (lower ? s.value < it->value : s.value > it->value)
                    *it = s;
            }
            // Equal values keep their order in the list, and they still get different ranks, since
            // a rank is just the position plus one.
            std::stable_sort(all.begin(), all.end(),
                             [lower](const GKScore& a, const GKScore& b)
                             { return lower ? a.value < b.value : a.value > b.value; });
            self->localPlayerScore.reset();
            for (size_t i = 0; i < all.size(); ++i)
            {
                all[i].rank = (int)i + 1;
                // Taken from the full list, so the player's own score is set even when it lies
                // outside the requested range.
                if (all[i].playerID == kit.config.local.playerID && kit.authenticated)
                    self->localPlayerScore = std::make_shared<GKScore>(all[i]);
            }
            // Counts the players left after the filters, not the scores on the page.
            self->maxRange = (uint32_t)all.size();
            auto title = kit.config.leaderboardTitles.find(self->category);
            self->title = title == kit.config.leaderboardTitles.end() ? std::string() : title->second;
            lock.unlock();
            std::vector<GKScore> page;
            // The range starts at 1: location 11 and length 10 give the indexes 10 to 19, which
            // are ranks 11 to 20. A location below 1 counts as 1, a negative length gives an empty
            // page, and a range past the end gives what there is.
            const int first = std::max(self->rangeLocation, 1);
            for (size_t i = size_t(first - 1);
                 i < all.size() && page.size() < size_t(std::max(self->rangeLength, 0)); ++i)
                page.push_back(all[i]);
            // Cleared before the completion, so that it finds the load finished and can start
            // another.
            self->m_Loading = false;
            completion(page, nullptr);
        });
}

// The lock is released before draining because the queued blocks need it; waiting with it held
// would deadlock. Without a worker nothing has been queued and there is nothing to wait for.
void WaitForGameKit()
{
    SerialDispatchQueue* worker;
    {
        std::lock_guard<std::mutex> lock(TheKit().mutex);
        worker = TheKit().worker.get();
    }
    if (worker)
        worker->Drain();
}

void ResetGameKit()
{
    // Requests still queued must finish first, or a late one would report into the fresh state.
    WaitForGameKit();
    Kit& kit = TheKit();
    // Locked is not used here, since it might load the very state that is being dropped. The
    // reports file stays, so the next use replays it; EraseGameKitStore is the call that deletes
    // it.
    std::lock_guard<std::mutex> lock(kit.mutex);
    kit.read = false;
    kit.authenticated = false;
    kit.reports.clear();
}

std::string GetGameKitReportsPath()
{
    std::unique_lock<std::mutex> lock;
    return AppendPathName(GetLibraryDirectory(), Locked(lock).config.reportsFile);
}

void EraseGameKitStore()
{
    WaitForGameKit();
    Kit& kit = TheKit();
    std::string path;
    {
        std::unique_lock<std::mutex> lock;
        // Loads the state if needed, because the device file may name another reports file.
        path = AppendPathName(GetLibraryDirectory(), Locked(lock).config.reportsFile);
        // The file goes and the state is marked unread under one lock, so no other thread can load
        // in between. The sign-in is kept, unlike in ResetGameKit.
        std::remove(path.c_str());
        kit.read = false;
        kit.reports.clear();
    }
}

std::string FormatGKScore(const GKLeaderboardConfig& board, int64_t value)
{
    if (!board.hundredths || value < 0)
        return std::to_string((long long)value);
    // The value counts hundredths of a second: 12345 gives 2 minutes, 123 % 60 = 3 seconds and 45
    // hundredths, shown as "2:03.45", and 345 gives "3.45". Negative values were answered above as
    // plain numbers, since division would put a minus sign on each part.
    const long long minutes = value / 6000, seconds = (value / 100) % 60, hundredths = value % 100;
    return minutes > 0 ? FormatString("%lld:%02lld.%02lld", minutes, seconds, hundredths)
                       : FormatString("%lld.%02lld", seconds, hundredths);
}

// Builds a screen's content as a copy, so the view needs no lock. The lock is held throughout, so
// only helpers that do not take it may be called from here.
GKViewContent ReadGKViewContent(int kind)
{
    GKViewContent content;
    content.kind = kind;
    std::unique_lock<std::mutex> lock;
    Kit& kit = Locked(lock);
    const Config& c = kit.config;
    if (kind == 0)
    {
        // The configured boards, then any other board that holds scores.
        std::vector<GKLeaderboardConfig> boards = c.boards;
        // The search includes the boards added so far, so a category with many scores is added
        // once.
        for (const GKScore& s : c.scores)
            if (!FindBoard(c, s.category) &&
                std::none_of(boards.begin(), boards.end(),
                             [&](const GKLeaderboardConfig& b) { return b.category == s.category; }))
                boards.push_back(BoardOf(c, s.category));
        for (const GKLeaderboardConfig& board : boards)
        {
            // The best score per player, as in LoadScoresWithCompletionHandler, but with no limit
            // on age or friends.
            std::vector<GKScore> best;
            for (const GKScore& s : c.scores)
            {
                if (s.category != board.category)
                    continue;
                auto it = std::find_if(best.begin(), best.end(),
                                       [&](const GKScore& k) { return k.playerID == s.playerID; });
                if (it == best.end())
                    best.push_back(s);
                else if (board.lowerIsBetter ? s.value < it->value : s.value > it->value)
                    *it = s;
            }
            std::stable_sort(best.begin(), best.end(),
                             [&](const GKScore& a, const GKScore& b)
                             { return board.lowerIsBetter ? a.value < b.value : a.value > b.value; });
            GKBoardView view;
            view.board = board;
            for (size_t i = 0; i < best.size(); ++i)
            {
                const bool local = kit.authenticated && best[i].playerID == c.local.playerID;
                // Shows the first ten rows and the local player's own, however far down: a player
                // at rank 25 appears as the eleventh row, still numbered 25 because the rank comes
                // from the full list.
                if (i >= 10 && !local)
                    continue;
                GKBoardView::Row row;
                row.rank = (int)i + 1;
                row.local = local;
                row.score = FormatGKScore(board, best[i].value);
                if (local)
                    row.alias = c.local.hasAlias ? c.local.alias : c.local.playerID;
                else
                {
                    // The id stands in for the name of a player who has no alias or is not
                    // configured.
                    row.alias = best[i].playerID;
                    for (const GKPlayer& p : c.players)
                        if (p.playerID == best[i].playerID && p.hasAlias)
                            row.alias = p.alias;
                }
                view.rows.push_back(row);
            }
            content.boards.push_back(view);
        }
        return content;
    }
    // An achievement that was never reported counts as 0 percent.
    auto percentOf = [&](const std::string& id) -> double
    {
        for (const GKAchievement& a : c.achievements)
            if (a.identifier == id)
                return a.percentComplete;
        return 0;
    };
    for (const GKAchievementDescription& d : c.descriptions)
    {
        GKAchievementView view;
        view.percent = percentOf(d.identifier);
        const bool earned = view.percent >= 100.0;
        view.title = d.title.empty() ? d.identifier : d.title;
        view.description = earned ? d.achievedDescription : d.unachievedDescription;
        view.points = d.maximumPoints;
        // A hidden achievement stops being hidden once it is earned.
        view.hidden = d.hidden && !earned;
        content.achievements.push_back(view);
    }
    // Earned first, then those under way, then the rest, each in the service's order.
    std::stable_sort(content.achievements.begin(), content.achievements.end(),
                     [](const GKAchievementView& a, const GKAchievementView& b)
                     {
                         auto rank = [](const GKAchievementView& v) {
                             // Progress is tested before the hidden mark: a hidden achievement at
                             // 40 percent sorts with those under way, and one at 0 percent goes
                             // last.
                             return v.percent >= 100.0 ? 0 : v.percent > 0 ? 1 : v.hidden ? 3 : 2;
                         };
                         return rank(a) < rank(b);
                     });
    // Reported achievements the service has no description of.
    for (const GKAchievement& a : c.achievements)
        if (std::none_of(c.descriptions.begin(), c.descriptions.end(),
                         [&](const GKAchievementDescription& d) { return d.identifier == a.identifier; }))
        {
            // Added after the sort, so these stand at the end whatever their percentage, with the
            // identifier as the title.
            GKAchievementView view;
            view.title = a.identifier;
            view.percent = a.percentComplete;
            content.achievements.push_back(view);
        }
    return content;
}

namespace
{
// -1 means that no screen is shown; 0 is the leaderboard screen, and other kinds are treated as
// the achievement screen.
int gPresentedKind = -1;
// Not owned: the delegate must stay alive until the screen is finished.
GKViewControllerDelegate* gPresentedDelegate = nullptr;
std::unique_ptr<GKGameCenterView> gPresentedView;
// Called with the view when a screen is presented and with null when it goes.
std::function<void(GKGameCenterView*)> gPresenter;
} // namespace

void SetGKViewPresenter(std::function<void(GKGameCenterView*)> presenter)
{
    gPresenter = std::move(presenter);
}

void GKPresentViewController(int kind, GKViewControllerDelegate* delegate)
{
    if (gPresentedDelegate)
    {
        // One modal screen at a time: the one shown goes first, as Done would.
        GKFinishPresentedView();
    }
    gPresentedKind = kind;
    gPresentedDelegate = delegate;
    // The content is read once, at this moment. The view gets the device's full first language, or
    // "en" when the device lists none.
    gPresentedView.reset(new GKGameCenterView(ReadGKViewContent(kind), GetDeviceFacts().languages.empty()
                                                                           ? std::string("en")
                                                                           : GetDeviceFacts().languages[0]));
    PrintConsole("-> presenting the game services' %s screen\n", kind == 0 ? "leaderboard" : "achievement");
    if (gPresenter)
        gPresenter(gPresentedView.get());
}

int GKGetPresentedViewKind()
{
    return gPresentedKind;
}

GKGameCenterView* GKGetPresentedView()
{
    return gPresentedView.get();
}

void GKFinishPresentedView()
{
    // The delegate and kind are copied and the globals cleared before any call goes out, so the
    // delegate can present another screen from its callback without having it wiped here, and
    // finishing again does not notify it twice.
    GKViewControllerDelegate* delegate = gPresentedDelegate;
    const int kind = gPresentedKind;
    gPresentedKind = -1;
    gPresentedDelegate = nullptr;
    // The presenter hears of the end before the view is destroyed, so it can let go of its pointer
    // while that is still valid.
    if (gPresenter)
        gPresenter(nullptr);
    gPresentedView.reset();
    if (kind >= 0)
        PrintConsole("-> the game services' %s screen is done\n", kind == 0 ? "leaderboard" : "achievement");
    if (delegate)
        delegate->ViewControllerDidFinish();
}

void RegisterGameKitInputCommands()
{
    RegisterInputScriptCommand("gc-view-done",
                               [](const std::string& argument)
                               {
                                   // The command takes no argument and is refused with one.
                                   // Without one it succeeds even when no screen is shown.
                                   if (!argument.empty())
                                       return false;
                                   GKFinishPresentedView();
                                   return true;
                               });
}
