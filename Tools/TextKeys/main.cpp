// vantle-text-keys CONTENT_DIR SCRIPTS_DIR...: stops the build (exit 1) when a localisation key that a shipped
// script or content file names is missing from one of the tables that Content/localisation/tables.json lists,
// naming the key, the table and each user.
#include "TextKeys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// Binary mode keeps the bytes as stored. An empty file succeeds with empty text, and text is left
// alone when the file cannot be opened.
bool ReadFile(const fs::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// Compares whole path components: "ui/Tests/A.cs" is skipped, "ui/TestsUi/A.cs" is not. The path
// must be relative to the scanned root, or a checkout below a directory called "tests" would lose
// all its files. Leaving out "localisation" keeps the tables themselves from being scanned as
// content.
bool Skipped(const fs::path& relative)
{
    for (const fs::path& part : relative)
        if (part == "Tests" || part == "Benchmarks" || part == "Fuzz" || part == "tests" || part == "localisation")
            return true;
    return false;
}

std::vector<fs::path> FilesOf(const fs::path& root, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == extension &&
            !Skipped(fs::relative(entry.path(), root)))
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run and decides which of several equal declarations Resolve meets first.
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: vantle-text-keys CONTENT_DIR SCRIPTS_DIR...\n";
        return 2;
    }
    // "/repo/Content/" keeps its trailing slash when normalised and then has no file name, so its
    // parent is "/repo/Content" itself. Dropping the slash first makes top "/repo", and the paths
    // shown begin with "Content/".
    fs::path content = fs::absolute(argv[1]).lexically_normal();
    if (!content.has_filename())
        content = content.parent_path();
    fs::path top = content.parent_path();
    std::string text, error;

    // The tables.
    if (!ReadFile(content / "localisation" / "tables.json", text))
    {
        std::cerr << "vantle-text-keys: cannot read " << (content / "localisation" / "tables.json") << "\n";
        return 1;
    }
    // A syntax error gives a discarded value, which is not an object, so it ends in the "lists no
    // table" message below.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> tables;
    if (list.is_object() && list.contains("objects") && list["objects"].is_array())
        for (const nlohmann::json& object : list["objects"])
            if (object.is_object() && object.contains("localisationTable") && object["localisationTable"].is_string())
            {
                std::string name = object["localisationTable"].get<std::string>();
                std::map<std::string, std::string> table;
                // ReadFile sets no error text, so an empty error here means that the table could
                // not be read. Table names are paths relative to the content directory.
                if (!ReadFile(content / name, text) || !ReadTableKeys(text, table, error))
                {
                    std::cerr << "vantle-text-keys: " << name << ": " << (error.empty() ? "unreadable" : error) << "\n";
                    return 1;
                }
                tables.emplace_back(name, table);
            }
    // Without this stop an empty list would let the check pass, as no table could then lack a key.
    if (tables.empty())
    {
        std::cerr << "vantle-text-keys: localisation/tables.json lists no table\n";
        return 1;
    }

    std::vector<TextKeyUse> uses;
    for (int i = 2; i < argc; ++i)
    {
        fs::path root = fs::absolute(argv[i]).lexically_normal();
        std::vector<fs::path> files = FilesOf(root, ".cs");
        // Constants are kept per root: a lookup in one script directory does not resolve to a
        // constant of another.
        ScriptConstants constants;
        std::vector<std::pair<std::string, std::string>> sources;
        // Constants of the whole root are gathered before any lookup is resolved, because a script
        // may name a constant of a file that sorts after it. The shown path also serves as the
        // file's identity in Resolve, so both passes must use the same string.
        for (const fs::path& file : files)
        {
            if (!ReadFile(file, text))
                continue;
            std::string shown = fs::relative(file, top).string();
            constants.Add(shown, text);
            sources.emplace_back(shown, text);
        }
        for (const auto& [shown, source] : sources)
            for (TextKeyUse& use : ScriptKeyUses(shown, source, constants))
                uses.push_back(use);
    }
    for (const fs::path& file : FilesOf(content, ".json"))
    {
        if (!ReadFile(file, text))
            continue;
        if (!ContentKeyUses(fs::relative(file, top).string(), text, uses, error))
        {
            std::cerr << "vantle-text-keys: " << error << "\n";
            return 1;
        }
    }

    // The localisation manager's own fallback texts need no table entry.
    const std::set<std::string> builtIn = {"TEXT_EMPTY", "TEXT_NONE"};
    // Key -> the tables that lack it, and its users.
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> missing;
    // Holds each distinct key, built-in ones included, for the count in the success message.
    std::set<std::string> keys;
    for (const TextKeyUse& use : uses)
    {
        keys.insert(use.key);
        if (builtIn.count(use.key))
            continue;
        for (const auto& [name, table] : tables)
        {
            if (table.count(use.key))
                continue;
            // The entry is created on the first table found lacking the key, so missing stays
            // empty when nothing is wrong. Both lists are checked for duplicates: a key absent
            // from two tables and named on one line passes here twice, yet lists two tables and
            // one user.
            auto& [lacking, users] = missing[use.key];
            if (std::find(lacking.begin(), lacking.end(), name) == lacking.end())
                lacking.push_back(name);
            if (std::find(users.begin(), users.end(), use.user) == users.end())
                users.push_back(use.user);
        }
    }
    for (const auto& [key, where] : missing)
    {
        std::cerr << "error: the text key '" << key << "' is missing from";
        for (const std::string& name : where.first)
            std::cerr << " " << name;
        std::cerr << "; named by:\n";
        for (const std::string& user : where.second)
            std::cerr << "    " << user << "\n";
    }
    if (!missing.empty())
    {
        std::cerr << "vantle-text-keys: " << missing.size() << " text key(s) missing: add each to every table\n";
        return 1;
    }
    std::cout << "text keys: " << keys.size() << " named, all in " << tables.size() << " tables\n";
    return 0;
}
