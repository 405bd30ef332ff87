/*
 * Exercises the node tree: lookup, activation, transforms, the behaviour lifecycle, copying,
 * deferred destruction and sibling order. Behaviours that write to a shared log make the order of
 * callbacks visible, and the cases compare that log after a phase has run. A frame is driven by
 * hand as awakeAndStart, then update, then flushDestroys, because nodes and handles stay readable
 * until that last step. Node handles are checked on both sides of it.
 */
#include "platform/scene/Scene.h"
#include "platform/scene/Behaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace purrnal;

namespace {

// Declared before the scene in each case, so it outlives the recorders that point to it.
struct Log {
    std::vector<std::string> lines;
};

// Logs its callbacks as "id.callback". A copy keeps both the id and the log pointer, so lines from
// an original and its copy look the same and land in one list.
class Recorder : public Cloneable<Recorder, Behaviour> {
public:
    Recorder(Log& log, std::string id) : m_log(&log), m_id(std::move(id)) {}
    void awake() override { m_log->lines.push_back(m_id + ".awake"); }
    void start() override { m_log->lines.push_back(m_id + ".start"); }
    void update() override { m_log->lines.push_back(m_id + ".update"); }
    void onDestroy() override { m_log->lines.push_back(m_id + ".destroy"); }
    void setId(std::string id) { m_id = std::move(id); }

private:
    Log* m_log;
    std::string m_id;
};

// Holds a reference inside its own subtree and one outside, as a tile holds its own stars and the panel.
class Holder : public Cloneable<Holder> {
public:
    NodeRef inside;
    NodeRef outside;
    // Hands out the references themselves, which lets instantiate redirect them in a copy. A
    // reference left out here would not be offered for remapping.
    void visitRefs(const RefVisitor& visit) override {
        visit(inside);
        visit(outside);
    }
};

} // namespace

TEST(Scene, FindsByNamePathAndIndex) {
    Scene scene("test");
    Node& canvas = scene.createRoot("Canvas");
    Node& panel = canvas.addChild("Panel");
    panel.addChild("Text");
    Node& second = panel.addChild("Text");
    second.addChild("CatIcon");

    EXPECT_EQ(scene.find("Canvas"), &canvas);
    // The scene searches below its roots too: Panel is a child of Canvas.
    EXPECT_EQ(scene.find("Panel"), &panel);
    // "#1" selects a child by zero-based position, the one way to reach the second of two children
    // named Text. Lookup by name gives the first.
    EXPECT_EQ(canvas.find("Panel/#1/CatIcon"), &second.childAt(0));
    EXPECT_EQ(panel.child("Text"), &panel.childAt(0));
    EXPECT_EQ(second.siblingIndex(), 1u);
    // Both an index past the end and one that is not a number give null.
    EXPECT_EQ(canvas.find("Panel/#2"), nullptr);
    EXPECT_EQ(canvas.find("Panel/#x"), nullptr);
    EXPECT_EQ(scene.find("Missing"), nullptr);
}

TEST(Scene, ActiveInHierarchyFollowsAncestors) {
    Scene scene("test");
    Node& root = scene.createRoot("Root");
    Node& child = root.addChild("Child");
    root.setActive(false);
    // A node's own flag is untouched when its parent is switched off; just the combined state
    // changes.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    root.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Scene, WorldTransformComposesParents) {
    Scene scene("test");
    Node& root = scene.createRoot("Root", Space::World);
    root.setLocalPosition({10, 0, 0});
    root.setScale(2);
    Node& child = root.addChild("Child");
    child.setLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child.worldPosition(), (Vec3{12, 2, 0}));
    child.setWorldPosition({0, 0, 0});
    // Setting a world position solves for the local one: (0 - 10) / 2 = -5.
    EXPECT_EQ(child.localPosition(), (Vec3{-5, 0, 0}));
    // The child was added without a space and takes its parent's.
    EXPECT_EQ(child.space(), Space::World);
}

TEST(Scene, LifecycleRunsAwakeStartUpdateInTreeOrder) {
    Log log;
    Scene scene("test");
    Node& root = scene.createRoot("Root");
    root.add<Recorder>(log, "a");
    Node& hidden = root.addChild("Hidden");
    hidden.add<Recorder>(log, "h");
    hidden.setActive(false);
    root.addChild("B").add<Recorder>(log, "b");

    scene.awakeAndStart();
    scene.update();
    // Awake runs for the whole tree before the first start, and the inactive node takes no part in
    // any phase.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start", "a.update", "b.update"}));
    log.lines.clear();
    hidden.setActive(true);
    scene.awakeAndStart();
    scene.update();
    // Nodes that have already started are not awoken again. The late node catches up with awake
    // and start, then updates at its tree position, between a and b.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"h.awake", "h.start", "a.update", "h.update", "b.update"}));
}

TEST(Scene, InstantiateCopiesComponentsAndRemapsInnerReferences) {
    Log log;
    Scene scene("test");
    Node& root = scene.createRoot("Root");
    Node& outside = root.addChild("Outside");
    Node& tmpl = root.addChild("Template");
    // The copy inherits this inactive state, so its recorder stays silent until the copy is
    // activated.
    tmpl.setActive(false);
    Node& star = tmpl.addChild("Star");
    Holder& holder = tmpl.add<Holder>();
    holder.inside = &star;
    holder.outside = &outside;
    tmpl.add<Recorder>(log, "tile");

    Node& parent = root.addChild("Parent");
    parent.setLocalPosition({5, 5, 0});
    // The position is in world space: the copy ends at (1, 2, 0) although its parent stands at (5,
    // 5, 0).
    Node& copy = scene.instantiate(tmpl, parent, {1, 2, 0});
    EXPECT_TRUE(log.lines.empty()) << "an inactive copy is not awoken";
    copy.setActive(true);
    scene.awakeAndStart();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"tile.awake", "tile.start"}));

    Holder* copied = copy.get<Holder>();
    ASSERT_NE(copied, nullptr);
    // A reference into the copied subtree now points to the copy's own Star, while one that leaves
    // the subtree keeps its target.
    EXPECT_EQ(copied->inside.get(), copy.child("Star"));
    EXPECT_EQ(copied->outside.get(), &outside);
    EXPECT_EQ(copy.worldPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(copy.name(), "Template");
}

