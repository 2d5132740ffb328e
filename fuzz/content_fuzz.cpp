/*
 * Runs a scene given as text inside a full game runtime. PlayScene stores the text in the
 * TextScene, then asks the scene manager for "Fuzz", which comes back to TextScene::BuildScene to
 * build it.
 */
#include "content_fuzz.h"

#include <vector>

#include "game_modules.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"

namespace deepreef::fuzz {

// "Fuzz" is the text under test; any other scene (one the content asks to load) is shipped.
class ContentRun::TextScene : public SceneSource {
public:
    explicit TextScene(ContentLibrary& library) : library_(library) {}
    std::string text;

    bool BuildScene(std::string_view name, SceneManager& scenes,
                    std::vector<SceneObject*>& roots) override {
        // Content under test may itself ask for another scene; that name goes to the library, not
        // back to the same text.
        if (name != "Fuzz") return library_.BuildScene(name, scenes, roots);
        std::vector<std::string> errors;
        const bool ok = library_.BuildFromText("Fuzz.json", text, roots, errors);
        for (const std::string& e : errors) Log::Error(e);
        return ok;
    }

private:
    ContentLibrary& library_;
};

ContentRun::ContentRun() {
    RuntimeOptions options;
    options.memoryStore = true;
    options.contentDir = DEEPREEF_FUZZ_CONTENT_DIR;
    options.typeRegistrations.push_back(RegisterGameTypes);
    runtime_ = std::make_unique<Runtime>(std::move(options));
    scene_ = std::make_unique<TextScene>(runtime_->content());
    runtime_->scenes().SetSceneSource(scene_.get());
}

ContentRun::~ContentRun() {
    // The runtime goes first because it holds a raw pointer to scene_. Left to the default order,
    // scene_, declared last, would be destroyed before it.
    runtime_.reset();
}

bool ContentRun::PlayScene(std::string_view text, int frames) {
    scene_->text = text;
    if (!runtime_->scenes().LoadSceneNow("Fuzz")) return false;
    for (int i = 0; i < frames; ++i) runtime_->RunFrame(1.0f / 60.0f);
    return true;
}

}  // namespace deepreef::fuzz
