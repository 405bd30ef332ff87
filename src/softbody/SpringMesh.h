#pragma once

#include "softbody/SpringMeshCore.h"

namespace Quillfen {

/// A picture as a grid of nodes tied by springs to their neighbours: the touched node follows the
/// finger, the springs pull the rest along, and the mesh follows the nodes every frame.
class SpringMesh : public purrnal::Cloneable<SpringMesh, SpringMeshCore> {
public:
    void lateUpdate() override { refreshMesh(); }
    void OnTouchBegin(Event::EventData& eventData) override;
    void OnTouch(Event::EventData& eventData) override;
    void OnTouchEnd(Event::EventData& eventData) override;

protected:
    void link() override;
};

/// As SpringMesh with undamped springs: the top row is pinned, and every node the finger lets go of is
/// pinned where it was released.
class SpringMeshA : public purrnal::Cloneable<SpringMeshA, SpringMeshCore> {
public:
    void lateUpdate() override { refreshMesh(); }
    void OnTouchBegin(Event::EventData& eventData) override;
    void OnTouch(Event::EventData& eventData) override;
    void OnTouchEnd(Event::EventData& eventData) override;

protected:
    void link() override;
};

/// Ties each grid node to its neighbours above, right, above right and above left with springs of
/// `frequency` (and `dampingRatio` unless it is negative: the engine's default then), each connected to
/// the neighbour's Rigidbody2D, rest length taken from the nodes' separation. `pinTopRow` freezes the
/// top row's positions after its springs are made.
void linkGridSprings(const std::vector<purrnal::NodeRef>& nodes, int xCount, int yCount, float frequency,
                     float dampingRatio, bool pinTopRow);

} // namespace Quillfen