TEST(Scene, DestroyIsDeferredAndEmptiesHandles) {
    Log log;
    Scene scene("test");
    Node& root = scene.createRoot("Root");
    Node& cat = root.addChild("Cat");
    cat.add<Recorder>(log, "cat");
    Node& ear = cat.addChild("Ear");
    NodeRef catRef = &cat, earRef = &ear;
    scene.awakeAndStart();
    log.lines.clear();

    scene.destroy(cat);
    // A second request for the same node is harmless: the log below holds a single destroy line.
    scene.destroy(cat);
    EXPECT_EQ(catRef.get(), &cat) << "still readable until the end of the frame";
    scene.update();
    scene.flushDestroys();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cat.update", "cat.destroy"}));
    EXPECT_TRUE(catRef.empty());
    // Removing the cat takes its subtree along, so the handle to the ear empties as well.
    EXPECT_TRUE(earRef.empty());
    EXPECT_EQ(root.childCount(), 0u);

    // The new node may land in storage that the cat or ear has just left.
    Node& reused = root.addChild("New");
    EXPECT_TRUE(catRef.empty()) << "a reused slot must not revive an old handle";
    EXPECT_EQ(NodeRef(&reused).get(), &reused);
}

// Runs `action` in its update: a behaviour that changes the tree in the middle of a walk.
class Meddler : public Cloneable<Meddler, Behaviour> {
public:
    // The action runs inside the scene's walk, so whatever it captures by reference has to live as
    // long as updates can reach this behaviour.
    explicit Meddler(std::function<void()> action) : m_action(std::move(action)) {}
    void update() override { m_action(); }

private:
    std::function<void()> m_action;
};

// Walks take a snapshot: what is destroyed during one stays until the destroy step (and is still walked
// this frame), what is copied joins the next walk, and every destroyed behaviour hears onDestroy once.
TEST(Scene, DestroysAndCopiesDuringAWalkFollowTheSnapshot) {
    Log log;
    Scene scene("test");
    Node& root = scene.createRoot("Root");
    Node& meddler = root.addChild("Meddler");
    Node& box = root.addChild("Box");
    box.add<Recorder>(log, "box");
    Node& cat = box.addChild("Cat");
    cat.add<Recorder>(log, "cat");
    NodeRef catRef = &cat;
    meddler.add<Meddler>([&] {
        // An emptied handle means the captured nodes are gone, and the action must not touch them.
        if (!catRef)
            return;
        scene.destroy(*catRef.get()); // a child first,
        scene.destroy(box);           // then its parent, in the same frame
        scene.destroy(meddler);       // and the walking behaviour's own node
        scene.instantiate(box, root); // a copy of a node that is going
    });
    scene.awakeAndStart();
    log.lines.clear();

    scene.update();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"box.awake", "cat.awake", "box.update", "cat.update"}))
        << "the copy is awoken at once but updated from the next walk; the destroyed nodes are still walked";
    log.lines.clear();
    scene.flushDestroys();
    // Destroy callbacks follow the order of the requests. The cat, listed itself and also part of
    // the box, is still told once.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cat.destroy", "box.destroy"})) << "each once";
    EXPECT_TRUE(catRef.empty());
    // Root had Meddler, Box and the copy. The copy does not inherit the pending destruction of its
    // source.
    ASSERT_EQ(root.childCount(), 1u) << "only the copy is left";
    log.lines.clear();
    scene.awakeAndStart();
    scene.update();
    // The copy was awoken inside instantiate, so start is the first phase left for it.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"box.start", "cat.start", "box.update", "cat.update"}));
}

TEST(Scene, FindFirstSkipsInactiveNodes) {
    Log log;
    Scene scene("test");
    Node& root = scene.createRoot("Root");
    Node& off = root.addChild("Off");
    off.add<Recorder>(log, "off");
    off.setActive(false);
    Node& on = root.addChild("On");
    Recorder& r = on.add<Recorder>(log, "on");
    // The inactive node comes first in tree order and would win if activity were ignored.
    EXPECT_EQ(scene.findFirst<Recorder>(), &r);
}

TEST(Scene, AChildMovesAmongItsSiblingsWhileTheOthersKeepTheirOrder) {
    Scene scene("order");
    Node& root = scene.createRoot("Root");
    for (const char* name : {"a", "b", "c", "d"})
        root.addChild(name);
    auto order = [&] {
        std::string names;
        for (size_t i = 0; i < root.childCount(); ++i)
            names += root.childAt(i).name();
        return names;
    };
    root.childAt(3).setSiblingIndex(0);
    EXPECT_EQ(order(), "dabc");
    // The index counts places after the node has been taken out: "dabc" without a is "dbc", and
    // inserting a at 2 gives "dbac".
    root.childAt(1).setSiblingIndex(2);
    EXPECT_EQ(order(), "dbac");
    root.childAt(0).setSiblingIndex(99);
    EXPECT_EQ(order(), "bacd") << "clamped to the last place";
}
