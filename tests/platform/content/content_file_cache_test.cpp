// Content files parsed once per process: runtimes share a file's tree while the file is
// unchanged, and a file changed on disk is loaded as it now is.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/content_file_cache.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

namespace fs = std::filesystem;

class ContentFileCache : public ::testing::Test {
protected:
    ContentFileCache() : root_("content-file-cache"), dir_(root_.path() / "content") {
        fs::create_directories(dir_ / "scenes");
    }
    void Write(const std::string& text) {
        std::ofstream(dir_ / "scenes" / "One.json", std::ios::binary) << text;
    }
    // A runtime of its own loads the scene, as a test starting the game again would.
    bool LoadsWith(std::string_view objectName) {
        RuntimeOptions options;
        options.contentDir = dir_;
        options.memoryStore = true;
        Runtime runtime(options);
        return runtime.scenes().LoadSceneNow("One") &&
               World::Find(std::string(objectName)) != nullptr;
    }

    TempDir root_;
    fs::path dir_;
};

TEST_F(ContentFileCache, AnUnchangedFileIsParsedOnceAndShared) {
    Write(R"({"objects": [{"name": "Alpha"}]})");
    const auto first = ParseContentFile(dir_ / "scenes" / "One.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ParseContentFile(dir_ / "scenes" / "One.json"), first);
    EXPECT_EQ(ParseContentFile(dir_ / "scenes" / "." / "One.json"), first);
}

TEST_F(ContentFileCache, AFileChangedOnDiskIsNeverServedStale) {
    // The same size each time, written within one tick of the file clock.
    const char* const names[] = {"Alpha", "Bravo", "Alpha"};
    for (const char* name : names) {
        Write(std::string(R"({"objects": [{"name": ")") + name + R"("}]})");
        EXPECT_TRUE(LoadsWith(name)) << name;
    }
    // A fault written into the file is reported, and mending it is seen at once.
    Write(R"({"objects": [{"name": "Alpha"},]})");
    EXPECT_FALSE(LoadsWith("Alpha"));
    Write(R"({"objects": [{"name": "Alpha"}]})");
    EXPECT_TRUE(LoadsWith("Alpha"));
}

TEST_F(ContentFileCache, AFileThatIsGoneCannotBeRead) {
    Write(R"({"objects": []})");
    ASSERT_NE(ParseContentFile(dir_ / "scenes" / "One.json"), nullptr);
    fs::remove(dir_ / "scenes" / "One.json");
    EXPECT_EQ(ParseContentFile(dir_ / "scenes" / "One.json"), nullptr);
    EXPECT_FALSE(LoadsWith("Alpha"));
}

}  // namespace
}  // namespace deepreef::testing
