/*
 * Finds localisation keys by pattern matching on C# text and by walking parsed JSON. Scripts need
 * two passes: ScriptConstants::Add must have run for the scripts whose constants may be named
 * before ScriptKeyUses resolves names against them. Both script passes first blank line comments
 * without moving any offset, so a match position can be turned straight into a line number.
 * Content needs no such preparation: ContentKeyUses parses one document and recurses through it.
 * ReadTableKeys supplies the other side of the comparison, the keys a table holds; comparing the
 * two is left to the caller.
 */
#include "TextKeys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <regex>

namespace
{
// Lines count from 1, and a newline standing at the offset itself is not counted, so it belongs to
// the line it ends. Each call scans from the start of the text.
int LineOf(const std::string& text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

// Line comments blanked (kept as spaces so that offsets and lines stay).
std::string WithoutComments(const std::string& text)
{
    std::string out = text;
    bool inString = false;
    for (size_t i = 0; i < out.size(); ++i)
    {
        char c = out[i];
        if (inString)
        {
            // The character after a backslash is stepped over, so an escaped quote does not end
            // the string. A newline does end it, which keeps an unpaired quote from hiding the
            // comments of later lines.
            if (c == '\\')
                ++i;
            else if (c == '"' || c == '\n')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/')
            while (i < out.size() && out[i] != '\n')
                out[i++] = ' ';
    }
    return out;
}

// Calls f(match, offset) for each match of `pattern` in order, as a regex iterator finds them; every match of
// the pattern starts with `lead`, so it is tried only where the lead stands.
template <typename F>
void EachMatch(const std::string& text, const std::string& lead, const std::regex& pattern, F f)
{
    for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at))
    {
        std::smatch m;
        // match_continuous ties the match to the lead's position; without it the search would run
        // ahead and f would get an offset that is not the match's own.
        if (std::regex_search(text.cbegin() + static_cast<std::ptrdiff_t>(at), text.cend(), m, pattern,
                              std::regex_constants::match_continuous))
        {
            f(m, at);
            // Stepping over the whole match keeps matches from overlapping, and the minimum of 1
            // guarantees progress on an empty match. After a failed try the search moves on by one
            // character only.
            at += std::max<size_t>(1, static_cast<size_t>(m.length(0)));
        }
        else
            ++at;
    }
}

// Looser than IsKeyForm: lower case and single words pass, since a lookup call already shows that
// the text is a key. "Shop_Title1" and "OK" pass; "", "1UP", "UI_" and "No entry" fail. The casts
// are needed because the character tests are undefined for negative char values.
bool IsNameForm(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])) || text.back() == '_')
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// The first argument of a call whose opening parenthesis is at `open`: up to the top-level comma or the
// closing parenthesis.
std::string FirstArgument(const std::string& text, size_t open)
{
    // Only a comma at depth 0 ends the argument, so for (Names[Pick(a, b)], x) the result is
    // "Names[Pick(a, b)]". Closing brackets lower the depth only while it is above 0, which lets
    // the call's own parenthesis reach the last branch.
    int depth = 0;
    bool inString = false;
    for (size_t i = open + 1; i < text.size(); ++i)
    {
        char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0)
            --depth;
        else if ((c == ')' || c == ',') && depth == 0)
            return text.substr(open + 1, i - open - 1);
    }
    // A call that is never closed gives an empty argument, which neither the literal nor the name
    // pattern of ScriptKeyUses accepts, so it yields no use.
    return "";
}

// A constant by the name a lookup passes: unqualified, one of the same file; qualified, one of the file named
// after the qualifying type (a qualifier that names a variable resolves to nothing).
const ScriptConstants::Constant* Resolve(const ScriptConstants& constants, const std::string& qualifier,
                                         const std::string& name, const std::string& file)
{
    // Declarations of one name come in the order they were added, and the first that fits wins.
    // The qualifier "UIUtils" fits "scripts/game/ui/UIUtils.cs" because the leaf is "UIUtils.cs";
    // a path without a slash is its own leaf. The result points into the map and lives only as
    // long as its entry there.
    auto range = constants.byName.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        const ScriptConstants::Constant& c = it->second;
        std::string leaf = c.file.substr(c.file.find_last_of('/') + 1);
        if (qualifier.empty() ? c.file == file : leaf == qualifier + ".cs")
            return &c;
    }
    return nullptr;
}
} // namespace

