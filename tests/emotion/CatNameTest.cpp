#include "emotion/CatName.h"

#include <gtest/gtest.h>

using namespace purrnal;

TEST(CatNameTest, CutsEachPartToThreeUnitsWithoutSplittingACharacter) {
    struct Case {
        const char* namePart;
        const char* emotion;
        const char* name;
    };
    const Case cases[] = {
        {"周末午后", "欣喜若狂", "周末午欣喜若喵"},
        {"", "累", "累喵"},
        {"", "", "喵"},
        {"小明", "开心", "小明开心喵"},
        {"周末午", "不确定", "周末午不确定喵"},
        // An emoji as the 3rd and 4th unit does not fit and is left out whole.
        {"ab😀c", "开心😀", "ab开心喵"},
        // As the 2nd and 3rd unit it fits.
        {"a😀b", "😀累了", "a😀😀累喵"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildCatName(c.namePart, c.emotion), c.name)
            << '"' << c.namePart << "\" + \"" << c.emotion << '"';
}
