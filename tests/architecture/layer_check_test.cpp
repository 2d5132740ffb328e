// The layer checker on small fixture trees (tests/architecture/fixtures/<case>/src): what it
// reports for each kind of fault, its exit status, and the module graph it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "layer_check.h"

namespace deepreef::layers {
namespace {

using Lines = std::vector<std::string>;

const std::filesystem::path kFixtures = DEEPREEF_LAYER_FIXTURES_DIR;

struct CheckerRun {
    int status;
    std::string out;
    std::string err;
};

CheckerRun RunOn(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLayerCheck(args, out, err);
    return {status, out.str(), err.str()};
}

// The checker as the ctest entry calls it: the tree's own layers file and source root.
CheckerRun RunOnFixture(const std::string& fixture) {
    const std::filesystem::path root = kFixtures / fixture / "src";
    return RunOn({(root / "layers.txt").string(), root.string()});
}

Lines LinesOf(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct TreeCase {
    const char* name;
    int status;
    Lines errors;         // every line written to the error stream, in order
    std::string summary;  // the graph's last line; empty when no graph is printed
};

class LayerCheckTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(LayerCheckTree, ReportsExactlyTheFaultsOfTheTree) {
    const TreeCase& tree = GetParam();
    const CheckerRun run = RunOnFixture(tree.name);
    EXPECT_EQ(run.status, tree.status);
    EXPECT_EQ(LinesOf(run.err), tree.errors);
    const Lines out = LinesOf(run.out);
    EXPECT_EQ(out.empty() ? "" : out.back(), tree.summary);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayerCheckTree,
    ::testing::Values(
        TreeCase{"clean", 0, {}, "no loop: every include goes down the layer order"},
        TreeCase{"upward",
                 1,
                 {R"(src/platform/math/vec.h:3: includes "platform/scene/scene.h" of module )"
                  "platform/scene, which is above module platform/math in the layer order"},
                 "1 fault"},
        // core reaches platform/math through platform/scene, but nothing brings in platform/log.
        TreeCase{"not_used",
                 1,
                 {R"(src/core/store.h:3: includes "platform/log/log.h" of module platform/log, )"
                  "which is not among the modules core uses",
                  R"(src/platform/scene/scene.h:2: includes "platform/log/log.h" of module )"
                  "platform/log, which is not among the modules platform/scene uses"},
                 "2 faults"},
        TreeCase{"across_games",
                 1,
                 {R"(src/menu/menu.h:2: includes "treasure_hunt/level.h" of module )"
                  "treasure_hunt, which is across game modules (above module menu in the "
                  "layer order)",
                  R"(src/treasure_hunt/level.h:2: includes "menu/menu.h" of module menu, )"
                  "which is across game modules (not among the modules treasure_hunt uses)"},
                 "2 faults"},
        // Files directly in the root need a `main` module; `platform/scene` does not own
        // `platform/scenery`.
        TreeCase{"no_module",
                 1,
                 {R"(src/core/store.h:2: includes "platform/extras/tool.h", which belongs to )"
                  "no module",
                  "src/loose.cpp:1: file belongs to no module",
                  "src/platform/scenery/rock.h:1: file belongs to no module"},
                 "3 faults"},
        TreeCase{"broken_layers",
                 2,
                 {"src/layers.txt:2: module core uses menu, which is not on an earlier line",
                  "src/layers.txt:3: module menu uses platform/audio, which is not listed",
                  "src/layers.txt:4: module core is already listed on line 2",
                  R"(src/layers.txt:5: expected "module: the modules it uses")"},
                 ""}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

// Modules bottom up, each with the modules its files include (not the declared ones), nearest
// first; modules that own no file say so. A file belongs to its longest module folder
// (`platform/scene/pool/`), a subfolder that is no module to the folder above (`detail/`).
TEST(LayerCheckGraph, ListsTheModulesEachModuleActuallyIncludes) {
    EXPECT_EQ(RunOnFixture("clean").out,
              "platform/math -> (none)\n"
              "platform/log -> (none)\n"
              "platform/scene -> platform/math\n"
              "platform/scene/pool -> platform/scene\n"
              "platform/audio (no files)\n"
              "core -> platform/scene\n"
              "menu -> core, platform/math\n"
              "main -> menu, platform/log\n"
              "no loop: every include goes down the layer order\n");
}

TEST(LayerCheckGraph, ShowsAnUpwardIncludeAsTheLoopItMakes) {
    EXPECT_EQ(RunOnFixture("upward").out,
              "platform/math -> platform/scene\n"
              "platform/scene -> platform/math\n"
              "1 fault\n");
}

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    std::string error;
};

class LayerCheckCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(LayerCheckCommand, RefusesWithStatusTwoAndSaysWhy) {
    const CheckerRun run = RunOn(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, GetParam().error + "\n");
    EXPECT_EQ(run.out, "");
}

const std::string kClean = (kFixtures / "clean" / "src").string();
const std::string kMissing = (kFixtures / "missing").string();

INSTANTIATE_TEST_SUITE_P(
    BadInvocations, LayerCheckCommand,
    ::testing::Values(
        CommandCase{"NoOperands", {}, "usage: layer_check LAYERS_FILE SRC_ROOT"},
        CommandCase{"OneOperand", {kClean}, "usage: layer_check LAYERS_FILE SRC_ROOT"},
        CommandCase{"MissingLayersFile",
                    {kMissing + "/layers.txt", kClean},
                    "layer_check: cannot read " + kMissing + "/layers.txt"},
        CommandCase{"LayersFileIsAFolder", {kClean, kClean}, "layer_check: cannot read " + kClean},
        CommandCase{"MissingSourceRoot",
                    {kClean + "/layers.txt", kMissing},
                    "layer_check: " + kMissing + " is not a folder"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deepreef::layers
