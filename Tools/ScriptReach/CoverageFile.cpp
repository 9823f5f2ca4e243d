/*
 * Parses the coverage profiler's XML text into a CoverageRun and adds one run to another.
 * ReadCoverageFile loads the file into one string, and TagReader walks it, refilling a single Tag
 * whose names and values are mostly views into that string; they hold only until the next tag is
 * read. The reading loop tracks whether a method is open and refuses a tag out of place. Results
 * gather in a local run that replaces the caller's only after the closing tag, the end of the text
 * and the method counts have been checked. Reading and merging share AddMethod, which sums the
 * counts of a token already present.
 */
#include "Tools/ScriptReach/CoverageFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace
{
// An attribute's key and value as views into the file's text, or its value into unescaped when it had
// entities.
struct Attribute
{
    // When value views unescaped, it holds only while this object stays where it is: a copy's
    // value would still view the first object's string.
    std::string_view key, value;
    std::string unescaped;
};

struct Tag
{
    std::string_view name; // "coverage", "/coverage", "?xml"
    // The first count are the tag's; the rest are kept from earlier tags for their storage (a deque: growing
    // it moves none, so no view into an unescaped value dangles).
    std::deque<Attribute> attributes;
    // Slots from count on still hold keys and values of earlier tags, so a search must stop here
    // and not at attributes.size().
    size_t count = 0;
    bool empty = false; // written as <name .../>
};

// Knows the five named entities only. A bare '&' or a numeric reference such as "&#10;" answers
// false, which makes the reader report the text as unreadable.
bool Unescape(const char* begin, const char* end, std::string& out)
{
    const std::string raw(begin, end);
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] != '&')
        {
            out += raw[i];
            continue;
        }
        bool known = false;
        for (const auto& entity : kEntities)
            if (raw.compare(i, std::strlen(entity.first), entity.first) == 0)
            {
                out += entity.second;
                // One short of the entity's length, as the loop's ++i takes the last step: in
                // "a&lt;b" i goes from 1 to 4, then to 5, the 'b'.
                i += std::strlen(entity.first) - 1;
                known = true;
                break;
            }
        if (!known)
            return false;
    }
    return true;
}

