#include "calendar/FestivalIndex.h"
#include "platform/art/FestivalNames.h"

#include <gtest/gtest.h>

using namespace purrnal;

// The festival pictures carry their festival's name: it must be the festival the index stands for.
TEST(FestivalPictures, EachIndexShowsTheFestivalOfThatIndex) {
    ASSERT_EQ(static_cast<int>(festivalNames().size()), kFestivalIndexCount);
    for (int k = 0; k < kFestivalIndexCount; ++k) {
        if (k == 3)
            EXPECT_EQ(festivalNames()[3], "春分·秋分");
        else
            EXPECT_EQ(festivalNames()[static_cast<size_t>(k)], festivalName(k)) << k;
    }
}