// At least one underscore with characters on both sides is required: "SHOP_TITLE" and "A_1" pass,
// while "OK", "SHOP_" and "A__B" fail. The pattern is static because building a regex costs far
// more than using it.
bool IsKeyForm(const std::string& text)
{
    static const std::regex form("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
    return std::regex_match(text, form);
}

void ScriptConstants::Add(const std::string& file, const std::string& source)
{
    std::string text = WithoutComments(source);
    // A value containing a backslash does not match, so the stored value is the literal's text
    // with no escapes left to decode.
    static const std::regex scalar(R"re(const\s+string\s+(\w+)\s*=\s*"([^"\\]*)"\s*;)re");
    EachMatch(text, "const", scalar,
              [&](const std::smatch& m, size_t at)
              {
                  Constant c;
                  c.value = m[2];
                  c.file = file;
                  c.line = LineOf(text, at);
                  byName.emplace(m[1], c);
              });
    // Accepts both "= { ... }" and "= new string[] { ... }". The body runs to the first closing
    // brace.
    static const std::regex array(R"re(static\s+readonly\s+string\s*\[\]\s+(\w+)\s*=\s*(?:new\s+string\s*\[\s*\]\s*)?\{([^}]*)\})re");
    static const std::regex literal(R"re("([^"\\]*)")re");
    EachMatch(text, "static", array,
              [&](const std::smatch& m, size_t at)
              {
                  Constant c;
                  c.file = file;
                  c.line = LineOf(text, at);
                  c.isArray = true;
                  std::string items = m[2];
                  // Only quoted elements are collected: { "A_B", Other } stores just A_B.
                  for (auto l = std::sregex_iterator(items.begin(), items.end(), literal);
                       l != std::sregex_iterator(); ++l)
                      c.items.push_back((*l)[1]);
                  byName.emplace(m[1], c);
              });
}

// Collects from lookup calls first, then from constants named "...Key". A constant that is also
// looked up in its own file is therefore listed twice, with different user texts; the list is not
// made unique here.
std::vector<TextKeyUse> ScriptKeyUses(const std::string& file, const std::string& source, const ScriptConstants& constants)
{
    std::vector<TextKeyUse> uses;
    std::string text = WithoutComments(source);
    static const std::regex call(R"re(LocalisationManager\s*\.\s*(GetString|Format)\s*\()re");
    static const std::regex literal(R"re(^\s*"([^"\\]*)"\s*$)re");
    static const std::regex name(R"re(^\s*(?:(\w+)\s*\.\s*)?(\w+)\s*(\[[^\]]*\])?\s*$)re");
    EachMatch(text, "LocalisationManager", call,
              [&](const std::smatch& found, size_t at)
              {
                  // The pattern ends with the opening parenthesis, so that is the last matched
                  // character. "LocalisationManager.GetString(" is 30 long: found at offset 100,
                  // it puts the parenthesis at 129.
                  size_t open = at + static_cast<size_t>(found.length(0)) - 1;
                  std::string argument = FirstArgument(text, open);
                  int line = LineOf(text, open);
                  // A key computed by a call is not checked here.
                  if (argument.find('(') != std::string::npos)
                      return;
                  // "a ? B : C" names both B and C.
                  std::vector<std::string> parts;
                  // Only a single ternary is split: 'free ? ZeroPriceKey : "SHOP_PRICE"' gives two
                  // parts and drops the condition. With a second question mark the argument stays
                  // whole and fits neither pattern as a name or a lone literal.
                  size_t question = argument.find('?');
                  size_t colon =
                      question == std::string::npos ? std::string::npos : argument.find(':', question);
                  if (question != std::string::npos && colon != std::string::npos &&
                      argument.find('?', question + 1) == std::string::npos)
                  {
                      parts.push_back(argument.substr(question + 1, colon - question - 1));
                      parts.push_back(argument.substr(colon + 1));
                  }
                  else
                      parts.push_back(argument);
                  for (const std::string& part : parts)
                  {
                      std::smatch m;
                      std::string where = file + ":" + std::to_string(line);
                      if (std::regex_match(part, m, literal))
                      {
                          if (IsNameForm(m[1]))
                              uses.push_back({m[1], where});
                          continue;
                      }
                      if (!std::regex_match(part, m, name))
                          continue;
                      // An unmatched qualifier group converts to an empty string, which Resolve
                      // takes as unqualified. Locals and parameters normally resolve to nothing
                      // and are passed over.
                      const ScriptConstants::Constant* c = Resolve(constants, m[1], m[2], file);
                      if (c == nullptr)
                          continue;
                      std::string user = where + " (" + std::string(m[2]) + ")";
                      // The index is not evaluated, so any element may be the one looked up and
                      // all those in name form are recorded. An array without an index, or a plain
                      // string with one, names no key.
                      if (c->isArray && m[3].matched)
                      {
                          for (const std::string& item : c->items)
                              if (IsNameForm(item))
                                  uses.push_back({item, user});
                      }
                      else if (!c->isArray && !m[3].matched && IsNameForm(c->value))
                          uses.push_back({c->value, user});
                  }
              });
    // No lookup proves that these constants are text keys, so the stricter key form is required.
    // The length test must precede the compare, since size() - 3 would wrap for a shorter name and
    // make compare throw. The file test keeps a constant from being reported again for each other
    // file.
    for (const auto& [constantName, c] : constants.byName)
    {
        if (c.file != file || c.isArray || constantName.size() < 3 ||
            constantName.compare(constantName.size() - 3, 3, "Key") != 0 || !IsKeyForm(c.value))
            continue;
        uses.push_back({c.value, file + ":" + std::to_string(c.line) + " (" + constantName + ")"});
    }
    return uses;
}

namespace
{
void CollectContent(const nlohmann::json& node, const std::string& file, const std::string& objectName,
                    std::vector<TextKeyUse>& uses)
{
    if (node.is_array())
    {
        for (const nlohmann::json& item : node)
            CollectContent(item, file, objectName, uses);
        return;
    }
    if (!node.is_object())
        return;
    // An object without its own name is reported under the nearest enclosing one, so nested
    // components carry the name of their owner.
    std::string name = objectName;
    auto n = node.find("name");
    if (n != node.end() && n->is_string())
        name = n->get<std::string>();
    auto script = node.find("script");
    auto textField = node.find("text");
    if (script != node.end() && script->is_string() && textField != node.end() && textField->is_string())
    {
        std::string value = textField->get<std::string>();
        bool literalFlag = false;
        for (const char* flag : {"literal", "isLiteral"})
        {
            // Only a boolean true marks the text as literal; a string or a number under the same
            // key is ignored.
            auto f = node.find(flag);
            if (f != node.end() && f->is_boolean() && f->get<bool>())
                literalFlag = true;
        }
        // A spawner's "Play" is recorded although it lacks the key form; in another script's
        // component the same text is taken for plain wording. The literal flag exempts both.
        bool spawner = script->get<std::string>() == "StyledButtonSpawner";
        if (!literalFlag && (IsKeyForm(value) || (spawner && !value.empty())))
            uses.push_back({value, file + ": " + name + ", " + script->get<std::string>() + ".text"});
    }
    // The walk goes on below a component that was recorded, as its members may hold further
    // components. Strings and numbers return at once.
    for (const auto& item : node.items())
        CollectContent(item.value(), file, name, uses);
}
} // namespace

bool ContentKeyUses(const std::string& file, const std::string& text, std::vector<TextKeyUse>& uses, std::string& error)
{
    // With exceptions turned off a syntax error gives a discarded value, which is reported through
    // error. uses is appended to, and stays as it was on failure.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        error = file + ": not JSON";
        return false;
    }
    CollectContent(document, file, "", uses);
    return true;
}

bool ReadTableKeys(const std::string& text, std::map<std::string, std::string>& table, std::string& error)
{
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        error = "not a JSON object";
        return false;
    }
    auto entries = document.find("table");
    if (entries == document.end() || !entries->is_object())
    {
        error = "no \"table\" object";
        return false;
    }
    // An entry whose value is not a string is left out, so its key counts as absent from the
    // table. An empty string counts as present.
    for (const auto& item : entries->items())
        if (item.value().is_string())
            table[item.key()] = item.value().get<std::string>();
    return true;
}
