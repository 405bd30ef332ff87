/*
 * Builds the small interface parts that the scenes are put together from. Each builder adds a
 * child to the given parent, sizes and places it, attaches its components and returns the new node
 * for further changes. They are layered: the box is the base, card, picture and label put one
 * visual component on it, and badge, button, slider and input field combine those. Two helpers
 * differ, as they change an existing node and return that same node.
 */
#include "scenes/UiKit.h"

#include "art/PictureSets.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

namespace purrnal::ui {

Node& box(Node& parent, std::string name, Vec2 size, Vec2 at) {
    Node& node = parent.addChild(std::move(name));
    node.add<UiRect>(size);
    node.setLocalPosition({at.x, at.y, 0});
    return node;
}

Node& card(Node& parent, std::string name, Vec2 size, Vec2 at, Color colour, float cornerRadius) {
    Node& node = box(parent, std::move(name), size, at);
    Image& image = node.add<Image>();
    image.color = colour;
    image.cornerRadius = cornerRadius;
    return node;
}

Node& newBadge(Node& parent, float diameter, Vec2 at) {
    // A radius of half the diameter makes the card a circle. The text is a child, so it tilts with
    // the badge.
    Node& badge = card(parent, "new", {diameter, diameter}, at, Accent, diameter / 2);
    badge.get<Image>()->pointerTarget = false;
    badge.setRotation(-12);
    Node& text = label(badge, "Text", "新", diameter * 0.46f, {diameter, diameter}, {0, 1}, Cream);
    text.get<Text>()->setBold(true);
    return badge;
}

Node& picture(Node& parent, std::string name, std::string pictureName, Vec2 size, Vec2 at, Color colour) {
    Node& node = box(parent, std::move(name), size, at);
    Image& image = node.add<Image>();
    image.picture = std::move(pictureName);
    image.color = colour;
    // The size is therefore a frame to fit into; a caller that wants the picture stretched must
    // switch this off again.
    image.preserveAspect = true;
    return node;
}

Node& label(Node& parent, std::string name, std::string text, float fontSize, Vec2 size, Vec2 at,
            Color colour, Align horizontal) {
    Node& node = box(parent, std::move(name), size, at);
    Text& label = node.add<Text>(std::move(text));
    label.setFontSize(fontSize);
    label.setColor(colour);
    // Text is centred vertically by default; callers that need another vertical alignment set it
    // again on the returned node.
    label.setAlignment(horizontal, Align::Center);
    return node;
}

Node& button(Node& parent, std::string name, std::string action, std::string caption, Vec2 size, Vec2 at,
             std::function<void()> onClick, Color fill, Color textColour) {
    // Shape and caption scale with the height: a button 40 high gets a corner radius of 20 and a
    // font size of 16.
    Node& node = card(parent, std::move(name), size, at, fill, size.y / 2);
    Button& b = node.add<Button>();
    b.action = std::move(action);
    b.onClick = std::move(onClick);
    label(node, "Text", std::move(caption), size.y * 0.4f, size, {}, textColour).get<Text>()->setBold(true);
    return node;
}

Node& wire(Node& control, Node& owner, std::function<void(Node& owner, Node& self)> act) {
    Button* b = control.get<Button>();
    // An existing button is reused, so its action name and onClick stay as they were; only the
    // target and onAction are replaced.
    if (!b)
        b = &control.add<Button>();
    b->target = &owner;
    b->onAction = std::move(act);
    return control;
}

Node& fadeOverlay(Node& node, float alpha) {
    if (Image* image = node.get<Image>())
        image->pointerTarget = false;
    FadeGroup& fade = node.add<FadeGroup>();
    fade.setAlpha(alpha);
    fade.setBlocksPointer(false);
    return node;
}

Node& page(Node& parent, std::string name, Vec2 screen) {
    // The extra 4 units make the page reach 2 units past the canvas on every side.
    Node& node = box(parent, std::move(name), {screen.x + 4, screen.y + 4});
    node.add<Image>().picture = std::string(pictures::Panel);
    return node;
}

Node& slider(Node& parent, std::string name, Vec2 size, Vec2 at, float min, float max) {
    Node& node = box(parent, std::move(name), size, at);
    Slider& control = node.add<Slider>();
    control.setRange(min, max, true);
    // The value starts at the minimum, set after the range and without notifying listeners.
    control.setValue(min, Notify::No);
    card(node, "Track", {size.x, 12}, {}, CreamShade, 6);
    // The fill must stretch to its box, so the aspect lock that picture() applies is undone.
    picture(node, "Fill", std::string(pictures::Slider), {size.x, 14}).get<Image>()->preserveAspect = false;
    picture(node, "Handle", std::string(pictures::SliderKnob), {34, 34});
    return node;
}

Node& inputField(Node& parent, std::string name, std::string placeholder, Vec2 size, Vec2 at,
                 bool multiLine) {
    Node& field = card(parent, std::move(name), size, at, Cream, 18);
    field.add<InputField>().multiLine = multiLine;
    // Leaves a margin of 14 left and right and 6 above and below, so a 300 by 40 field gives 272
    // by 28 for text.
    Vec2 inner{size.x - 28, size.y - 12};
    // Text and placeholder share this alignment, so the hint sits where typing begins: at the top
    // for several lines, in the middle for one.
    Align vertical = multiLine ? Align::Start : Align::Center;
    label(field, "Text", "", 16, inner, {}, Ink).get<Text>()->setAlignment(Align::Start, vertical);
    label(field, "Placeholder", std::move(placeholder), 15, inner, {}, InkSoft)
        .get<Text>()
        ->setAlignment(Align::Start, vertical);
    return field;
}

} // namespace purrnal::ui
