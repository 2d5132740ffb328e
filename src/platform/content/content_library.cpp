/*
 * Turns content names into built scenes and prefab templates. A name is checked, mapped to a path
 * under `dir_`, parsed through the process-wide file cache and handed to a FileLoader, which calls
 * back into Prefab for the prefabs its file refers to. Prefab keeps three sets of names (finished,
 * being built, failed), so a live template is reused, a cycle ends in a fault and a failure is not
 * repeated. CheckAll runs the same build over the whole folder and discards the scenes it made.
 */
#include "platform/content/content_library.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/content/config_check.h"
#include "platform/content/content_file_cache.h"
#include "platform/content/file_loader.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

// An argument wins over the environment, and a variable set to nothing counts as unset, so the
// compiled-in folder is then used.
std::filesystem::path ResolveContentDir(std::filesystem::path dir) {
    if (!dir.empty()) return dir;
    if (const char* env = std::getenv("DEEPREEF_CONTENT_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return DEEPREEF_SOURCE_CONTENT_DIR;
}

// The error_code overload makes a folder that cannot be opened yield an empty list instead of
// throwing. Directory order is unspecified, so the names are sorted to keep reports in a stable
// order.
std::vector<std::string> JsonStems(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The ranges are spelled out so that the answer does not depend on the locale. "reef.v2" passes;
// "../reef" fails on its first character.
bool IsContentName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text) {
    // Opened at the end so that tellg gives the size; binary mode keeps that count equal to the
    // bytes read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // A file of known size in one read; anything else (a pipe) through a stream.
    if (const std::streamoff size = in.tellg(); size >= 0 && in.seekg(0)) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // Cut to what was really read, in case the file shrank after its size was taken.
        text.resize(static_cast<std::size_t>(in.gcount()));
        return true;
    }
    in.clear();
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

ContentLibrary::ContentLibrary(std::filesystem::path dir, SceneManager& scenes)
    : dir_(ResolveContentDir(std::move(dir))), scenes_(scenes) {
    config_.Load(dir_ / "config" / "deepreef.json");
}

bool ContentLibrary::BuildScene(std::string_view name, SceneManager& scenes,
                                std::vector<SceneObject*>& roots) {
    const std::string label = "scenes/" + std::string(name) + ".json";
    std::vector<std::string> errors;
    bool ok = false;
    // The name is checked before it becomes part of a path.
    if (!IsContentName(name)) {
        errors.push_back("scene \"" + std::string(name) +
                         "\": not a scene name (letters, digits, '_', '-' and '.', no folders)");
    } else if (const auto parsed = ParseContentFile(dir_ / label); parsed == nullptr) {
        errors.push_back(label + ": no such scene file in " + dir_.string());
    } else {
        FileLoader loader(*this, scenes_, label, errors);
        ok = loader.LoadScene(*parsed, roots);
    }
    for (const std::string& e : errors) Log::Error(e);
    return ok;
}

// The label serves as the prefix of the fault lines; no file is looked up for it.
bool ContentLibrary::BuildFromText(std::string_view label, std::string_view json,
                                   std::vector<SceneObject*>& roots,
                                   std::vector<std::string>& errors) {
    FileLoader loader(*this, scenes_, std::string(label), errors);
    return loader.LoadScene(json, roots);
}

// Tries a live template, then a known failure, then a build. A known failure gives null without a
// new line, so the caller has to report its own use of the prefab.
SceneObject* ContentLibrary::Prefab(std::string_view name, std::vector<std::string>& errors) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) {
        if (SceneObject* root = it->second.get()) return root;
        prefabs_.erase(it);  // its template was cleared with the scene graph: build it anew
    }
    if (brokenPrefabs_.count(name) > 0) return nullptr;
    if (!IsContentName(name)) {
        errors.push_back("prefab \"" + std::string(name) +
                         "\": not a prefab name (letters, digits, '_', '-' and '.', no folders)");
        brokenPrefabs_.emplace(name);
        return nullptr;
    }
    const std::string label = "prefabs/" + std::string(name) + ".json";
    // Reached when building a prefab leads back to it, as when a uses b and b uses a. The name is
    // not marked broken here: the null makes the loads in progress fail, and each of those marks
    // its own name.
    if (prefabsBeingBuilt_.count(name) > 0) {
        errors.push_back(label + ": refers to itself through its prefab references");
        return nullptr;
    }
    const auto parsed = ParseContentFile(dir_ / label);
    if (parsed == nullptr) {
        errors.push_back(label + ": no such prefab file in " + dir_.string());
        brokenPrefabs_.emplace(name);
        return nullptr;
    }
    // Entered before loading, because the loader may call Prefab again for nested references.
    prefabsBeingBuilt_.emplace(name);
    FileLoader loader(*this, scenes_, label, errors);
    SceneObject* root = loader.LoadPrefab(*parsed);
    prefabsBeingBuilt_.erase(prefabsBeingBuilt_.find(name));
    if (root == nullptr) {
        brokenPrefabs_.emplace(name);
        return nullptr;
    }
    scenes_.MakeTemplate(root);
    // emplace leaves an existing entry alone, which is why a dead one has to be erased above
    // first.
    prefabs_.emplace(std::string(name), root->ref());
    return root;
}

std::vector<std::string> ContentLibrary::SceneNames() const {
    return JsonStems(dir_ / "scenes");
}
std::vector<std::string> ContentLibrary::PrefabNames() const {
    return JsonStems(dir_ / "prefabs");
}

// Prefabs are built before scenes, so a prefab's own faults come ahead of the lines of scenes that
// could not use it.
std::vector<std::string> ContentLibrary::CheckAll(const std::vector<std::string>& loadedByName) {
    std::vector<std::string> errors;
    const std::string configLabel = "config/deepreef.json";
    if (std::string text; !ReadTextFile(dir_ / configLabel, text)) {
        errors.push_back(configLabel + ": cannot be read");
    } else {
        for (std::string& fault : CheckConfigText(text, configLabel)) {
            errors.push_back(std::move(fault));
        }
    }
    const std::vector<std::string> scenes = SceneNames();
    for (const std::string& name : loadedByName) {
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
            errors.push_back("scenes/" + name + ".json: the game loads the scene \"" + name +
                             "\", but there is no such file");
        }
    }
    // Building is the check: a prefab's faults are appended to `errors`.
    for (const std::string& name : PrefabNames()) static_cast<void>(Prefab(name, errors));
    for (const std::string& name : scenes) {
        const std::string label = "scenes/" + name + ".json";
        const auto parsed = ParseContentFile(dir_ / label);
        if (parsed == nullptr) {
            errors.push_back(label + ": cannot be read");
            continue;
        }
        std::vector<SceneObject*> roots;
        // A failed load has already discarded its own trees; a good one is discarded here, as the
        // check has no use for it.
        if (FileLoader(*this, scenes_, label, errors).LoadScene(*parsed, roots)) {
            for (SceneObject* r : roots) scenes_.DiscardTree(r);
        }
    }
    return errors;
}

}  // namespace deepreef
