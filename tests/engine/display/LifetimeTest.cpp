#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"

using namespace engine;

TEST(DisplayLifetime, HandlesReadAbsentAfterRemoval) {
    TestApp app;
    auto g = display::newGroup();
    auto child = display::newRect(0, 0, 10, 10, g);
    ObjRef<> heldElsewhere = child;
    std::shared_ptr<DisplayObject> keptAlive = child.lock();  // as a running listener would

    g->removeSelf();
    EXPECT_FALSE(g) << "the group";
    EXPECT_FALSE(heldElsewhere) << "a child of a removed group is removed too";
    EXPECT_TRUE(keptAlive->isRemoved());
    EXPECT_EQ(app.stage().numChildren(), 0);
    keptAlive->removeSelf();  // a second removal does nothing
    keptAlive->removeSelf();
    app.advanceFrames(2);
    app.pixel(1, 1);  // drawing after removal touches nothing freed
}

TEST(DisplayLifetime, RemovalInsideOwnListenerAndDeepestFirst) {
    TestApp app;
    auto g = display::newGroup();
    auto a = display::newRect(0, 0, 10, 10, g);
    auto b = display::newRect(0, 0, 10, 10, g);
    std::vector<std::string> order;
    const std::vector<std::pair<DisplayObject*, std::string>> labelled{{a.get(), "a"}, {b.get(), "b"}, {g.get(), "g"}};
    for (const auto& [obj, label] : labelled)
        obj->addEventListener("finalize", makeListener([&order, l = label](Event&) {
            order.push_back(l);
            return false;
        }));
    a->addEventListener("custom", makeListener([g](Event&) {
        g->removeSelf();  // removes the object whose listener runs
        return true;
    }));
    Event e;
    e.name = "custom";
    EXPECT_TRUE(a->dispatchEvent(e));
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "g"})) << "last child first, the group last";
    EXPECT_FALSE(a);
}

TEST(DisplayLifetime, InsertMovesBetweenParentsAndRefusesCycles) {
    TestApp app;
    auto g1 = display::newGroup();
    auto g2 = display::newGroup(g1);
    auto r = display::newRect(0, 0, 1, 1, g1);
    g2->insert(r);
    EXPECT_EQ(g1->numChildren(), 1);
    EXPECT_EQ(g2->numChildren(), 1);
    EXPECT_EQ(r->parent(), g2.get());
    g2->insert(g1);  // g1 is g2's parent: refused
    EXPECT_EQ(g1->parent(), &app.stage());
    auto s = display::newRect(0, 0, 1, 1, g2);
    g2->insert(1, s);
    EXPECT_EQ(g2->child(1), s.get());
    EXPECT_EQ(g2->child(3), nullptr);
    g2->remove(1);
    EXPECT_FALSE(s);
    EXPECT_EQ(g2->numChildren(), 1);
}

TEST(DisplayLifetime, ComponentsAndPropsClearWithGameFields) {
    struct Fields : Component {
        int hits = 0;
    };
    TestApp app;
    auto r = display::newRect(0, 0, 1, 1);
    r->data<Fields>().hits = 3;
    r->props.set("kind", std::string("plank"));
    EXPECT_EQ(r->data<Fields>().hits, 3);
    r->clearGameFields();
    EXPECT_EQ(r->findData<Fields>(), nullptr);
    EXPECT_FALSE(r->props.has("kind"));
    EXPECT_EQ(r->width(), 1) << "platform properties stay";
}
