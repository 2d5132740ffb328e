#include "platform/app/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "platform/app/frame_pacer.h"
#include "platform/headless/run_report.h"
#include "platform/headless/script.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_object.h"
#include "platform/services/rewarded_video.h"
#include "platform/services/services.h"
#include "platform/ui/ui_layout.h"

namespace deepreef {
namespace {

// The page's side of the frame loop (web/page.js).
EM_JS(void, TellPageStoreCommitted, (), { Module.deepreefPage.storeCommitted(); });
EM_JS(void, TellPageFirstFrame, (), { Module.deepreefPage.firstFrame(); });
EM_JS(void, TellPageStartFailed, (), { Module.deepreefPage.failed(); });

ScreenOrientation HeldOrientation(int emscriptenOrientation) {
    switch (emscriptenOrientation) {
        case EMSCRIPTEN_ORIENTATION_PORTRAIT_PRIMARY:
            return ScreenOrientation::Portrait;
        case EMSCRIPTEN_ORIENTATION_PORTRAIT_SECONDARY:
            return ScreenOrientation::PortraitUpsideDown;
        case EMSCRIPTEN_ORIENTATION_LANDSCAPE_PRIMARY:
            return ScreenOrientation::LandscapeLeft;
        case EMSCRIPTEN_ORIENTATION_LANDSCAPE_SECONDARY:
            return ScreenOrientation::LandscapeRight;
        default:
            return ScreenOrientation::Unknown;
    }
}

class WebApp {
public:
    WebApp(const AppOptions& options, ReportSections gameSections)
        : game_(options), sections_(std::move(gameSections)) {}

    [[nodiscard]] bool Start() {
        if (!game_.Start()) return false;
        ReportSections sections = PlatformReportSections(game_.runtime());
        sections.insert(sections.end(), sections_.begin(), sections_.end());
        sections_ = std::move(sections);
        commits_ = game_.runtime().prefs().Commits();
        EmscriptenOrientationChangeEvent status;
        if (emscripten_get_orientation_status(&status) == EMSCRIPTEN_RESULT_SUCCESS)
            game_.events().SetHeldOrientation(HeldOrientation(status.orientationIndex));
        emscripten_set_orientationchange_callback(this, false, OnOrientationChange);
        return true;
    }

    void Frame() {
        Runtime& runtime = game_.runtime();
        if (game_.events().inBackground()) {
            // A hidden page gets few animation frames or none; its events bring the game back.
            game_.events().PollInput(runtime);
            pacer_.Reset();
        } else {
            game_.RunFrame(pacer_.NextFrame());
            if (++frames_ == 1) TellPageFirstFrame();
        }
        CopyStoreIfCommitted();
        if (runtime.quitRequested()) emscripten_cancel_main_loop();
    }

    // The page was hidden or shown: its window event is handled now, not at the next animation
    // frame, which a hidden page may never get.
    void PageEvent() {
        game_.events().PollInput(game_.runtime());
        CopyStoreIfCommitted();
    }

    const char* Report() {
        report_ = RunReportJson(game_.runtime(), frames_, sections_, std::string());
        return report_.c_str();
    }

    // {"x","y","width","height"} in the page's CSS pixels, or "" when `path` selects no widget.
    const char* WidgetRect(const char* path) {
        widgetRect_.clear();
        SceneObject* object = nullptr;
        if (!SelectObject(game_.runtime().scenes(), path, object).empty()) return "";
        const UiPlacement placement = PlaceWidget(*object);
        if (placement.canvas == nullptr) return "";
        const vec2 toCss = vec2(game_.window().windowSize()) /
                           glm::max(vec2(game_.window().drawableSize()), vec2(1));
        const vec2 min = placement.rect.min * toCss;
        const vec2 size = placement.rect.size * toCss;
        widgetRect_ = "{\"x\":" + std::to_string(min.x) + ",\"y\":" + std::to_string(min.y) +
                      ",\"width\":" + std::to_string(size.x) +
                      ",\"height\":" + std::to_string(size.y) + "}";
        return widgetRect_.c_str();
    }

    // "[x,y,z]", the world position of what `path` selects, or "" when it selects nothing.
    const char* WorldPosition(const char* path) {
        position_.clear();
        SceneObject* object = nullptr;
        if (!SelectObject(game_.runtime().scenes(), path, object).empty()) return "";
        const vec3 p = object->transform().position();
        position_ =
            "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
        return position_.c_str();
    }

    // Ends the rewarded video on screen as watched to its end, as the headless `video finish`
    // does; false when no video is on screen.
    bool FinishVideo() {
        return game_.runtime().services().simulatedVideo().EndAdvert(
            static_cast<int>(ShowResult::Finished));
    }

private:
    void CopyStoreIfCommitted() {
        const std::uint64_t commits = game_.runtime().prefs().Commits();
        if (commits == commits_) return;
        commits_ = commits;
        TellPageStoreCommitted();
    }

    static EM_BOOL OnOrientationChange(int, const EmscriptenOrientationChangeEvent* event,
                                       void* app) {
        static_cast<WebApp*>(app)->game_.events().SetHeldOrientation(
            HeldOrientation(event->orientationIndex));
        return false;
    }

    WindowGame game_;
    ReportSections sections_;
    FramePacer pacer_{true};  // the browser paces animation frames to the display
    std::uint64_t commits_ = 0;
    long frames_ = 0;
    std::string report_;
    std::string widgetRect_;
    std::string position_;
};

// The page runs one game, reached by the browser's callbacks and the page's script.
std::unique_ptr<WebApp> pageApp;

void RunPageFrame(void* app) {
    static_cast<WebApp*>(app)->Frame();
}

}  // namespace

int RunWebApp(const AppOptions& options, ReportSections gameReportSections) {
    pageApp = std::make_unique<WebApp>(options, std::move(gameReportSections));
    if (!pageApp->Start()) {
        pageApp.reset();
        TellPageStartFailed();
        return 1;
    }
    // Zero frames a second: one frame per animation frame. The call does not return.
    emscripten_set_main_loop_arg(RunPageFrame, pageApp.get(), 0, true);
    return 0;
}

}  // namespace deepreef

// What the page's script calls (web/page.js): the run report as JSON text, a widget's place, an
// object's position, the end of the rewarded video on screen, and the news that the page was
// hidden or shown.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* deepreef_report() {
    return deepreef::pageApp ? deepreef::pageApp->Report() : "";
}

EMSCRIPTEN_KEEPALIVE const char* deepreef_widget_rect(const char* path) {
    return deepreef::pageApp ? deepreef::pageApp->WidgetRect(path) : "";
}

EMSCRIPTEN_KEEPALIVE const char* deepreef_world_position(const char* path) {
    return deepreef::pageApp ? deepreef::pageApp->WorldPosition(path) : "";
}

EMSCRIPTEN_KEEPALIVE int deepreef_finish_video() {
    return deepreef::pageApp && deepreef::pageApp->FinishVideo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void deepreef_page_event() {
    if (deepreef::pageApp) deepreef::pageApp->PageEvent();
}

}  // extern "C"
