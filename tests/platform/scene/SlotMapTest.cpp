/*
 * Checks that ids handed out by the slot map go stale once their value is erased or the map is
 * cleared, even though the slot is used again. A second case looks an id up from inside the
 * destructor of the value being erased.
 */
#include "platform/scene/SlotMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace purrnal;

TEST(SlotMap, AFreedSlotIsReusedButItsOldIdNamesNothing) {
    SlotMap<std::string> map;
    EXPECT_EQ(map.get(SlotId{}), nullptr) << "a default id names nothing";
    SlotId a = map.insert("a");
    SlotId b = map.insert("b");
    EXPECT_EQ(*map.get(a), "a");
    EXPECT_TRUE(map.erase(a));
    EXPECT_FALSE(map.erase(a)) << "erasing twice does nothing";
    SlotId c = map.insert("c");
    EXPECT_EQ(c.index, a.index) << "the freed slot is taken again";
    EXPECT_EQ(map.get(a), nullptr) << "the old id does not name the new value";
    EXPECT_EQ(*map.get(c), "c");
    EXPECT_EQ(map.size(), 2u);
    // Ids are listed by slot, not by age: c took a's slot and so comes before the older b.
    EXPECT_EQ(map.ids(), (std::vector<SlotId>{c, b}));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.get(b), nullptr);
    // Clearing also retires ids, so a value placed in b's old slot must get a different one.
    EXPECT_NE(map.insert("d"), b);
}

TEST(SlotMap, AValueIsGoneBeforeItsDestructorRuns) {
    SlotMap<std::shared_ptr<int>> map;
    struct Probe {
        SlotMap<std::shared_ptr<int>>* map;
        SlotId id;
        // Starts as true, so the check also fails if the deleter never runs.
        bool sawItself = true;
    };
    auto probe = std::make_shared<Probe>(Probe{&map, {}});
    // The deleter runs when erase drops the last reference. It shares ownership of the probe and
    // reads the id at that moment, which is why the id can be filled in after the insert.
    std::shared_ptr<int> value(new int(1), [probe](int* p) {
        probe->sawItself = probe->map->get(probe->id) != nullptr;
        delete p;
    });
    probe->id = map.insert(std::move(value));
    map.erase(probe->id);
    EXPECT_FALSE(probe->sawItself) << "a destructor that looks its own id up must miss";
}
