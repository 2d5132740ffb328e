// Depth-first walks over an object tree without recursion, and the deepest tree content may
// build. Trees made at run time (objects moved under each other, copies placed inside copies) can
// nest deeper than the call stack would allow, so no walk of the scene module recurses. A walk
// keeps its place in a small inline stack and moves to the heap only for trees deeper than that:
// walks of ordinary scenes allocate nothing.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace deepreef {

class SceneObject;

// The most levels of objects a scene or prefab file may build (a root is level 1). Deeper
// content is refused when it loads, before anything walks it.
inline constexpr int kMaxObjectDepth = 256;

// What a walk does after entering an object.
enum class WalkStep { Descend, SkipChildren, Stop };

namespace tree_walk_detail {

template <class Node>
class WalkStack {
public:
    struct Frame {
        Node* node;
        std::size_t nextChild;
    };
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    Frame& top() { return size_ <= kInline ? inline_[size_ - 1] : spill_.back(); }
    void push(Node* node) {
        if (size_ < kInline) {
            inline_[size_] = {node, 0};
        } else {
            spill_.push_back({node, 0});
        }
        ++size_;
    }
    void pop() {
        if (size_ > kInline) spill_.pop_back();
        --size_;
    }

private:
    static constexpr std::size_t kInline = 64;
    std::array<Frame, kInline> inline_;
    std::vector<Frame> spill_;
    std::size_t size_ = 0;
};

}  // namespace tree_walk_detail

// Visits `root` and its descendants in hierarchy order. `enter(node, depth)` (depth 0 for the
// root) says whether to go into the node's children; `leave(node)` runs once all of a node's
// children are done (not for a node the walk stopped at). Children are read by index, so an
// object added under a node before the walk reaches its end is visited too. Returns the node
// the walk stopped at, or nullptr.
template <class Node, class Enter, class Leave>
Node* WalkTree(Node& root, Enter&& enter, Leave&& leave) {
    tree_walk_detail::WalkStack<Node> stack;
    auto visit = [&](Node& node) {
        const WalkStep step = enter(node, static_cast<int>(stack.size()));
        if (step == WalkStep::Descend) {
            stack.push(&node);
        } else if (step == WalkStep::SkipChildren) {
            leave(node);
        }
        return step != WalkStep::Stop;
    };
    if (!visit(root)) return &root;
    while (!stack.empty()) {
        auto& frame = stack.top();
        const std::span<SceneObject* const> children = frame.node->children();
        if (frame.nextChild >= children.size()) {
            Node* done = frame.node;
            stack.pop();
            leave(*done);
            continue;
        }
        Node* child = children[frame.nextChild++];
        if (!visit(*child)) return child;
    }
    return nullptr;
}

template <class Node, class Enter>
Node* WalkTree(Node& root, Enter&& enter) {
    return WalkTree(root, enter, [](Node&) {});
}

// The number of levels of the tree under `root` (1: the root alone).
int TreeHeight(const SceneObject& root);

}  // namespace deepreef
