/*
 * Scrolls a tall content node inside a small view and checks the limits, the content's position
 * and which button a pointer reaches. The scene struct builds the same layout for both tests, and
 * scrolling shows up as an upward shift of the content.
 */
#include "platform/ui/ScrollView.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

// A view 100 high over content 400 high holding a button at its top and one 300 below it.
struct ScrollScene {
    Scene scene{"ui"};
    Node& canvas = scene.createRoot("Canvas");
    Node& viewNode = canvas.addChild("View");
    ScrollView& view = viewNode.add<ScrollView>();
    // Must stay above the two buttons: members are initialised in declaration order, and button()
    // adds its node to the content.
    Node& content = viewNode.addChild("Content");
    Node& top = button("Top", 25);
    Node& low = button("Low", 325);

    ScrollScene() {
        viewNode.add<UiRect>(Vec2{100, 100});
        view.content = &content;
        view.setContentHeight(400);
    }
    // belowTop is measured from the view's top edge, at y = 50, to the button's centre: 325 gives
    // y = -275.
    Node& button(const char* name, float belowTop) {
        Node& b = content.addChild(name);
        b.add<UiRect>(Vec2{80, 50});
        b.add<Button>();
        b.setLocalPosition({0, 50 - belowTop, 0});
        return b;
    }
};

} // namespace

TEST(ScrollView, ScrollsWithinItsContentAndBringsAChildIntoView) {
    ScrollScene s;
    EXPECT_EQ(s.view.maxScroll(), 300);
    s.view.scrollBy(-20);
    EXPECT_EQ(s.view.scroll(), 0) << "not above the top";
    s.view.scrollBy(1000);
    EXPECT_EQ(s.view.scroll(), 300) << "not below the bottom";
    EXPECT_EQ(s.content.localPosition().y, 300);
    s.view.scrollIntoView(s.top);
    EXPECT_EQ(s.view.scroll(), 0);
    s.view.scrollIntoView(s.low);
    // The button's bottom edge is 325 + 25 = 350 below the top, less the view's height of 100.
    EXPECT_EQ(s.view.scroll(), 250) << "just far enough to show its bottom edge";
}

TEST(ScrollView, WhatItClipsTakesNoHits) {
    ScrollScene s;
    // Unscrolled, the low button lies below the view: a point there reaches nothing.
    EXPECT_EQ(hitTest(s.scene, {0, -275}), nullptr);
    EXPECT_EQ(hitTest(s.scene, {0, 25}), &s.top);
    s.view.setScroll(300);
    // Scrolling by 300 lifts the button from y = -275 to 25, the point where the top one was hit
    // before.
    EXPECT_EQ(hitTest(s.scene, {0, 25}), &s.low);
}
