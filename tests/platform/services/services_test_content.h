// A throwaway content folder for headless runs of the device and service script commands: the
// shipped settings (optionally with some replaced) and one empty scene, "Empty".
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/content_library.h"
#include "platform/headless/session.h"
#include "support/harness.h"

namespace deepreef::testing {

class ServiceSession {
public:
    // `settings` is merged over the shipped settings file (a JSON object, "" for none).
    explicit ServiceSession(const std::string& settings = "") : dir_("services") {
        std::string shipped;
        EXPECT_TRUE(ReadTextFile(
            std::filesystem::path(DEEPREEF_TEST_CONTENT_DIR) / "config" / "deepreef.json",
            shipped));
        nlohmann::json config = nlohmann::json::parse(shipped);
        if (!settings.empty()) config.merge_patch(nlohmann::json::parse(settings));
        std::filesystem::create_directories(dir_.path() / "config");
        std::filesystem::create_directories(dir_.path() / "scenes");
        std::ofstream(dir_.path() / "config" / "deepreef.json") << config.dump(2);
        std::ofstream(dir_.path() / "scenes" / "Empty.json") << R"({"objects": []})";
        HeadlessOptions o;
        o.typeRegistrations = {RegisterGameTypes};
        o.scene = "Empty";
        o.memoryStore = true;
        o.contentDir = dir_.path();
        session_ = std::make_unique<HeadlessSession>(o);
        if (!session_->Boot()) ADD_FAILURE() << session_->error();
    }

    HeadlessSession& session() { return *session_; }
    Runtime& rt() { return session_->runtime(); }
    // Runs one command in the next frame, then that frame.
    void Do(const std::string& command) {
        ASSERT_TRUE(session_->Command(command)) << session_->error();
        ASSERT_TRUE(session_->RunFrames(1)) << session_->error();
    }
    nlohmann::json Report() { return nlohmann::json::parse(session_->ReportJson()); }

private:
    TempDir dir_;
    std::unique_ptr<HeadlessSession> session_;
};

}  // namespace deepreef::testing
