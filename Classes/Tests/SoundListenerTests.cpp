/*
 * Checks the string arguments of audio posts in C# scripts against the listeners in JSON and XML
 * content, working on raw text with a bracket-aware scanner instead of a C# parser. The small text
 * helpers find words, brackets and statement ends. PostedNames uses them to load and index scripts
 * and content in its constructor, and Collect then resolves the first argument of each post
 * recursively into a set of possible names. ShippedListeners gathers the answering side from the
 * content tree. One test runs the resolver on a tiny generated tree; the other compares both sets
 * for the real source root. Collect must run before names and unresolved are read.
 */
#include "Tools/ContentBuilder/ContentXml.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Every audio event name the game's scripts post has a listener in the shipped content. The names are
// followed from each post back through constants, arrays, helpers' parameters, delegates, concatenations and
// the serialized fields the content sets; a post whose name cannot be followed fails as well.
namespace
{
namespace fs = std::filesystem;

// A script is referred to elsewhere by its index in m_Sources, and places in it by byte offsets
// into text, so text must not change once it has been indexed.
struct Source
{
    std::string path; // relative to the source root
    std::string text;
};

std::string ReadText(const fs::path& path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text must leave here, because substr with a start of npos would throw.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Walks `text` from `from`, skipping string literals; at every other character asks `stop` (the index, the
// character and the bracket depth once that character is counted) and answers the first index it stops at,
// npos when none.
template <typename Stop>
size_t ScanCode(const std::string& text, size_t from, Stop stop)
{
    // Depth is relative to `from`, not to the whole text, so it goes negative when the scan leaves
    // a bracket that was opened earlier.
    int depth = 0;
    for (size_t i = from; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '"')
        {
            // The backslash test steps over the escaped character, so \" does not end the literal.
            // The loop stops on the closing quote and the outer loop's increment moves past it;
            // `stop` therefore sees no part of a string, quotes included.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        if (stop(i, c, depth))
            return i;
    }
    return std::string::npos;
}

bool IsClosing(char c)
{
    // Needed beside the depth test in Closing: a non-bracket character at depth 0 must not count
    // as the end.
    return c == ')' || c == ']' || c == '}';
}

// The text from `open` (an opening bracket) to its closing one, skipping string literals.
size_t Closing(const std::string& text, size_t open)
{
    // For "(a(b))" scanned from 0 the depths are 1, 1, 2, 2, 1, 0, so index 5 is returned. An
    // unclosed bracket gives npos, which callers that cut text with the result must check first.
    return ScanCode(text, open, [](size_t, char c, int depth) { return IsClosing(c) && depth == 0; });
}

// Top-level pieces of `text` split at `separator` (outside brackets and strings).
std::vector<std::string> SplitTop(const std::string& text, char separator)
{
    // There is at least one piece, even for empty text. An empty argument list thus becomes one
    // empty expression, which Resolve rejects. `Pick(a, b), "x,y"` split at ',' gives two pieces,
    // since the other commas lie in brackets or quotes.
    std::vector<std::string> pieces;
    size_t start = 0;
    ScanCode(text, 0,
             [&](size_t i, char c, int depth)
             {
                 if (c == separator && depth == 0)
                 {
                     pieces.push_back(Trim(text.substr(start, i - start)));
                     start = i + 1;
                 }
                 // Answering false keeps the scan running to the end; the splitting is done by the
                 // side effects above.
                 return false;
             });
    pieces.push_back(Trim(text.substr(start)));
    return pieces;
}

// Where the statement from `from` ends: its ';' outside brackets and strings.
size_t StatementEnd(const std::string& text, size_t from)
{
    // A default value such as `string a = "x");` starts inside a parameter list, so depth is -1 at
    // the ';'. Testing for <= 0 accepts that end as well. Without a ';' the statement runs to the
    // end of the text, which keeps the caller's substr length valid.
    const size_t end = ScanCode(text, from, [](size_t, char c, int depth) { return c == ';' && depth <= 0; });
    return end == std::string::npos ? text.size() : end;
}

std::vector<std::string> Literals(const std::string& text)
{
    std::vector<std::string> found;
    // The group holds the characters between the quotes, with escapes left as written: \" stays
    // two characters in the result.
    static const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

bool IsWordChar(char c)
{
    // The cast matters for bytes above 127: passing a negative char to isalnum is undefined
    // behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Where `word` stands as a whole identifier in the text.
std::vector<size_t> WordsAt(const std::string& text, const std::string& word)
{
    // Positions come out in ascending order, and OwnerAt and ResolveParameter depend on that. The
    // check on both neighbours keeps "PostEvent" from matching inside "PostEventAction", so
    // Collect does not count one post under two operations.
    std::vector<size_t> found;
    for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1))
        if ((p == 0 || !IsWordChar(text[p - 1])) &&
            (p + word.size() >= text.size() || !IsWordChar(text[p + word.size()])))
            found.push_back(p);
    return found;
}

size_t SkipSpace(const std::string& text, size_t p)
{
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
        ++p;
    return p;
}

// The identifier ending just before p (spaces skipped), and where it starts.
std::string WordBefore(const std::string& text, size_t p, size_t* start = nullptr)
{
    // When no identifier stands there the result is empty and `start` is the position after the
    // spaces were skipped. CallersOf uses the empty result to tell a plain '=' from '==' or '+='.
    while (p > 0 && std::isspace(static_cast<unsigned char>(text[p - 1])))
        --p;
    size_t from = p;
    while (from > 0 && IsWordChar(text[from - 1]))
        --from;
    if (start)
        *start = from;
    return text.substr(from, p - from);
}

int LineOf(const std::string& text, size_t position)
{
    // Lines count from 1, and the position is clamped to the text so that npos or an offset past
    // the end cannot run the iterator out of range.
    return 1 + int(std::count(text.begin(), text.begin() + std::min(position, text.size()), '\n'));
}

// Follows the name expression of a post to the texts it can stand for. The resolving methods share
// one contract: possible values are added to `out`, true means the expression was followed
// completely, and false means some part was not, in which case `out` may still hold values found
// before the failure.
class PostedNames
{
public:
    PostedNames(const fs::path& root, const fs::path& content) : m_Content(content)
    {
        // Loading is finished before indexing starts, and neither the sources nor the definitions
        // grow afterwards. The references and pointers held during the recursion rely on this.
        for (const auto& entry : fs::recursive_directory_iterator(root / "scripts" / "game"))
        {
            const std::string path = fs::relative(entry.path(), root).generic_string();
            if (entry.path().extension() == ".cs" && path.find("/Tests/") == std::string::npos)
                m_Sources.push_back({path, ReadText(entry.path())});
        }
        // Exceptions are off for the parse, so malformed JSON becomes a discarded value, which is
        // neither object nor array and is passed over by the later walk.
        for (const auto& entry : fs::recursive_directory_iterator(content))
            if (entry.path().extension() == ".json" &&
                fs::relative(entry.path(), content).generic_string().rfind("tests/", 0) != 0)
                m_ContentFiles.push_back(nlohmann::json::parse(ReadText(entry.path()), nullptr, false));
        for (size_t s = 0; s < m_Sources.size(); ++s)
            IndexDefinitions(s);
    }

    // Event name -> the posts ("file:line") it comes from.
    std::map<std::string, std::set<std::string>> names;
    // The "file:line" of posts whose name could not be followed. A post can be listed here and in
    // names as well, when some of its values were found before the failure.
    std::vector<std::string> unresolved;

    void Collect()
    {
        for (size_t s = 0; s < m_Sources.size(); ++s)
        {
            const std::string& text = m_Sources[s].text;
            std::vector<size_t> sites;
            // A site needs a '.' directly before the operation and a '(' after it, which leaves
            // out declarations and bare mentions. What is stored is the offset of the '(', the
            // form ResolveArgument expects and the place the reported line is taken from.
            for (const char* operation : {"PostEvent", "PostEventAction", "PostParameterEvent"})
                for (size_t p : WordsAt(text, operation))
                    if (p > 0 && text[p - 1] == '.' && SkipSpace(text, p + std::strlen(operation)) < text.size() &&
                        text[SkipSpace(text, p + std::strlen(operation))] == '(')
                        sites.push_back(SkipSpace(text, p + std::strlen(operation)));
            for (size_t open : sites)
            {
                const std::string poster = m_Sources[s].path + ":" + std::to_string(LineOf(text, open));
                std::set<std::string> found;
                // The event name is argument 0 in the three operations. Names found before a
                // failure are still recorded below, so they get checked against the listeners too.
                if (!ResolveArgument(s, open, 0, found, 0))
                    unresolved.push_back(poster);
                for (const std::string& name : found)
                    names[name].insert(poster);
            }
        }
    }

private:
    // One place where a string variable, array or property gets its value. `position` is where the
    // declaration starts, and the expression is resolved as seen from there, not from the post
    // that led to it.
    struct Definition
    {
        size_t source;
        size_t position;
        std::string expression;
        std::string owner; // the class the definition is in
    };

    // Records classes first, because OwnerAt needs this source's class list when the definitions
    // are stored. Several definitions of one name are kept side by side, and Resolve chooses among
    // them.
    void IndexDefinitions(size_t s)
    {
        const std::string& text = m_Sources[s].text;
        for (size_t p : WordsAt(text, "class"))
        {
            const size_t name = SkipSpace(text, p + 5);
            size_t end = name;
            while (end < text.size() && IsWordChar(text[end]))
                ++end;
            m_Classes[s].emplace_back(p, text.substr(name, end - name));
            const size_t colon = SkipSpace(text, end);
            if (colon < text.size() && text[colon] == ':')
            {
                const size_t base = SkipSpace(text, colon + 1);
                size_t baseEnd = base;
                while (baseEnd < text.size() && IsWordChar(text[baseEnd]))
                    ++baseEnd;
                // The first identifier after the colon is taken as the base: `class A : B, C`
                // records B. CallersOf uses it to accept unqualified calls made in a derived
                // class's file.
                m_Bases[s].insert(text.substr(base, baseEnd - base));
            }
        }
        // string X = ...; string[] X = ...; and read-only properties returning a value.
        static const std::regex property("^\\{\\s*get\\s*\\{\\s*return\\s+([^;]+);");
        for (size_t p : WordsAt(text, "string"))
        {
            size_t q = SkipSpace(text, p + 6);
            if (text.compare(q, 2, "[]") == 0)
                q = SkipSpace(text, q + 2);
            size_t end = q;
            while (end < text.size() && IsWordChar(text[end]))
                ++end;
            // No identifier follows in a cast such as `(string)`, so there is nothing to define.
            if (end == q)
                continue;
            const std::string name = text.substr(q, end - q);
            const size_t after = SkipSpace(text, end);
            // The second character is checked so that a comparison with '==' is not read as an
            // assignment.
            if (after + 1 < text.size() && text[after] == '=' && text[after + 1] != '=')
            {
                const size_t from = after + 1;
                m_Definitions[name].push_back(
                    {s, p, text.substr(from, StatementEnd(text, from) - from), OwnerAt(s, p)});
            }
            else if (after < text.size() && text[after] == '{')
            {
                std::smatch match;
                // The getter has to open with its return, and the value's ';' must fall within 200
                // characters of the brace; other properties are not recorded.
                const std::string snippet = text.substr(after, 200);
                if (std::regex_search(snippet, match, property))
                    m_Definitions[name].push_back({s, p, match[1], OwnerAt(s, p)});
            }
        }
    }

    // Gives the first source, in index order, that declares the class, or `otherwise` when none
    // does.
    size_t FileOfClass(const std::string& name, size_t otherwise) const
    {
        for (const auto& [source, classes] : m_Classes)
            for (const auto& declaration : classes)
                if (declaration.second == name)
                    return source;
        return otherwise;
    }

    // Picks the last class declared before the position. Class ends are not tracked, so code after
    // a nested class counts as belonging to that nested class.
    std::string OwnerAt(size_t s, size_t position) const
    {
        std::string owner;
        for (const auto& declaration : m_Classes.at(s))
            if (declaration.first < position)
                owner = declaration.second;
        return owner;
    }

    // The index-th argument of the call whose '(' is at `open` in source s.
    bool ResolveArgument(size_t s, size_t open, size_t index, std::set<std::string>& out, int depth)
    {
        const std::string& text = m_Sources[s].text;
        const size_t close = Closing(text, open);
        if (close == std::string::npos)
            return false;
        const std::vector<std::string> arguments = SplitTop(text.substr(open + 1, close - open - 1), ',');
        // An index past the argument list, as when a caller leaves out an optional parameter,
        // counts as not followed. The call's own '(' becomes the new viewpoint, so a parameter
        // passed on here is looked up in the method containing this call.
        return index < arguments.size() && Resolve(s, open, arguments[index], out, depth + 1);
    }

    // The cases run from the loosest binding to the tightest: choice, concatenation, array
    // initializer, literal, element, then a plain or dotted name. Moving '+' ahead of '?' would
    // glue parts of a condition's arms together.
    bool Resolve(size_t s, size_t at, std::string expression, std::set<std::string>& out, int depth)
    {
        // Depth rises by one for each call argument and each delegate hop, so this bounds the
        // length of a chain of helpers passing a name along.
        if (depth > 12)
            return false;
        expression = Trim(expression);
        static const std::regex cast("^\\(\\s*string(?:\\[\\])?\\s*\\)\\s*");
        expression = std::regex_replace(expression, cast, "");
        // ".Clone()" is 8 characters long. With the cast removed above, `(string[])tracks.Clone()`
        // is reduced to `tracks`, which can then be looked up as a definition.
        if (expression.size() > 8 && expression.compare(expression.size() - 8, 8, ".Clone()") == 0)
            expression.resize(expression.size() - 8);
        // a ? b : c
        const std::vector<std::string> question = SplitTop(expression, '?');
        if (question.size() == 2)
        {
            const std::vector<std::string> choices = SplitTop(question[1], ':');
            return choices.size() == 2 && Resolve(s, at, choices[0], out, depth) &&
                   Resolve(s, at, choices[1], out, depth);
        }
        const std::vector<std::string> parts = SplitTop(expression, '+');
        if (parts.size() > 1)
        {
            // Starting with one empty string makes the loop a cross product. "Slow/" + Engine,
            // with Engine being car_default or car_fast, goes from 1 to 1 x 1 and then 1 x 2
            // names: Slow/car_default and Slow/car_fast.
            std::set<std::string> joined{""};
            for (const std::string& part : parts)
            {
                std::set<std::string> values, next;
                if (!Resolve(s, at, part, values, depth))
                    return false;
                for (const std::string& head : joined)
                    for (const std::string& tail : values)
                        next.insert(head + tail);
                joined.swap(next);
            }
            out.insert(joined.begin(), joined.end());
            return true;
        }
        if (!expression.empty() && expression.front() == '{')
        {
            // Contributes the quoted texts inside the braces; elements given as identifiers add
            // nothing.
            for (const std::string& literal : Literals(expression))
                out.insert(literal);
            return true;
        }
        if (!expression.empty() && expression.front() == '"')
        {
            const std::vector<std::string> literal = Literals(expression);
            // More than one literal means the expression is something other than a single quoted
            // text, for instance a call on a literal with a literal argument.
            if (literal.size() != 1)
                return false;
            out.insert(literal[0]);
            return true;
        }
        // X[i] stands for every element of X.
        if (!expression.empty() && expression.back() == ']')
        {
            // Cutting at the first '[' drops the whole index, so the result covers more names than
            // one run may post. `Names()[0]` becomes `Names()`, which fails the pattern below and
            // leaves the post unresolved.
            const size_t open = expression.find('[');
            return open != std::string::npos && Resolve(s, at, expression.substr(0, open), out, depth);
        }
        static const std::regex chain("^(?:(\\w+)\\.)*(\\w+)$");
        std::smatch match;
        if (!std::regex_match(expression, match, chain))
            return false;
        const std::string name = match[2];
        // For `Poster.Hello` this keeps 12 - 5 - 1 = 6 characters, "Poster". With a longer chain
        // such as `A.B.Name` the qualifier is "A.B" and the class compared with the owners is its
        // last part, "B".
        const std::string qualifier = expression.size() > name.size()
                                          ? expression.substr(0, expression.size() - name.size() - 1)
                                          : std::string();
        const std::string qualifierClass = qualifier.substr(qualifier.rfind('.') == std::string::npos
                                                                ? 0
                                                                : qualifier.rfind('.') + 1);
        // A parameter of the enclosing method, else the qualifier's class, else this file, else any file.
        if (qualifier.empty() && ResolveParameter(s, at, name, out, depth))
            return true;
        // The narrowest group with a match wins. The pointers stay valid through the recursion
        // because m_Definitions is filled only in the constructor.
        std::vector<const Definition*> chosen;
        const auto found = m_Definitions.find(name);
        if (found != m_Definitions.end())
        {
            for (const Definition& d : found->second)
                if (!qualifier.empty() && d.owner == qualifierClass)
                    chosen.push_back(&d);
            if (chosen.empty() && qualifier.empty())
                for (const Definition& d : found->second)
                    if (d.source == s)
                        chosen.push_back(&d);
        }
        // Reached, for example, when the qualifier is a variable and not a class name: every
        // definition of that name then counts as a possible value.
        if (chosen.empty() && found != m_Definitions.end())
            for (const Definition& d : found->second)
                chosen.push_back(&d);
        if (chosen.empty())
            return false;
        for (const Definition* d : chosen)
        {
            if (!Resolve(d->source, d->position, d->expression, out, depth))
                return false;
            // Content values join the value written in the script instead of replacing it, since
            // an object that does not set the field keeps the script's own value.
            AddContentValues(d->owner, name, out);
        }
        return true;
    }

    // A parameter of the method enclosing `at`: the matching argument of each of the method's callers, or of the
    // callers of the delegate it is handed to.
    bool ResolveParameter(size_t s, size_t at, const std::string& name, std::set<std::string>& out, int depth)
    {
        const std::string& text = m_Sources[s].text;
        std::string methodName;
        size_t index = 0;
        size_t declaration = std::string::npos;
        // The last "(..., string name, ...)" before the use that opens a method body.
        for (size_t p : WordsAt(text, name))
        {
            // Positions ascend, so nothing after this one can precede the use. Later matches
            // overwrite earlier ones, leaving the nearest declaration.
            if (p >= at)
                break;
            size_t typeStart = 0;
            if (WordBefore(text, p, &typeStart) != "string")
                continue;
            size_t open = typeStart;
            // Walks back to the '(' of the parameter list; the commas passed at top level give the
            // parameter's index, so `(int a, string name)` yields 1. For a nested '(' the
            // comparison fails and its decrement closes the level. Meeting ';' or a brace means
            // `string name` is a local or a field, and open = 0 marks that.
            int depth = 0, commas = 0;
            while (open > 0)
            {
                const char c = text[--open];
                if (c == ')')
                    ++depth;
                else if (c == '(' && depth-- == 0)
                    break;
                else if (c == ',' && depth == 0)
                    ++commas;
                else if (c == ';' || c == '{' || c == '}')
                {
                    open = 0;
                    break;
                }
            }
            if (open == 0 || text[open] != '(')
                continue;
            const size_t close = Closing(text, open);
            const size_t body = close == std::string::npos ? close : SkipSpace(text, close + 1);
            // A '{' or '=>' after the list marks a body; a declaration ending in ';' has none and
            // is passed over.
            if (body == std::string::npos || body >= text.size() ||
                !(text[body] == '{' || text.compare(body, 2, "=>") == 0))
                continue;
            // The use lies in that method's body.
            if (text[body] == '{' && Closing(text, body) < at)
                continue;
            size_t nameStart = 0;
            methodName = WordBefore(text, open, &nameStart);
            index = size_t(commas);
            // The method name's own offset lets CallersOf skip the declaration when it searches
            // for calls.
            declaration = nameStart;
        }
        // No enclosing method takes this name as a parameter, so Resolve goes on to constants and
        // fields.
        if (methodName.empty())
            return false;
        return ResolveCallers(methodName, index, OwnerAt(s, declaration), s, declaration, out, depth);
    }

    // The calls of a method (or delegate) of `owner`: qualified by the class anywhere, unqualified in its own file
    // and in the files of classes derived from it.
    bool ResolveCallers(const std::string& methodName, size_t index, const std::string& owner,
                        size_t declarationSource, size_t declaration, std::set<std::string>& out, int depth)
    {
        const std::pair<std::string, size_t> key(owner + "." + methodName, index);
        // Answers are kept per method and parameter, for example ("Poster.Say", 0), so a helper
        // used by many posts is searched once it has been resolved.
        if (const auto done = m_Callers.find(key); done != m_Callers.end())
        {
            out.insert(done->second.begin(), done->second.end());
            return true;
        }
        // The depth test comes first, so nothing is inserted when the limit is passed. If the key
        // is already being worked on, the call answers true without values, and the outer visit
        // supplies the names.
        if (depth > 12 || !m_Visiting.insert(key).second)
            return depth <= 12; // a cycle adds nothing of its own
        // Gathered in a set of its own because `out` may already hold names from other paths,
        // which must not enter the cache.
        std::set<std::string> values;
        const bool resolved = CallersOf(methodName, index, owner, declarationSource, declaration, values, depth);
        m_Visiting.erase(key);
        // A failure is not cached: it may come from the depth limit, and a shorter path to the
        // same method could still succeed.
        if (!resolved)
            return false;
        m_Callers[key] = values;
        out.insert(values.begin(), values.end());
        return true;
    }

    bool CallersOf(const std::string& methodName, size_t index, const std::string& owner, size_t declarationSource,
                   size_t declaration, std::set<std::string>& out, int depth)
    {
        bool any = false;
        static const std::regex declares("\\b(void|bool|static|private|public|protected)\\s");
        for (size_t c = 0; c < m_Sources.size(); ++c)
        {
            const std::string& text = m_Sources[c].text;
            const bool ownFile = c == declarationSource || m_Bases[c].count(owner) > 0;
            for (size_t p : WordsAt(text, methodName))
            {
                const size_t next = SkipSpace(text, p + methodName.size());
                if (next >= text.size())
                    continue;
                size_t qualifierStart = 0;
                const bool qualified = p > 0 && text[p - 1] == '.';
                // A qualified use counts only if the word before the dot is the owner's name; an
                // unqualified one counts in the declaring file or in a file with a class whose
                // recorded base is the owner.
                if (qualified ? WordBefore(text, p - 1, &qualifierStart) != owner : !ownFile)
                    continue;
                if (text[next] == '(')
                {
                    if (c == declarationSource && p == declaration)
                        continue;
                    // A declaration of another method of that name is not a call.
                    const size_t lineStart = text.rfind('\n', p) + 1;
                    const std::string before = text.substr(lineStart, p - lineStart);
                    // A modifier or return type before the name marks a declaration, but '=' or
                    // '.' on the same line turns it back into a use: `bool ok = Play(name)` is a
                    // call.
                    if (std::regex_search(before, declares) && before.find('=') == std::string::npos &&
                        before.find('.') == std::string::npos)
                        continue;
                    // One call that cannot be followed fails the whole method, so that a partial
                    // list is not taken for the complete one.
                    if (!ResolveArgument(c, next, index, out, depth))
                        return false;
                    any = true;
                }
                else if (text[next] == ';')
                {
                    // Handed to a delegate: "Field = [Class.]Method;" — then the delegate's callers.
                    size_t q = p;
                    // Steps back over `Class.` to reach the '=' that assigns the method.
                    while (q > 0 && (IsWordChar(text[q - 1]) || text[q - 1] == '.'))
                        --q;
                    while (q > 0 && std::isspace(static_cast<unsigned char>(text[q - 1])))
                        --q;
                    if (q == 0 || text[q - 1] != '=')
                        continue;
                    size_t fieldStart = 0;
                    const std::string field = WordBefore(text, q - 1, &fieldStart);
                    // For '==' and '+=' the character before the '=' is no identifier, so the
                    // field is empty and the use is passed over.
                    if (field.empty() || field == methodName)
                        continue;
                    // "Class.Field = Method;" is the class's delegate, "local = Method;" this class's.
                    const std::string fieldOwner = fieldStart > 0 && text[fieldStart - 1] == '.'
                                                       ? WordBefore(text, fieldStart - 1)
                                                       : OwnerAt(c, p);
                    // The parameter keeps its index, as a delegate's arguments are handed on in
                    // the same order. Passing npos as the declaration means no position is skipped
                    // as the delegate's own.
                    if (!ResolveCallers(field, index, fieldOwner, FileOfClass(fieldOwner, c), std::string::npos,
                                        out, depth + 1))
                        return false;
                    any = true;
                }
            }
        }
        // A method without a single counted call gives false: its parameter has no known value,
        // which differs from an empty result.
        return any;
    }

    // The values the shipped content gives a serialized field of the class.
    void AddContentValues(const std::string& owner, const std::string& field, std::set<std::string>& out)
    {
        // A std::function is used because the lambda has to call itself. Objects match when their
        // "script" equals the class name and the field is a string.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
            if (value.is_object())
            {
                const auto script = value.find("script");
                if (script != value.end() && script->is_string() && *script == owner && value.contains(field) &&
                    value[field].is_string())
                    out.insert(value[field].get<std::string>());
            }
            if (value.is_structured())
                for (const nlohmann::json& item : value)
                    walk(item);
        };
        for (const nlohmann::json& file : m_ContentFiles)
            walk(file);
    }

    fs::path m_Content;
    std::vector<Source> m_Sources;
    std::vector<nlohmann::json> m_ContentFiles;
    // Keyed by the bare variable or property name, so equal names from different classes share one
    // entry and are told apart by owner and source.
    std::map<std::string, std::vector<Definition>> m_Definitions;
    // For each source, the offset of each `class` keyword with the name after it, in text order.
    std::map<size_t, std::vector<std::pair<size_t, std::string>>> m_Classes;
    std::map<size_t, std::set<std::string>> m_Bases;
    std::map<std::pair<std::string, size_t>, std::set<std::string>> m_Callers;
    // Keys whose callers are being searched at this moment; they are removed on success and
    // failure alike, so a later search can start afresh.
    std::set<std::pair<std::string, size_t>> m_Visiting;
};

// The event names the shipped content's sound trees answer: its listeners, and the events of the sound
// description documents it names (each answers its own name).
std::set<std::string> ShippedListeners(const fs::path& content)
{
    // Walks the same JSON files as PostedNames, leaving out those under tests/, so both sides of
    // the comparison describe the same content.
    std::set<std::string> names;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
        if (value.is_object() && value.value("script", "") == "Sonority.EventListener" &&
            value.contains("eventName") && value["eventName"].is_string())
            names.insert(value["eventName"].get<std::string>());
        if (value.is_object() && value.contains("soundDescription") && value["soundDescription"].is_string())
        {
            // The description's path is taken relative to the content root, not to the JSON file
            // that names it.
            const fs::path file = content / value["soundDescription"].get<std::string>();
            ContentXmlElement root;
            std::string error;
            // The failure is non-fatal, so the walk goes on and other broken descriptions are
            // reported in the same run.
            if (!ParseContentXml(ReadText(file), root, error))
                ADD_FAILURE() << file << ": " << error;
            for (const ContentXmlElement* event : root.Children("event"))
                if (const std::string* name = event->Attribute("name"))
                    names.insert(*name);
        }
        if (value.is_structured())
            for (const nlohmann::json& item : value)
                walk(item);
    };
    for (const auto& entry : fs::recursive_directory_iterator(content))
        if (entry.path().extension() == ".json" &&
            fs::relative(entry.path(), content).generic_string().rfind("tests/", 0) != 0)
            walk(nlohmann::json::parse(ReadText(entry.path()), nullptr, false));
    return names;
}

// A small tree: a helper's parameter, a field the content sets, a name no rule follows.
TEST(SoundListeners, ThePostedNamesAreFollowedToTheirPostsAndTheContentsFields)
{
    const fs::path root = fs::path(::testing::TempDir()) / "sound-listener-tree";
    // Clears what an interrupted earlier run may have left, as stray scripts would be scanned too.
    fs::remove_all(root);
    fs::create_directories(root / "scripts" / "game");
    fs::create_directories(root / "Content");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // PostedNames reads it.
    std::ofstream(root / "scripts" / "game" / "Poster.cs")
        << "public class Poster : MonoBehaviour\n{\n    public const string Hello = \"ui_hello\";\n"
           "    public string Engine = \"car_default\";\n"
           "    private static void Say(string what)\n    {\n        Sonority.AudioEventManager.Instance.PostEvent(what, null);\n    }\n"
           "    void Start()\n    {\n        Say(Hello);\n        Sonority.AudioEventManager.Instance.PostEvent(\"Slow/\" + Engine, null);\n"
           "        Sonority.AudioEventManager.Instance.PostEvent(Names()[0], null);\n    }\n}\n";
    std::ofstream(root / "Content" / "level.json")
        << R"({"objects": [{"name": "Car", "components": [{"script": "Poster", "Engine": "car_fast"}]}]})";
    PostedNames posted(root, root / "Content");
    posted.Collect();
    EXPECT_EQ(posted.names["ui_hello"], std::set<std::string>{"scripts/game/Poster.cs:7"});
    EXPECT_EQ(posted.names.count("Slow/car_default"), 1u);
    EXPECT_EQ(posted.names.count("Slow/car_fast"), 1u);
    EXPECT_EQ(posted.unresolved, std::vector<std::string>{"scripts/game/Poster.cs:13"});
    fs::remove_all(root);
}

TEST(SoundListeners, EveryEventTheGamePostsHasAListenerInTheShippedContent)
{
    PostedNames posted(VANTLE_SOURCE_DIR, fs::path(VANTLE_SOURCE_DIR) / "Content");
    posted.Collect();
    // Unresolved posts are failures in their own right, because a name that is not known cannot be
    // compared with the listeners.
    for (const std::string& poster : posted.unresolved)
        ADD_FAILURE() << poster << " posts an event whose name cannot be followed to a text";
    // The roads the names take: helpers' parameters (the countdown), delegates (the gear ratings), arrays (the
    // music tracks, the pass-bys), concatenations with serialized fields (the slow motion), properties.
    for (const char* name : {"Play_Countdown_Tick", "Play_GearChange_Perfect", "music_track_8", "car_passby_6",
                             "SlowMotion/car_engine_default", "Showroom_SwingTouch", "RaceSoundPause",
                             "RaceSoundResume", "car_engine_supercar", "ui_result_swoosh"})
        EXPECT_EQ(posted.names.count(name), 1u) << name << " was not found among the posted names";
    const std::set<std::string> listeners = ShippedListeners(fs::path(VANTLE_SOURCE_DIR) / "Content");
    // The comparison goes one way, by exact text: a listener that no script posts to is not
    // reported.
    for (const auto& [name, posters] : posted.names)
        if (listeners.count(name) == 0)
        {
            // Joins the posts with ", " so that one failure per name shows where it is posted
            // from.
            std::string from;
            for (const std::string& poster : posters)
                from += (from.empty() ? "" : ", ") + poster;
            ADD_FAILURE() << "'" << name << "' (posted at " << from << ") has no listener in the shipped content";
        }
}
} // namespace
