// Colliders without a body far from every body: the step leaves them alone, yet events and
// queries come out as if their shapes were current — when a body jumps among them, when they
// swim away from one, and when a ray looks for them where they have gone.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// The bodies a trigger's object was told are inside it.
class Occupants : public Component {
public:
    std::set<const SceneObject*> inside;
    int faults = 0;  // an enter twice, or an exit or stay without an enter
    void OnTriggerEnter(Collider& other) override {
        if (!inside.insert(&other.object()).second) ++faults;
    }
    void OnTriggerStay(Collider& other) override {
        if (inside.count(&other.object()) == 0) ++faults;
    }
    void OnTriggerExit(Collider& other) override {
        if (inside.erase(&other.object()) == 0) ++faults;
    }
};

void RegisterTypes(TypeRegistry& types) {
    types.Register<Occupants>("Occupants");
}

class FarColliders : public RuntimeFixture {
protected:
    FarColliders() : RuntimeFixture({RegisterTypes}) { LoadSceneText(R"({"objects": []})"); }

    SceneObject* Fish(const std::string& name, vec3 at) {
        SceneObject* o = World::CreateObject(name);
        o->SetActive(false);
        o->SetLayer(kCreatureLayer);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = {1, 1, 2};
        auto* sense = o->AddComponent<SphereCollider>();
        sense->isTrigger = true;
        sense->radius = 3;
        o->AddComponent<Occupants>();
        o->SetActive(true);
        return o;
    }
    SceneObject* Diver(vec3 at) {
        SceneObject* o = World::CreateObject("Diver");
        o->SetActive(false);
        o->transform().SetPosition(at);
        o->AddComponent<RigidBody>();
        o->AddComponent<SphereCollider>()->radius = 0.5f;
        o->SetActive(true);
        return o;
    }
    void Step() { Frames(1, 0.02f); }
};

// The diver swims and now and then jumps across the reef; the fish swim and now and then dart far
// off. After every step each fish's trigger holds the diver exactly when their spheres overlap.
TEST_F(FarColliders, TriggersFarFromTheBodyEnterAndExitLikeABruteForceCheck) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anywhere(-100.0f, 100.0f);
    std::uniform_real_distribution<float> drift(-0.6f, 0.6f);
    std::uniform_int_distribution<int> die(0, 19);
    std::vector<SceneObject*> fish;
    for (int k = 0; k < 300; ++k) {
        fish.push_back(
            Fish("F" + std::to_string(k), {anywhere(random) * 0.2f, 0, anywhere(random) * 0.2f}));
    }
    SceneObject* diver = Diver({0, 0, 0});
    int inside = 0;
    for (int step = 0; step < 300; ++step) {
        const vec3 d = diver->transform().position();
        diver->transform().SetPosition(
            die(random) == 0 ? vec3(anywhere(random) * 0.2f, 0, anywhere(random) * 0.2f)
                             : d + vec3(drift(random), 0, drift(random)));
        for (SceneObject* f : fish) {
            const vec3 p = f->transform().position();
            f->transform().SetPosition(
                die(random) == 0 ? vec3(anywhere(random) * 0.4f, 0, anywhere(random) * 0.4f)
                                 : p + vec3(drift(random), 0, drift(random)));
        }
        Step();
        for (SceneObject* f : fish) {
            const auto& occupants = *f->GetComponent<Occupants>();
            ASSERT_EQ(occupants.faults, 0) << f->name() << " at step " << step;
            const float gap =
                glm::distance(f->transform().position(), diver->transform().position()) - 3.5f;
            if (std::abs(gap) < 1e-3f) continue;
            ASSERT_EQ(occupants.inside.count(diver) == 1, gap < 0)
                << f->name() << " at step " << step;
            inside += gap < 0 ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 200) << "the diver met fish often enough for the check to mean something";
}

// A fish that swam off while no body was near is hit by a ray where it is, and is no longer
// hit where it was; the same for an overlap query.
TEST_F(FarColliders, QueriesFindFishWhereTheySwamOutOfReach) {
    Diver({0, 0, 0});
    SceneObject* fish = Fish("Fish", {0, 0, 60});
    Step();
    fish->transform().SetPosition({30, 0, 60});
    Step();
    Step();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 1}, {0, 0, 1}, 100, LayerBit(kCreatureLayer), hit))
        << "nothing is left where the fish was";
    ASSERT_TRUE(Physics::Raycast({30, 0, 1}, {0, 0, 1}, 100, LayerBit(kCreatureLayer), hit));
    EXPECT_EQ(hit.object, fish);
    EXPECT_NEAR(hit.distance, 58.0f, 1e-4f);

    fish->transform().SetPosition({-30, 0, 60});
    Step();
    std::vector<Collider*> found;
    Physics::OverlapSphere({30, 0, 60}, 2, LayerBit(kCreatureLayer), found);
    EXPECT_TRUE(found.empty());
    Physics::OverlapSphere({-30, 0, 60}, 2, LayerBit(kCreatureLayer), found);
    EXPECT_EQ(found, (std::vector<Collider*>{fish->GetComponent<BoxCollider>()}));
}

}  // namespace
}  // namespace deepreef::testing
