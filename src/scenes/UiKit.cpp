#include "scenes/UiKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

Node& picture(Node& parent, std::string name, std::string pictureName, Vec2 size, Vec2 at, Color colour) {
    Node& node = box(parent, std::move(name), size, at);
    Image& image = node.add<Image>();
    image.picture = std::move(pictureName);
    image.color = colour;
    image.preserveAspect = true;
    return node;
}

Node& label(Node& parent, std::string name, std::string text, float fontSize, Vec2 size, Vec2 at,
            Color colour, Align horizontal) {
    Node& node = box(parent, std::move(name), size, at);
    Text& label = node.add<Text>(std::move(text));
    label.setFontSize(fontSize);
    label.setColor(colour);
    label.setAlignment(horizontal, Align::Center);
    return node;
}

Node& button(Node& parent, std::string name, std::string action, std::string caption, Vec2 size, Vec2 at,
             std::function<void()> onClick, Color fill, Color textColour) {
    Node& node = card(parent, std::move(name), size, at, fill, size.y / 2);
    Button& b = node.add<Button>();
    b.action = std::move(action);
    b.onClick = std::move(onClick);
    label(node, "Text", std::move(caption), size.y * 0.4f, size, {}, textColour).get<Text>()->setBold(true);
    return node;
}

} // namespace purrnal::ui
