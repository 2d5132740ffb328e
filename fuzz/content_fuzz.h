// A runtime of the game for one content input: the shipped content, the game's types, a store
// in memory; the text under test is served as the scene "Fuzz". Started per input and stopped
// with the object.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/runtime.h"

namespace deepreef::fuzz {

class ContentRun {
public:
    ContentRun();
    ~ContentRun();
    ContentRun(const ContentRun&) = delete;
    ContentRun& operator=(const ContentRun&) = delete;

    Runtime& runtime() { return *runtime_; }
    // Loads `text` as a scene; when it loads, runs `frames` frames of it. True when it loaded.
    bool PlayScene(std::string_view text, int frames);

private:
    class TextScene;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<TextScene> scene_;
};

}  // namespace deepreef::fuzz
