/*
 * Checks a source tree against a layers file in two stages. The file is first parsed into a
 * bottom-up list of modules, and a module's position in that list is both its identity and its
 * rank in all later steps. Then the direct uses are expanded into a table of what each module may
 * reach, each source file and each quoted include is mapped to its owning module, and the pair is
 * looked up in the table. The includes found on the way also feed the printed graph. An error in
 * the layers file ends the run before the tree is looked at.
 */
#include "layer_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

namespace deepreef::layers {
namespace {

namespace fs = std::filesystem;

// The module of the files directly in the source root.
constexpr std::string_view kMainModule = "main";

struct Module {
    std::string name;
    std::vector<std::size_t> uses;  // indices of earlier modules
};

// The modules are only meaningful when errors is empty, since a faulty line is left out or loses
// some of its uses.
struct LayerOrder {
    std::vector<Module> modules;             // bottom up
    std::multimap<int, std::string> errors;  // by line, so that they read in file order
};

// What the tree's files include: the faults, and per module the other modules it reaches.
struct TreeCheck {
    std::vector<std::string> faults;
    // Kept as ordered sets of module indices, so walking one backwards gives the nearest layer
    // first.
    std::vector<std::set<std::size_t>> included;
    std::vector<bool> hasFiles;
};

// Gives nothing for a missing path or a folder, but an empty string for an empty file, so callers
// can tell the two apart.
std::optional<std::string> ReadFile(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Works in two passes. The first collects the well-formed lines, the second resolves the used
// names. Only with all the names known can an error tell a module listed too late from one not
// listed at all.
LayerOrder ParseLayers(const std::string& text, const std::string& label) {
    struct Line {
        int number;
        std::string name;
        std::vector<std::string> uses;
    };
    LayerOrder order;
    const auto error = [&](int number, const std::string& message) {
        order.errors.emplace(number, label + ":" + std::to_string(number) + ": " + message);
    };

    std::vector<Line> lines;
    std::map<std::string, int> listedOn;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string line = raw.substr(0, raw.find('#'));
        const std::size_t colon = line.find(':');
        const std::vector<std::string> names = Words(line.substr(0, colon));
        // Blank and comment-only lines are skipped here. A line holding just a colon has no name
        // either, but falls through to the format error.
        if (names.empty() && colon == std::string::npos) continue;
        if (names.size() != 1 || colon == std::string::npos) {
            error(number, R"(expected "module: the modules it uses")");
            continue;
        }
        // emplace keeps the existing entry, so a repeated module is reported with the line of its
        // first listing, and the repeat's own uses are dropped unchecked.
        const auto [first, added] = listedOn.emplace(names.front(), number);
        if (!added) {
            error(number, "module " + names.front() + " is already listed on line " +
                              std::to_string(first->second));
            continue;
        }
        lines.push_back({number, names.front(), Words(line.substr(colon + 1))});
    }

    std::map<std::string, std::size_t> index;
    for (const Line& line : lines) {
        Module module{line.name, {}};
        for (const std::string& used : line.uses) {
            if (const auto found = index.find(used); found != index.end()) {
                module.uses.push_back(found->second);
            } else {
                error(line.number,
                      "module " + line.name + " uses " + used + ", which is " +
                          (listedOn.contains(used) ? "not on an earlier line" : "not listed"));
            }
        }
        // Added only after the module's own uses are resolved, so a module that names itself is
        // reported as not on an earlier line.
        index.emplace(line.name, order.modules.size());
        order.modules.push_back(std::move(module));
    }
    return order;
}

// reach[a][b]: module a may include the headers of module b.
std::vector<std::vector<bool>> Reach(const std::vector<Module>& modules) {
    std::vector<std::vector<bool>> reach(modules.size(), std::vector<bool>(modules.size()));
    // One upward pass is enough because a used module has a lower index, so its row is already
    // complete. If core uses platform/scene and that uses platform/math, core copies the finished
    // row of platform/scene and gains platform/math with it.
    for (std::size_t module = 0; module < modules.size(); ++module) {
        reach[module][module] = true;
        for (const std::size_t used : modules[module].uses) {
            for (std::size_t other = 0; other < modules.size(); ++other) {
                if (reach[used][other]) reach[module][other] = true;
            }
        }
    }
    return reach;
}

// The module whose folder is the longest prefix of `path` (relative to the source root).
std::optional<std::size_t> ModuleOf(const std::vector<Module>& modules, std::string_view path) {
    const bool inRoot = path.find('/') == std::string_view::npos;
    std::optional<std::size_t> owner;
    // The character after the folder name must be a slash: platform/scene owns
    // platform/scene/scene.h but not platform/scenery/rock.h. The size test keeps that index
    // inside the path. A path without a slash can only belong to main.
    for (std::size_t module = 0; module < modules.size(); ++module) {
        const std::string& name = modules[module].name;
        const bool owns =
            name == kMainModule
                ? inRoot
                : path.size() > name.size() && path.starts_with(name) && path[name.size()] == '/';
        if (owns && (!owner || name.size() > modules[*owner].name.size())) owner = module;
    }
    return owner;
}

// Only the wording of a fault depends on this, not whether there is one. Modules such as core
// count as game modules too.
bool IsGameModule(std::string_view name) {
    return name != kMainModule && name != "platform" && !name.starts_with("platform/");
}

// Every .h and .cpp file under `root`, relative to it, in path order.
std::vector<std::string> SourcePaths(const fs::path& root) {
    std::vector<std::string> paths;
    for (const auto& entry :
         fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
        const fs::path extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            // Forward slashes on every platform, as ModuleOf and the module names need them.
            paths.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Called only for a pair the reach table refuses, so from and to always differ. A higher index
// means the include goes up; a lower one means the layer is below but was not declared as used.
std::string FaultOf(const std::vector<Module>& modules, std::size_t from, std::size_t to) {
    const std::string& user = modules[from].name;
    const std::string reason = to > from ? "above module " + user + " in the layer order"
                                         : "not among the modules " + user + " uses";
    const bool acrossGame = IsGameModule(user) && IsGameModule(modules[to].name);
    return "of module " + modules[to].name + ", which is " +
           (acrossGame ? "across game modules (" + reason + ")" : reason);
}

TreeCheck CheckTree(const std::vector<Module>& modules, const fs::path& root,
                    const std::string& label) {
    // The backslash before the last quote keeps the parenthesis and quote from ending the raw
    // string early; the regex still matches a plain quote.
    static const std::regex quotedInclude(R"(^\s*#\s*include\s*"([^"]*)\")");
    const std::vector<std::vector<bool>> reach = Reach(modules);
    TreeCheck check{
        {}, std::vector<std::set<std::size_t>>(modules.size()), std::vector<bool>(modules.size())};

    for (const std::string& path : SourcePaths(root)) {
        const std::string shown = label + "/" + path;
        const std::optional<std::size_t> from = ModuleOf(modules, path);
        if (!from) {
            check.faults.push_back(shown + ":1: file belongs to no module");
            continue;
        }
        // Set before the file is read, so a module whose files can't be read is still not shown as
        // having no files.
        check.hasFiles[*from] = true;
        const std::optional<std::string> text = ReadFile(root / path);
        if (!text) {
            check.faults.push_back(shown + ":1: cannot be read");
            continue;
        }
        std::istringstream lines(*text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, quotedInclude)) continue;
            const std::string included = match[1];
            const std::string where =
                shown + ":" + std::to_string(number) + ": includes \"" + included + "\"";
            // Judged by the text of the path alone; the header itself is not looked up on disk.
            const std::optional<std::size_t> to = ModuleOf(modules, included);
            if (!to) {
                check.faults.push_back(where + ", which belongs to no module");
                continue;
            }
            // Recorded before the reach test, so forbidden includes show up in the graph as well.
            if (*to != *from) check.included[*from].insert(*to);
            if (!reach[*from][*to]) {
                check.faults.push_back(where + " " + FaultOf(modules, *from, *to));
            }
        }
    }
    return check;
}

// Bottom up, one line a module with the modules it includes, nearest layer first.
std::string FormatGraph(const std::vector<Module>& modules, const TreeCheck& check) {
    std::ostringstream graph;
    for (std::size_t module = 0; module < modules.size(); ++module) {
        graph << modules[module].name;
        if (!check.hasFiles[module]) {
            graph << " (no files)\n";
            continue;
        }
        graph << " ->";
        const std::set<std::size_t>& included = check.included[module];
        if (included.empty()) graph << " (none)";
        for (auto other = included.rbegin(); other != included.rend(); ++other) {
            graph << (other == included.rbegin() ? " " : ", ") << modules[*other].name;
        }
        graph << '\n';
    }
    const std::size_t faults = check.faults.size();
    if (faults == 0) {
        graph << "no loop: every include goes down the layer order\n";
    } else {
        graph << faults << (faults == 1 ? " fault\n" : " faults\n");
    }
    return std::move(graph).str();
}

// `path` relative to `base` when it lies inside it, else as given.
std::string ShownPath(const fs::path& path, const fs::path& base) {
    // Made canonical to match base, which is canonical too. A first component of ".." means the
    // path lies outside base.
    std::error_code error;
    const fs::path relative = fs::weakly_canonical(path, error).lexically_relative(base);
    if (error || relative.empty() || *relative.begin() == "..") return path.string();
    return relative.generic_string();
}

}  // namespace

int RunLayerCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: layer_check LAYERS_FILE SRC_ROOT\n";
        return 2;
    }
    const fs::path layersFile = args[0];
    const fs::path root = args[1];
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        err << "layer_check: " << root.string() << " is not a folder\n";
        return 2;
    }
    // The canonical form always ends in a real folder name, so a root given as "." or with a
    // trailing slash still yields the label used in the reports.
    const fs::path rootFolder = fs::canonical(root);
    const fs::path base = rootFolder.parent_path();

    const std::optional<std::string> layersText = ReadFile(layersFile);
    if (!layersText) {
        err << "layer_check: cannot read " << layersFile.string() << "\n";
        return 2;
    }
    const LayerOrder order = ParseLayers(*layersText, ShownPath(layersFile, base));
    for (const auto& [line, message] : order.errors) err << message << '\n';
    if (!order.errors.empty()) return 2;

    const TreeCheck check = CheckTree(order.modules, root, rootFolder.filename().string());
    for (const std::string& fault : check.faults) err << fault << '\n';
    out << FormatGraph(order.modules, check);
    return check.faults.empty() ? 0 : 1;
}

}  // namespace deepreef::layers
