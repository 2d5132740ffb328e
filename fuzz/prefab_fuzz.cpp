// Prefab files: any text is built into a template or refused with errors; a template that
// builds is copied into a scene, which plays a frame.
#include <vector>

#include "content_fuzz.h"
#include "fuzz_support.h"
#include "platform/content/file_loader.h"
#include "platform/scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deepreef;
    using namespace deepreef::fuzz;
    BeginInput();
    ContentRun run;
    Runtime& rt = run.runtime();
    Require(run.PlayScene(R"({"objects": [{"name": "Holder"}]})", 0), "the holder scene loads");
    std::vector<std::string> errors;
    FileLoader loader(rt.content(), rt.scenes(), "prefabs/Fuzz.json", errors);
    SceneObject* root = loader.LoadPrefab(AsText(data, size));
    Require((root == nullptr) != errors.empty(), "a prefab either builds or says why not");
    if (root == nullptr) return 0;
    rt.scenes().MakeTemplate(root);
    const RuntimeContext::Scope scope(rt.context());
    World::Instantiate(*root, vec3(0), quat(1, 0, 0, 0), World::Find("Holder"));
    rt.RunFrame(1.0f / 60.0f);
    return 0;
}
