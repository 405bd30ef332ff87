/*
 * Writes a scene as one JSON text by walking its node tree depth first and appending to a single
 * string passed down by reference. Small helpers write number lists, colours, meshes and member
 * names, and the node writer calls itself for the children. Components a node lacks leave their
 * members out, so a reader has to test for the key. The scene is only read.
 */
#include "platform/runtime/SceneDump.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Json.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <initializer_list>

namespace purrnal {

namespace {

// Puts the comma before each number but the first, so {1, 2} gives [1,2] and an empty list gives
// [].
void appendNumbers(std::string& out, std::initializer_list<float> numbers) {
    out += '[';
    for (const float* n = numbers.begin(); n != numbers.end(); ++n) {
        if (n != numbers.begin())
            out += ',';
        appendJsonNumber(out, *n);
    }
    out += ']';
}

void appendVec(std::string& out, Vec3 v) {
    appendNumbers(out, {v.x, v.y, v.z});
}

void appendColour(std::string& out, Color c) {
    appendNumbers(out, {c.r, c.g, c.b, c.a});
}

// Vertices are nested triples and uv nested pairs, but triangles are one flat list of numbers.
// Empty lists still appear as [].
void appendMesh(std::string& out, const MeshRenderer& mesh) {
    out += "{\"vertices\":[";
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (i)
            out += ',';
        appendVec(out, mesh.vertices[i]);
    }
    out += "],\"uv\":[";
    for (size_t i = 0; i < mesh.uvs.size(); ++i) {
        if (i)
            out += ',';
        appendNumbers(out, {mesh.uvs[i].x, mesh.uvs[i].y});
    }
    out += "],\"triangles\":[";
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(mesh.triangles[i]);
    }
    out += "]}";
}

// Starts with a comma, so it may only follow an earlier member: "alpha" appends ,"alpha": and the
// caller adds the value. The name is not escaped, so it must be plain text.
void field(std::string& out, const char* name) {
    out += ",\"";
    out += name;
    out += "\":";
}

// The name is written by hand because it comes first and takes no comma; the members after it go
// through field().
void appendNode(std::string& out, const Node& node) {
    out += "{\"name\":";
    appendJsonString(out, node.name());
    field(out, "active");
    out += node.activeSelf() ? "true" : "false";
    field(out, "activeInHierarchy");
    out += node.activeInHierarchy() ? "true" : "false";
    field(out, "position");
    appendVec(out, node.localPosition());
    field(out, "worldPosition");
    appendVec(out, node.worldPosition());
    field(out, "scale");
    appendVec(out, node.scale());
    // Both components write the same key, so the else keeps it from appearing twice; a Text wins
    // over an InputField.
    if (auto* text = node.get<Text>()) {
        field(out, "text");
        appendJsonString(out, text->text());
    } else if (auto* input = node.get<InputField>()) {
        field(out, "text");
        appendJsonString(out, input->text());
    }
    if (auto* image = node.get<Image>()) {
        field(out, "picture");
        appendJsonString(out, image->picture);
        field(out, "colour");
        appendColour(out, image->color);
    } else if (auto* mesh = node.get<MeshRenderer>()) {
        field(out, "picture");
        appendJsonString(out, mesh->picture);
        field(out, "colour");
        appendColour(out, mesh->color);
    }
    if (auto* fade = node.get<FadeGroup>()) {
        field(out, "alpha");
        appendJsonNumber(out, fade->alpha());
    }
    // The two flags are joined before the choice, so a disabled button reads as false even when
    // its interactable flag is set.
    if (auto* button = node.get<Button>()) {
        field(out, "interactable");
        out += button->interactable && button->enabled ? "true" : "false";
        field(out, "action");
        appendJsonString(out, button->action);
    }
    // One key serves three controls, tried in this order: a picker gives its selected index, and a
    // gauge with no value set writes nothing.
    if (auto* slider = node.get<Slider>()) {
        field(out, "value");
        appendJsonNumber(out, slider->value());
    } else if (auto* picker = node.get<ScrollPicker>()) {
        field(out, "value");
        appendJsonNumber(out, picker->selectedIndex());
    } else if (auto* gauge = node.get<Gauge>(); gauge && gauge->value) {
        field(out, "value");
        appendJsonNumber(out, *gauge->value);
    }
    // Looked up again on its own, because the branch above skips the mesh when the node also has
    // an Image.
    if (auto* mesh = node.get<MeshRenderer>()) {
        field(out, "mesh");
        appendMesh(out, *mesh);
    }
    if (auto* body = node.get<Rigidbody2D>()) {
        Vec2 v = body->velocity();
        field(out, "velocity");
        appendNumbers(out, {v.x, v.y});
    }
    // Written for leaves too, as []. The recursion goes as deep as the tree.
    field(out, "children");
    out += '[';
    for (size_t i = 0; i < node.childCount(); ++i) {
        if (i)
            out += ',';
        appendNode(out, node.childAt(i));
    }
    out += "]}";
}

} // namespace

std::string dumpSceneJson(const Scene& scene) {
    std::string out = "{\"scene\":";
    appendJsonString(out, scene.name());
    out += ",\"roots\":[";
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        if (i)
            out += ',';
        appendNode(out, scene.rootAt(i));
    }
    out += "]}\n";
    return out;
}

} // namespace purrnal