// The tags of the text in order, with the line each starts on. It walks the text by pointer: the files are
// large (every method of every loaded assembly) and are read whole in builds without optimisation too.
class TagReader
{
public:
    explicit TagReader(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

    enum Result
    {
        kTag,
        kEnd, // only white space was left
        kCut, // the text ends inside a tag
        kBad, // something else than a tag or white space
    };

    // Reads from '<' through the closing '>' and leaves at_ just behind it. On kCut and kBad the
    // tag is half filled and at_ stands somewhere inside it, so reading cannot go on from there.
    // Running out of text is tested before the form at each step, so a truncated file is told
    // apart from a foreign one.
    Result Next(Tag& tag)
    {
        SkipSpace();
        if (at_ == end_)
            return kEnd;
        if (*at_ != '<')
            return kBad;
        // Noted before the attributes are read, since line breaks between them move line_ on.
        tagLine_ = line_;
        ++at_;
        tag.count = 0;
        tag.empty = false;
        // The leading '/' or '?' stays part of the name; that is how the caller tells "/method"
        // from "method".
        const char* const nameStart = at_;
        if (at_ != end_ && (*at_ == '/' || *at_ == '?'))
            ++at_;
        at_ = SkipName(at_);
        tag.name = std::string_view(nameStart, size_t(at_ - nameStart));
        if (at_ == end_)
            return kCut;
        // A name that is only '/' or '?' ends in a character that is no name character, so "</>"
        // is refused here.
        if (tag.name.empty() || !IsNameChar(tag.name.back()))
            return kBad;
        while (true)
        {
            SkipSpace();
            if (at_ == end_)
                return kCut;
            const char c = *at_;
            if (c == '>')
            {
                ++at_;
                return kTag;
            }
            // Both "/>" and "?>" end a tag, but only "/>" marks it empty. The length test keeps
            // at_[1] inside the text.
            if ((c == '/' || c == '?') && end_ - at_ > 1 && at_[1] == '>')
            {
                tag.empty = c == '/';
                at_ += 2;
                return kTag;
            }
            // A single character that is not '>' cannot finish the tag, so a text ending in "<a /"
            // counts as cut and not as bad.
            if (end_ - at_ <= 1)
                return kCut;
            const char* const keyStart = at_;
            at_ = SkipName(at_);
            // The next test looks at two characters, '=' and the quote, so both must exist.
            if (end_ - at_ <= 1)
                return kCut;
            // An empty key means a character that starts no name, such as a '/' without its '>'.
            if (at_ == keyStart || at_[0] != '=' || at_[1] != '"')
                return kBad;
            // Grows only when this tag has more attributes than any before it; otherwise an old
            // slot is reused along with the storage of its unescaped string.
            if (tag.count == tag.attributes.size())
                tag.attributes.emplace_back();
            Attribute& attribute = tag.attributes[tag.count++];
            attribute.key = std::string_view(keyStart, size_t(at_ - keyStart));
            at_ += 2;
            const char* const close = std::find(at_, end_, '"');
            if (close == end_)
                return kCut;
            bool escaped = false;
            // A raw '<' or a line break in a value is refused. Names cannot hold a line break
            // either, so counting lines in SkipSpace alone keeps line_ right.
            for (const char* p = at_; p != close; ++p)
            {
                if (*p == '<' || *p == '\n')
                    return kBad;
                escaped = escaped || *p == '&';
            }
            if (!escaped)
                attribute.value = std::string_view(at_, size_t(close - at_));
            else if (Unescape(at_, close, attribute.unescaped))
                attribute.value = attribute.unescaped;
            else
                return kBad;
            at_ = close + 1;
        }
    }

    // The line the last tag started on.
    int Line() const { return tagLine_; }
    // The line reading stopped on.
    int CurrentLine() const { return line_; }

private:
    static bool IsNameChar(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    }

    // Gives back p itself when no name character stands there; the caller compares the two to find
    // an empty key.
    const char* SkipName(const char* p) const
    {
        while (p != end_ && IsNameChar(*p))
            ++p;
        return p;
    }

    void SkipSpace()
    {
        while (at_ != end_ && std::isspace(static_cast<unsigned char>(*at_)))
            if (*at_++ == '\n')
                ++line_;
    }

    const char* at_;
    const char* end_;
    int line_ = 1;
    int tagLine_ = 1;
};

// Answers the first attribute with the key, or null. The pointer leads into the tag, so what it
// shows changes when the tag is refilled.
const std::string_view* FindAttribute(const Tag& tag, std::string_view key)
{
    for (size_t i = 0; i < tag.count; ++i)
        if (tag.attributes[i].key == key)
            return &tag.attributes[i].value;
    return nullptr;
}

// At most 19 digits: the number fits.
bool ReadNumber(const Tag& tag, const char* key, uint64_t& value)
{
    const std::string_view* text = FindAttribute(tag, key);
    // The largest value of 19 digits, 9999999999999999999, is below 2^64 (about 1.8e19), so the
    // loop needs no overflow test. Callers that need 32 bits check that range themselves.
    if (!text || text->empty() || text->size() > 19)
        return false;
    value = 0;
    for (const char c : *text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return true;
}

// Methods listed twice (a generic definition and its instances) keep one entry: statements run in either.
void AddMethod(CoverageAssembly& assembly, uint32_t token, CoverageMethod method)
{
    auto it = assembly.methods.find(token);
    if (it == assembly.methods.end())
    {
        assembly.methods.emplace(token, std::move(method));
        return;
    }
    // Class and method name stay those of the first entry; only an empty file is filled in from
    // the later one.
    CoverageMethod& kept = it->second;
    if (kept.file.empty())
        kept.file = method.file;
    // An offset not seen before starts at 0: {0:1, 5:0} with {0:2, 9:4} added becomes {0:3, 5:0,
    // 9:4}.
    for (const auto& [offset, count] : method.statements)
        kept.statements[offset] += count;
}

std::string Where(const std::string& path, int line)
{
    return path + ":" + std::to_string(line) + ": ";
}
} // namespace

bool ReadCoverageFile(const std::string& path, const std::set<std::string>& keep, CoverageRun& run,
                      std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const char* const kForeign = "not a coverage file of the runtime's coverage profiler";
    // Tested ahead of the reader, which would find no tag and have the file reported as cut short
    // in its header.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
    {
        error = path + ": empty: nothing was written (the run ended before the runtime shut down, or the "
                       "coverage profiler is not installed)";
        return false;
    }

    TagReader reader(text);
    Tag tag;
    // Reads the next tag where one must follow, so plain end of text is an error here as much as a
    // cut tag. The argument says where the file broke off. On false, error is already set.
    auto next = [&](const char* cut)
    {
        const TagReader::Result result = reader.Next(tag);
        if (result == TagReader::kTag)
            return true;
        if (result == TagReader::kBad)
            error = Where(path, reader.CurrentLine()) + "unreadable: " + kForeign;
        else
            error = path + ": cut short " + cut + " (the run may have ended before the runtime shut down)";
        return false;
    };
    if (!next("in its header"))
        return false;
    if (tag.name != "?xml" || !next("in its header") || tag.name != "coverage" || tag.empty)
    {
        error = path + ": " + kForeign;
        return false;
    }

    CoverageRun read;
    // Null while a method of an assembly outside keep is open: its statements are still checked,
    // then dropped at </method>.
    CoverageAssembly* method = nullptr; // the assembly of the open <method> when kept
    uint32_t token = 0;
    CoverageMethod current;
    bool inMethod = false;
    while (true)
    {
        if (!next("before its closing </coverage>"))
            return false;
        // The error's start, made only when there is an error.
        const auto bad = [&] { return Where(path, reader.Line()); };
        // Inside an open method this tag falls through to the last branch and is refused as
        // unexpected.
        if (tag.name == "/coverage" && !inMethod)
            break;
        if (tag.name == "assembly" && tag.empty && !inMethod)
        {
            const std::string_view* name = FindAttribute(tag, "name");
            const std::string_view* guid = FindAttribute(tag, "guid");
            uint64_t count = 0;
            if (!name || !guid || !ReadNumber(tag, "method-count", count) || count > UINT32_MAX)
            {
                error = bad() + "an assembly without its name, guid or method count: " + kForeign;
                return false;
            }
            // An assembly outside keep must still be well formed, but is not stored.
            if (keep.count(std::string(*name)))
            {
                CoverageAssembly& assembly = read.assemblies[std::string(*name)];
                assembly.guid = *guid;
                assembly.methodCount = static_cast<uint32_t>(count);
            }
        }
        else if (tag.name == "class" && tag.empty && !inMethod)
        {
        }
        else if (tag.name == "method" && !tag.empty && !inMethod)
        {
            const std::string_view* assembly = FindAttribute(tag, "assembly");
            const std::string_view* className = FindAttribute(tag, "class");
            const std::string_view* name = FindAttribute(tag, "name");
            const std::string_view* file = FindAttribute(tag, "filename");
            uint64_t value = 0;
            if (!assembly || !className || !name || !file || !ReadNumber(tag, "token", value) ||
                value > UINT32_MAX)
            {
                error = bad() + "a method without its assembly, class, name, file or token: " + kForeign;
                return false;
            }
            method = nullptr;
            const std::string assemblyName(*assembly);
            if (keep.count(assemblyName))
            {
                auto it = read.assemblies.find(assemblyName);
                // A kept assembly has to be listed before its methods, as its entry is made by the
                // <assembly> tag.
                if (it == read.assemblies.end())
                {
                    error =
                        bad() + "a method of " + assemblyName + ", which the file does not list: " + kForeign;
                    return false;
                }
                method = &it->second;
            }
            token = static_cast<uint32_t>(value);
            // Assigning a new value also empties the statements, whatever the last method left in
            // current.
            current = CoverageMethod{std::string(*className), std::string(*name), std::string(*file), {}};
            inMethod = true;
        }
        else if (tag.name == "statement" && tag.empty && inMethod)
        {
            uint64_t offset = 0, counter = 0;
            if (!ReadNumber(tag, "offset", offset) || !ReadNumber(tag, "counter", counter) ||
                offset > UINT32_MAX)
            {
                error = bad() + "a statement without its offset or counter: " + kForeign;
                return false;
            }
            // Added and not assigned, so an offset listed twice in one method sums its counters.
            current.statements[static_cast<uint32_t>(offset)] += counter;
        }
        else if (tag.name == "/method" && inMethod)
        {
            if (method)
                AddMethod(*method, token, std::move(current));
            inMethod = false;
        }
        else
        {
            error = bad() + "an unexpected <" + std::string(tag.name) + ">: " + kForeign;
            return false;
        }
    }
    // Only white space may follow the closing tag.
    if (reader.Next(tag) != TagReader::kEnd)
    {
        error = Where(path, reader.CurrentLine()) + "more after the closing </coverage>: " + kForeign;
        return false;
    }
    // The map holds one entry per token, so a method listed twice counts once: tokens 1, 2 and 2
    // make 2 methods, which fails against a count of 3.
    for (const auto& [name, assembly] : read.assemblies)
        if (assembly.methods.size() != assembly.methodCount)
        {
            error = path + ": lists " + std::to_string(assembly.methods.size()) + " of the " +
                    std::to_string(assembly.methodCount) + " methods it counts in " + name +
                    " (cut short or not the profiler's)";
            return false;
        }
    // The only write to run: after any false above it still holds what the caller passed in.
    run = std::move(read);
    return true;
}

// Assemblies are taken in name order and into is changed as it goes, so after a false those before
// the mismatch have already been added.
bool MergeCoverageRun(CoverageRun& into, const CoverageRun& from, const std::string& fromName,
                      std::string& error)
{
    for (const auto& [name, assembly] : from.assemblies)
    {
        // An assembly new to into is copied whole; for one already there emplace changes nothing
        // and it points at the existing entry.
        auto [it, added] = into.assemblies.emplace(name, assembly);
        if (added)
            continue;
        // Tokens and IL offsets mean the same code only within one build, so counts of different
        // builds must not be summed.
        if (it->second.guid != assembly.guid || it->second.methodCount != assembly.methodCount)
        {
            error = fromName + ": " + name + " is another build (" + assembly.guid +
                    ") than in the files before (" + it->second.guid + ")";
            return false;
        }
        for (const auto& [token, method] : assembly.methods)
            AddMethod(it->second, token, method);
    }
    return true;
}
