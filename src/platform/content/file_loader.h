// Builds the objects of one scene or prefab file as staging trees, validating the whole file:
// unknown component types and fields, values of the wrong type, dangling or ambiguous references,
// duplicate ids, empty required references and broken control bindings. On any fault nothing is
// kept and every fault is appended to the error list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

class ContentLibrary;
struct ParsedJson;
class SceneManager;
class SceneObject;

class FileLoader {
public:
    FileLoader(ContentLibrary& library, SceneManager& scenes, std::string label,
               std::vector<std::string>& errors);
    ~FileLoader();

    // A scene file: {"objects": [ object, ... ]}. True when every object was built.
    [[nodiscard]] bool LoadScene(std::string_view json, std::vector<SceneObject*>& roots);
    [[nodiscard]] bool LoadScene(const ParsedJson& parsed, std::vector<SceneObject*>& roots);
    // A prefab file: one object at the top level. Its root, or nullptr.
    [[nodiscard]] SceneObject* LoadPrefab(std::string_view json);
    [[nodiscard]] SceneObject* LoadPrefab(const ParsedJson& parsed);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace deepreef
