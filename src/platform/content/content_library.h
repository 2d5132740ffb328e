// The game's content: JSON scene and prefab files under the content folder, and the settings
// file. Scenes are built on request by name (scenes/<name>.json); prefabs (prefabs/<name>.json)
// are built once into templates that copies are made from. Every file is validated as a whole
// before any of its objects goes live; each fault is reported as
//     file:object path:component.field: what is wrong
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/config.h"
#include "platform/scene/scene_manager.h"

namespace deepreef {

class ContentLibrary : public SceneSource {
public:
    // `dir` empty: $DEEPREEF_CONTENT_DIR, else the content folder of the source tree.
    ContentLibrary(std::filesystem::path dir, SceneManager& scenes);

    const std::filesystem::path& dir() const { return dir_; }
    const Config& config() const { return config_; }
    Config& config() { return config_; }

    // Builds scenes/<name>.json as staging trees; logs every fault and returns false on any.
    [[nodiscard]] bool BuildScene(std::string_view name, SceneManager& scenes,
                                  std::vector<SceneObject*>& roots) override;
    // Builds a scene from text, appending faults to `errors` instead of logging them.
    [[nodiscard]] bool BuildFromText(std::string_view label, std::string_view json,
                                     std::vector<SceneObject*>& roots,
                                     std::vector<std::string>& errors);
    // The template of prefabs/<name>.json, built on first use; nullptr (faults appended the
    // first time only) when it cannot be built.
    [[nodiscard]] SceneObject* Prefab(std::string_view name, std::vector<std::string>& errors);
    // Builds every scene and prefab, checks the settings file and that each of `loadedByName`
    // (the scenes the game loads by name) exists; one line per fault (none: all good). A broken
    // prefab is reported once, however many files use it.
    [[nodiscard]] std::vector<std::string> CheckAll(
        const std::vector<std::string>& loadedByName = {});
    [[nodiscard]] std::vector<std::string> SceneNames() const;
    [[nodiscard]] std::vector<std::string> PrefabNames() const;

private:
    std::filesystem::path dir_;
    SceneManager& scenes_;
    Config config_;
    std::map<std::string, ObjectRef, std::less<>> prefabs_;
    std::set<std::string, std::less<>> prefabsBeingBuilt_;
    // Prefabs that failed to build; their faults were reported when they did.
    std::set<std::string, std::less<>> brokenPrefabs_;
};

// A scene or prefab name stays inside its content folder: letters, digits, '_', '-' and '.'
// (not first), no folder separators.
[[nodiscard]] bool IsContentName(std::string_view name);

// Reads a whole file; false when it cannot be read.
[[nodiscard]] bool ReadTextFile(const std::filesystem::path& file, std::string& text);

}  // namespace deepreef
