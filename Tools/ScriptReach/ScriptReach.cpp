/*
 * Turns a coverage run into a text report of how much of the shipped script assemblies ran.
 * FormatScriptReach goes through the assemblies in the order of ShippedScriptAssemblies and adds
 * each method with statements to the assembly's total and to its source folder. Classes are
 * gathered on the way and counted once all methods of the assembly are seen, since a later method
 * can still mark a class as entered. The names of classes never entered are kept aside for the
 * closing section.
 */
#include "Tools/ScriptReach/ScriptReach.h"

#include <cstdio>
#include <map>

namespace
{
// Apart from withoutStatements, the figures cover only methods that have statements.
// withoutStatements is kept up for an assembly's total and stays 0 in the folders' figures.
struct Figures
{
    size_t methods = 0, methodsEntered = 0;
    size_t classes = 0, classesEntered = 0;
    size_t statements = 0, statementsRun = 0;
    size_t withoutStatements = 0;
};

struct ClassReach
{
    bool entered = false;
    std::string folder; // of its first method with statements
};

// The class a method's code belongs to: a compiler-made class nested in it ("Outer.<>c__AnonStorey0",
// "Outer.`1c__Iterator0", as the profiler names them) stands for the class it is made for.
std::string OwningClass(const std::string& className)
{
    // Cuts at the first such dot, so deeper nesting also ends at the outer class: in
    // "Outer.<>c__AnonStorey0" the '<' is at 6 and the first 5 characters are kept. "Gen`1" stays
    // whole, as no dot comes before its backquote.
    for (size_t i = 1; i < className.size(); ++i)
        if (className[i - 1] == '.' && (className[i] == '<' || className[i] == '`'))
            return className.substr(0, i - 1);
    return className;
}

// The folder of a source file below scripts/ ("game/screens"); "." directly in it; the file's own folder
// elsewhere.
std::string ScriptFolder(const std::string& file)
{
    const std::string marker = "/scripts/";
    // The last "/scripts/" counts: "/a/scripts/game/screens/Menu.cs" leaves "game/screens/Menu.cs"
    // and so "game/screens".
    const size_t at = file.rfind(marker);
    const std::string below = at == std::string::npos ? file : file.substr(at + marker.size());
    const size_t slash = below.rfind('/');
    return slash == std::string::npos ? "." : below.substr(0, slash);
}

std::string Share(size_t part, size_t whole)
{
    char text[64];
    // Avoids dividing by zero: 0 of 0 reads "0/0", while 1 of 3 reads "1/3 (33.3%)".
    if (whole == 0)
        std::snprintf(text, sizeof(text), "%zu/%zu", part, whole);
    else
        std::snprintf(text, sizeof(text), "%zu/%zu (%.1f%%)", part, whole,
                      100.0 * double(part) / double(whole));
    return text;
}

std::string FiguresLine(const std::string& name, const Figures& f, bool statementsCounted)
{
    return name + ": methods " + Share(f.methodsEntered, f.methods) + ", classes " +
           Share(f.classesEntered, f.classes) + ", statements " +
           (statementsCounted ? Share(f.statementsRun, f.statements)
                              : "not counted of " + std::to_string(f.statements));
}

// Code compiled ahead of time counts a method's entry only (its first statement): a run counted statements
// when one after a method's first ran.
bool CountsStatements(const CoverageRun& run)
{
    for (const std::string& assemblyName : ShippedScriptAssemblies())
    {
        auto found = run.assemblies.find(assemblyName);
        if (found == run.assemblies.end())
            continue;
        for (const auto& [token, method] : found->second.methods)
            for (auto it = method.statements.begin(); it != method.statements.end(); ++it)
                if (it != method.statements.begin() && it->second > 0)
                    return true;
    }
    return false;
}
} // namespace

const std::vector<std::string>& ShippedScriptAssemblies()
{
    // Built on the first call and kept to the end of the program, so the reference stays good.
    static const std::vector<std::string> names = {"Assembly-CSharp", "Assembly-CSharp-firstpass",
                                                   "VantleEngine", "Sonority.Core",
                                                   "Kobrix.Localisation.Types"};
    return names;
}

std::string FormatScriptReach(const CoverageRun& run, const std::string& runName)
{
    std::string out = "Script reach of " + runName +
                      ": methods entered, classes entered and statements run of all, per assembly and folder "
                      "of scripts/ (methods without statements cannot show a run and are counted apart)\n";
    // Decided once for the whole run, so all lines show statements in the same way.
    const bool statementsCounted = CountsStatements(run);
    if (!statementsCounted)
        out += "No statement past a method's first ran: the code was compiled ahead of time, which counts "
               "entries only\n";
    // Gets a key only for assemblies found in the run, which lets the last section pass over those
    // not loaded.
    std::map<std::string, std::vector<std::string>> neverEntered;
    for (const std::string& assemblyName : ShippedScriptAssemblies())
    {
        auto found = run.assemblies.find(assemblyName);
        if (found == run.assemblies.end())
        {
            out += assemblyName + ": not loaded\n";
            continue;
        }
        Figures total;
        std::map<std::string, Figures> folders;
        std::map<std::string, ClassReach> classes;
        for (const auto& [token, method] : found->second.methods)
        {
            if (method.statements.empty())
            {
                ++total.withoutStatements;
                continue;
            }
            // Statements of this method that ran; inside this loop the name hides the parameter
            // run. With counts {0:1, 4:0, 9:3} it is 2, adding one entered method and 2 of 3
            // statements.
            size_t run = 0;
            for (const auto& statement : method.statements)
                run += statement.second > 0 ? 1 : 0;
            const std::string folder = ScriptFolder(method.file);
            // The subscript makes the folder's entry on its first method, and the address stays
            // good because a map does not move its entries.
            for (Figures* f : {&total, &folders[folder]})
            {
                ++f->methods;
                f->methodsEntered += run > 0 ? 1 : 0;
                f->statements += method.statements.size();
                f->statementsRun += run;
            }
            // For a class already there emplace changes nothing, so it keeps the folder of its
            // first method in token order. A class spread over several folders is thus counted in
            // one of them only, and the folders' class figures add up to the total.
            auto [it, added] = classes.emplace(OwningClass(method.className), ClassReach{false, folder});
            it->second.entered = it->second.entered || run > 0;
        }
        std::vector<std::string>& never = neverEntered[assemblyName];
        for (const auto& [name, reach] : classes)
            for (Figures* f : {&total, &folders[reach.folder]})
            {
                ++f->classes;
                f->classesEntered += reach.entered ? 1 : 0;
            }
        for (const auto& [name, reach] : classes) // in name order
            if (!reach.entered)
                never.push_back(name);
        out += FiguresLine(assemblyName, total, statementsCounted) + "; " + std::to_string(total.withoutStatements) +
               " methods without statements\n";
        for (const auto& [folder, figures] : folders)
            out += FiguresLine("  " + folder, figures, statementsCounted) + "\n";
    }
    out += "Classes never entered\n";
    for (const std::string& assemblyName : ShippedScriptAssemblies())
    {
        auto it = neverEntered.find(assemblyName);
        if (it == neverEntered.end())
            continue;
        // The heading is written even when the list is empty, with a count of 0.
        out += assemblyName + " (" + std::to_string(it->second.size()) + "):\n";
        for (const std::string& name : it->second)
            out += "  " + name + "\n";
    }
    return out;
}
