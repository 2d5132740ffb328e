// Object trees built at run time far deeper than any content may nest: every walk of the scene
// module (finding, paths, activation, world poses, copying, destroying) goes through them
// without recursion, so none of them runs out of stack.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Deep enough that one stack frame per level would overflow the stack of a test thread.
constexpr int kLevels = 100000;

class DeepTree : public RuntimeFixture {
protected:
    // A chain "L0/L1/..." of kLevels objects, each one unit up from its parent; the deepest one
    // carries a Probe labelled "leaf".
    void SetUp() override {
        LoadSceneText(R"({"objects": []})");
        SceneObject* parent = nullptr;
        for (int i = 0; i < kLevels; ++i) {
            SceneObject* o = World::CreateObject("L" + std::to_string(i), parent);
            o->transform().SetLocalPosition({0, 1, 0});
            parent = o;
        }
        root_ = World::Find("L0");
        leaf_ = parent;
        leaf_->AddComponent<Probe>()->label = "leaf";
        Probe::Journal().clear();
    }

    SceneObject* root_ = nullptr;
    SceneObject* leaf_ = nullptr;
};

TEST_F(DeepTree, PathsAndFindsReachTheDeepestObject) {
    const std::string path = leaf_->Path();
    EXPECT_EQ(path.substr(0, 9), "L0/L1/L2/");
    const std::string last = "/L" + std::to_string(kLevels - 1);
    EXPECT_EQ(path.substr(path.size() - last.size()), last);
    EXPECT_EQ(std::count(path.begin(), path.end(), '/'), kLevels - 1);
    EXPECT_EQ(World::Find("L" + std::to_string(kLevels - 1)), leaf_);
    EXPECT_EQ(World::Find(path), leaf_);
}

TEST_F(DeepTree, WorldPosesFollowTheWholeChain) {
    EXPECT_FLOAT_EQ(leaf_->transform().position().y, static_cast<float>(kLevels));
    root_->transform().SetLocalPosition({5, 1, 0});
    EXPECT_FLOAT_EQ(leaf_->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(leaf_->transform().position().y, static_cast<float>(kLevels));
}

TEST_F(DeepTree, ActivationReachesTheDeepestObject) {
    root_->SetActive(false);
    EXPECT_FALSE(leaf_->activeInHierarchy());
    EXPECT_EQ(World::Find("L" + std::to_string(kLevels - 1)), nullptr);
    root_->SetActive(true);
    EXPECT_TRUE(leaf_->activeInHierarchy());
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"leaf.disable", "leaf.enable"}));
}

TEST_F(DeepTree, CopiesAndDestructionTakeTheWholeChain) {
    const std::size_t before = scenes().objectCount();
    SceneObject* copy = World::Instantiate(*root_, {0, 0, 0}, quat(1, 0, 0, 0));
    EXPECT_EQ(scenes().objectCount(), before + kLevels);
    SceneObject* copyLeaf = copy;
    while (!copyLeaf->children().empty()) copyLeaf = copyLeaf->children().front();
    EXPECT_EQ(copyLeaf->GetComponent<Probe>()->label, "leaf");
    EXPECT_EQ(copyLeaf->Path(), leaf_->Path());

    const ObjectRef leafRef = leaf_->ref();
    World::Destroy(root_);
    World::Destroy(copy);
    Frames(1);
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(scenes().objectCount(), before - kLevels);
    EXPECT_EQ(JournalOf("destroy"), (std::vector<std::string>{"leaf.destroy", "leaf.destroy"}));
}

}  // namespace
}  // namespace deepreef::testing
