/*
 * Draws one tile of the activity grid and turns its taps into requests to the panel above it.
 * load() fills the fields from an Activity, getStatue() paints them, and activity() packs them
 * into an Activity again. The tile keeps no position of its own: an arrow asks the panel where the
 * tile stands, checks the edge of the three-column grid and hands the move to moveTile().
 */
#include "activities/HappyCatItemControl.h"

#include "activities/FittedText.h"
#include "activities/HappyCatControl.h"
#include "mainscreen/MainControl.h"
#include "platform/scene/Node.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace purrnal {

namespace {

void setLabel(Node* node, const std::string& text) {
    if (Node* label = node ? node->child("Text") : nullptr)
        if (auto* t = label->get<Text>(); t && t->text() != text)
            t->setText(text);
}

} // namespace

HappyCatControl* HappyCatItemControl::panel() const {
    return findInParents<HappyCatControl>(&node());
}

void HappyCatItemControl::visitRefs(const RefVisitor& visit) {
    for (NodeRef& ref : starobjects)
        visit(ref);
}

void HappyCatItemControl::load(Activity a) {
    name = std::move(a.name);
    introduce = std::move(a.introduce);
    miniues = a.minutes;
    icon = a.icon;
    isnew = a.finished ? 1 : 0;
    stars = a.stars;
    starTime = a.ratings;
    isCustom = a.custom ? 1 : 0;
    missing = a.missing;
}

Activity HappyCatItemControl::activity() const {
    Activity a;
    a.name = name;
    a.introduce = introduce;
    a.minutes = miniues;
    a.icon = icon;
    a.finished = isnew != 0;
    a.stars = stars;
    a.ratings = starTime;
    a.custom = isCustom == 1;
    return a;
}

void HappyCatItemControl::getStatue() {
    HappyCatControl* owner = panel();
    Node* background = node().child("background");
    if (!background)
        return;
    showFitted(background->child("name"), name);
    setLabel(background->child("time"), std::to_string(miniues) + "分钟");
    // A missing entry asks for picture -1, which lies outside the set and so gives the
    // placeholder.
    if (Node* cat = background->child("cat"))
        if (auto* image = cat->get<Image>())
            image->picture = owner ? owner->iconPicture(missing ? -1 : icon) : "";
    if (Node* row = background->child("Starts"))
        row->setActive(isnew != 0);
    if (Node* badge = background->child("new"))
        badge->setActive(isnew == 0);
    // Both star sprites must be there before index 1 is read below.
    if (!owner || owner->starssprite.size() < 2)
        return;
    // Sprite 0 is the empty star and 1 the full one: with stars at 3, images 0 to 2 are full, 3
    // and 4 empty.
    for (size_t i = 0; i < starobjects.size(); ++i) {
        if (Node* s = starobjects[i].get())
            if (auto* image = s->get<Image>())
                image->picture = owner->starssprite[static_cast<int>(i) < stars ? 1 : 0];
    }
}

void HappyCatItemControl::showArrows(bool shown) {
    if (Node* ring = node().child("chosen"))
        ring->setActive(false);
    Node* background = node().child("background");
    for (const char* arrow : {"up", "down", "left", "right"}) {
        if (Node* a = background ? background->child(arrow) : nullptr)
            a->setActive(shown);
    }
}

void HappyCatItemControl::HappyButtonDown() {
    HappyCatControl* owner = panel();
    if (!owner)
        return;
    if (!owner->isEditor) {
        owner->happyCatButtonDown(node());
        return;
    }
    owner->ButtonDownPlay();
    // Clears the arrows and ring of the tile chosen before, so that one tile at a time is chosen.
    for (HappyCatItemControl* tile : owner->tiles())
        tile->showArrows(false);
    // showArrows() also hides the ring, so this tile's ring has to be switched on after it.
    showArrows(true);
    if (Node* ring = node().child("chosen"))
        ring->setActive(true);
}

void HappyCatItemControl::moveBy(int step, bool allowed) {
    HappyCatControl* owner = panel();
    if (!owner)
        return;
    if (MainControl* main = owner->mainControl())
        main->ButtonDownPlay();
    if (allowed)
        owner->moveTile(*this, owner->positionOf(*this) + step);
}

// One row up is three positions back: position 3 moves to 0, while 0 to 2 are already in the top
// row.
void HappyCatItemControl::up() {
    HappyCatControl* owner = panel();
    moveBy(-3, owner && owner->positionOf(*this) > 2);
}

// There must be a tile directly below: with 7 tiles position 3 may move to 6, but position 4
// stays, since 7 does not exist.
void HappyCatItemControl::down() {
    HappyCatControl* owner = panel();
    int count = owner ? static_cast<int>(owner->tiles().size()) : 0;
    moveBy(3, owner && owner->positionOf(*this) < count - 3);
}

void HappyCatItemControl::left() {
    HappyCatControl* owner = panel();
    moveBy(-1, owner && owner->positionOf(*this) != 0);
}

void HappyCatItemControl::right() {
    HappyCatControl* owner = panel();
    int count = owner ? static_cast<int>(owner->tiles().size()) : 0;
    moveBy(1, owner && owner->positionOf(*this) + 1 != count);
}

} // namespace purrnal
