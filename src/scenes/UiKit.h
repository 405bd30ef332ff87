#pragma once

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace purrnal::ui {

/// The diary's palette for what does not follow the interface colour.
inline constexpr Color Ink = Color::rgb8(74, 46, 36);
inline constexpr Color InkSoft = Color::rgb8(128, 96, 78);
inline constexpr Color Cream = Color::rgb8(255, 249, 238);
inline constexpr Color CreamShade = Color::rgb8(247, 234, 214, 0.96f);
inline constexpr Color Accent = Color::rgb8(236, 128, 98);
inline constexpr Color Clear = {1, 1, 1, 0};

/// A child with a box of `size` centred at `at` (canvas units, parent space).
Node& box(Node& parent, std::string name, Vec2 size, Vec2 at = {});
/// A box filled with a plain colour with rounded corners.
Node& card(Node& parent, std::string name, Vec2 size, Vec2 at, Color colour, float cornerRadius = 24);
/// The round, tilted "新" badge of a picture seen for the first time, named "new"; taps pass through it.
Node& newBadge(Node& parent, float diameter, Vec2 at);
/// A box showing a picture of the catalogue.
Node& picture(Node& parent, std::string name, std::string pictureName, Vec2 size, Vec2 at = {},
              Color colour = {1, 1, 1, 1});
/// A label; its text is plain unless `rich`.
Node& label(Node& parent, std::string name, std::string text, float fontSize, Vec2 size, Vec2 at = {},
            Color colour = Ink, Align horizontal = Align::Center);
/// A full-screen page or panel (`screen` is the canvas size) whose own image takes the interface colour.
Node& page(Node& parent, std::string name, Vec2 screen);
/// A slider of whole values from `min` to `max`, with its children "Track", "Fill" and "Handle".
Node& slider(Node& parent, std::string name, Vec2 size, Vec2 at, float min, float max);
/// A rounded input field with its children "Text" and "Placeholder" (a hint shown while it is empty).
Node& inputField(Node& parent, std::string name, std::string placeholder, Vec2 size, Vec2 at,
                 bool multiLine = false);

/// Makes `node` (a card or picture) a see-through overlay: its image takes no pointer hits, and a fade group
/// starting at `alpha` lets hits pass through the whole subtree. Returns `node`.
Node& fadeOverlay(Node& node, float alpha = 0);

/// The tag of labels that lie on a tinted page: they turn dark on light interface colours.
inline constexpr const char* OnTintTag = "onTint";
/// Marks a label as lying on a tinted page; returns it.
inline Node& onTint(Node& label) {
    label.setTag(OnTintTag);
    return label;
}
/// A rounded button wired to `action`, with its label in the child "Text".
Node& button(Node& parent, std::string name, std::string action, std::string caption, Vec2 size, Vec2 at,
             std::function<void()> onClick, Color fill = Accent, Color textColour = Cream);

/// Points `control`'s button (added when missing) at `owner` and calls `act` with it at click time, so a
/// copy calls its own copy's owner and a destroyed owner is never called.
Node& wire(Node& control, Node& owner, std::function<void(Node& owner, Node& self)> act);

/// Wires `control` to the operation `op` of the controller `C` on `owner`.
template <class C> Node& wire(Node& control, Node& owner, void (C::*op)()) {
    return wire(control, owner, [op](Node& target, Node&) {
        if (C* c = target.get<C>())
            (c->*op)();
    });
}

/// Wires `control` to an operation of `C` that is told which control was tapped.
template <class C> Node& wire(Node& control, Node& owner, void (C::*op)(Node&)) {
    return wire(control, owner, [op](Node& target, Node& self) {
        if (C* c = target.get<C>())
            (c->*op)(self);
    });
}

/// A rounded button wired to the operation `op` of the controller `C` on `owner`.
template <class C, class Op>
Node& button(Node& parent, std::string name, std::string action, std::string caption, Vec2 size, Vec2 at,
             Node& owner, Op C::*op, Color fill = Accent, Color textColour = Cream) {
    Node& control = button(parent, std::move(name), std::move(action), std::move(caption), size, at,
                           std::function<void()>{}, fill, textColour);
    return wire(control, owner, op);
}

} // namespace purrnal::ui
