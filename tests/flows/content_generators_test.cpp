// The level scenes' generators reproduce the committed content byte for byte.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace deepreef::testing {
namespace {

// The parameter is a generator's file name without ".py"; it also serves as the test's name.
class ContentGenerator : public ::testing::TestWithParam<const char*> {};

TEST_P(ContentGenerator, ReproducesTheCommittedFiles) {
    const std::string command =
        "python3 " + std::string(DEEPREEF_SOURCE_DIR) + "/tools/" + GetParam() + ".py --check";
    // std::system returns 0 only when the shell ran and the command exited with 0, so a missing
    // python3 fails the test just as a reported difference does.
    EXPECT_EQ(std::system(command.c_str()), 0) << "rerun tools/" << GetParam() << ".py";
}

INSTANTIATE_TEST_SUITE_P(Tools, ContentGenerator, ::testing::Values("gen_gameplay", "gen_shooter"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace deepreef::testing
