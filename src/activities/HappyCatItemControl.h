#pragma once

#include "activities/ActivityList.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace purrnal {

class HappyCatControl;

/// One tile of the activity grid: the activity it shows and its own drawing. Its node has the child
/// "background" holding "name" (with "Text"), "cat", "time" (with "Text"), "Starts" (the star row), "new"
/// and the edit-mode arrows "up", "down", "left", "right", and behind it the ring "chosen" of the tile
/// chosen for moving. The panel is the HappyCatControl above it.
class HappyCatItemControl : public Cloneable<HappyCatItemControl> {
public:
    std::string name;
    /// 1 once finished at least once.
    int isnew = 0;
    /// Average rating 0..5.
    int stars = 0;
    std::string introduce;
    int miniues = 0;
    int icon = 0;
    int isCustom = 0;
    /// Number of ratings; travels with the tile when the list is reordered.
    int starTime = 0;
    /// The store held no name at this position.
    bool missing = false;
    /// The five star images of the tile, left to right.
    std::vector<NodeRef> starobjects;

    /// Shows the fields: name, minutes, picture, stars or the "new" badge.
    void getStatue();
    /// In edit mode selects the tile for moving; otherwise opens the activity.
    void HappyButtonDown();
    void up();
    void down();
    void left();
    void right();
    /// Shows or hides the arrows; the tile is no longer the chosen one either way.
    void showArrows(bool shown);

    void load(Activity activity);
    Activity activity() const;

    void visitRefs(const RefVisitor& visit) override;

private:
    HappyCatControl* panel() const;
    /// Moves the tile to grid position `to` when `allowed`; the arrow click plays either way.
    void moveBy(int step, bool allowed);
};

} // namespace purrnal
