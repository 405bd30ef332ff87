/*
 * Holds the festivals as constant rows of index, label and date, and hands them out as a read-only
 * view. Small builder functions fill in the date fields that each rule needs, so a row names its
 * rule and leaves the rest at 0. The whole table is a compile-time constant, which lets
 * indicesRunInOrder() check the numbering during the build. Row order matters to lookups that stop
 * at the first match, while festivalRibbon() walks the full table to collect labels that share an
 * index.
 */
#include "calendar/FestivalTable.h"

#include <array>

namespace purrnal {

namespace {

// These numbers are compared directly with DateTime::weekday() when the calendar looks for an n-th
// weekday, so both must count from Sunday as 0.
constexpr int Sunday = 0;
constexpr int Thursday = 4;

// The values follow the field order of FestivalDate, and the fields left off the end keep their
// default 0. The month here is a lunar month number: lunar(8, 15) is the 15th of the eighth lunar
// month, whatever Gregorian date that is in a given year.
constexpr FestivalDate lunar(int month, int day) {
    return {FestivalRule::LunarDay, month, day};
}
// The 0 fills the place of `day`, so that `term` lands in the field after it; the day itself
// varies by year and is looked up. isJieQi() uses `term` as a column index without checking it, so
// it must stay within 0 to 24. It also compares `month`, so a row whose month disagrees with its
// column would not match.
constexpr FestivalDate solarTerm(int month, int term) {
    return {FestivalRule::SolarTerm, month, 0, term};
}
// The two zeros stand for `day` and `term`. Weekday and count are both plain ints, so the compiler
// cannot notice a swap: nthWeekday(5, Sunday, 2) means weekday 0, second occurrence.
constexpr FestivalDate nthWeekday(int month, int weekday, int nth) {
    return {FestivalRule::NthWeekday, month, 0, 0, weekday, nth};
}
// No year is kept, so gregorian(12, 25) matches in each year that is asked about.
constexpr FestivalDate gregorian(int month, int day) {
    return {FestivalRule::GregorianDay, month, day};
}

// The Gregorian days never include 29 February; the "生日" entries are public figures' birthdays. "除夕" is
// only ever a lunar 30th: a year whose twelfth month has 29 days has no New Year's Eve.
// clang-format off
constexpr std::array<Festival, kFestivalIndexCount + 1> kFestivals = {{
    // 0: the weekday festivals
    {0, "母亲节", nthWeekday(5, Sunday, 2)},
    {1, "父亲节", nthWeekday(6, Sunday, 3)},
    {2, "感恩节", nthWeekday(11, Thursday, 4)},
    // 3: the solar terms from the equinoxes round the year, with the cold-food day
    {3, "春分", solarTerm(3, 5)},
    {3, "秋分", solarTerm(9, 18)},
    {4, "寒露", solarTerm(10, 19)},
    {5, "霜降", solarTerm(10, 20)},
    {6, "立冬", solarTerm(11, 21)},
    {7, "小雪", solarTerm(11, 22)},
    {8, "大雪", solarTerm(12, 23)},
    {9, "冬至", solarTerm(12, 24)},
    {10, "小寒", solarTerm(1, 0)},
    {11, "大寒", solarTerm(1, 1)},
    {12, "立春", solarTerm(2, 2)},
    {13, "雨水", solarTerm(2, 3)},
    {14, "惊蛰", solarTerm(3, 4)},
    {15, "寒食", solarTerm(4, 6)},
    {16, "清明", solarTerm(4, 7)},
    {17, "谷雨", solarTerm(4, 8)},
    {18, "立夏", solarTerm(5, 9)},
    {19, "小满", solarTerm(5, 10)},
    {20, "芒种", solarTerm(6, 11)},
    {21, "夏至", solarTerm(6, 12)},
    {22, "小暑", solarTerm(7, 13)},
    {23, "大暑", solarTerm(7, 14)},
    {24, "立秋", solarTerm(8, 15)},
    {25, "处暑", solarTerm(8, 16)},
    {26, "白露", solarTerm(9, 17)},
    // 27: January
    {27, "元旦", gregorian(1, 1)},
    {28, "艾柯生日", gregorian(1, 5)},
    {29, "霍金生日", gregorian(1, 8)},
    {30, "人民警察节", gregorian(1, 10)},
    {31, "国际拥抱日", gregorian(1, 21)},
    {32, "莫扎特生日", gregorian(1, 27)},
    // 33: February; the birthdays of the 11th and 12th take 38 and 37, out of calendar order
    {33, "世界湿地节", gregorian(2, 2)},
    {34, "门德尔松生日", gregorian(2, 3)},
    {35, "世界抗癌日", gregorian(2, 4)},
    {36, "国际气象节", gregorian(2, 10)},
    {37, "达尔文生日", gregorian(2, 12)},
    {38, "爱迪生生日", gregorian(2, 11)},
    {39, "情人节", gregorian(2, 14)},
    {40, "穿山甲日", gregorian(2, 18)},
    {41, "社会公正日", gregorian(2, 20)},
    {42, "鲍林生日", gregorian(2, 28)},
    // 43: March
    {43, "国际海豹日", gregorian(3, 1)},
    {44, "野生动植物日", gregorian(3, 3)},
    {45, "志愿者日", gregorian(3, 5)},
    {46, "妇女节", gregorian(3, 8)},
    {47, "世界肾脏日", gregorian(3, 9)},
    {48, "植树节", gregorian(3, 12)},
    {49, "洛厄尔生日", gregorian(3, 13)},
    {50, "国际消费日", gregorian(3, 15)},
    {51, "国际诚信节", gregorian(3, 16)},
    {52, "中国国医节", gregorian(3, 17)},
    {53, "全国爱肝日", gregorian(3, 18)},
    {54, "国际幸福日", gregorian(3, 20)},
    {55, "世界诗歌日", gregorian(3, 21)},
    {56, "世界水日", gregorian(3, 22)},
    {57, "胡迪尼生日", gregorian(3, 24)},
    {58, "世界戏剧日", gregorian(3, 27)},
    {59, "梵高生日", gregorian(3, 30)},
    {60, "世界备份日", gregorian(3, 31)},
    // 61: April
    {61, "愚人节", gregorian(4, 1)},
    {62, "枕头大战日", gregorian(4, 2)},
    {63, "动物保护日", gregorian(4, 8)},
    {64, "国际护胃日", gregorian(4, 9)},
    {65, "黑色情人节", gregorian(4, 14)},
    {66, "铁哥们日", gregorian(4, 17)},
    {67, "世界地球日", gregorian(4, 22)},
    {68, "世界读书日", gregorian(4, 23)},
    {69, "世界舞蹈日", gregorian(4, 29)},
    {70, "不打小孩日", gregorian(4, 30)},
    // 71: May
    {71, "国际劳动节", gregorian(5, 1)},
    {72, "金枪鱼日", gregorian(5, 2)},
    {73, "五四青年节", gregorian(5, 4)},
    {74, "克尔凯郭尔生日", gregorian(5, 5)},
    {75, "弗洛伊德生日", gregorian(5, 6)},
    {76, "世界微笑日", gregorian(5, 8)},
    {77, "汶川地震纪念", gregorian(5, 12)},
    {78, "博物馆日", gregorian(5, 18)},
    {79, "世界蜜蜂日", gregorian(5, 20)},
    {80, "生物多样性日", gregorian(5, 22)},
    {81, "世界海龟日", gregorian(5, 23)},
    {82, "弗莱明生日", gregorian(5, 28)},
    {83, "世界无烟日", gregorian(5, 31)},
    // 84: June
    {84, "儿童节", gregorian(6, 1)},
    {85, "全国爱眼日", gregorian(6, 6)},
    {86, "高考", gregorian(6, 7)},
    {87, "世界海洋日", gregorian(6, 8)},
    {88, "库尔贝生日", gregorian(6, 10)},
    {89, "世界献血日", gregorian(6, 14)},
    {90, "国际瑜伽日", gregorian(6, 21)},
    {91, "奥林匹克日", gregorian(6, 23)},
    {92, "高迪生日", gregorian(6, 25)},
    // 93: July
    {93, "香港回归纪念", gregorian(7, 1)},
    {94, "国际亲吻节", gregorian(7, 6)},
    {95, "世界人口日", gregorian(7, 11)},
    {96, "表情包日", gregorian(7, 17)},
    {97, "登月成功纪念", gregorian(7, 20)},
    {98, "海明威生日", gregorian(7, 21)},
    {99, "粤语日", gregorian(7, 25)},
    {100, "全球老虎日", gregorian(7, 29)},
    // 101: August
    {101, "建军节", gregorian(8, 1)},
    {102, "国际电影节", gregorian(8, 6)},
    {103, "全民健身日", gregorian(8, 8)},
    {104, "世界大象日", gregorian(8, 12)},
    {105, "左撇子日", gregorian(8, 13)},
    {106, "日本投降纪念", gregorian(8, 15)},
    {107, "中国医师节", gregorian(8, 19)},
    {108, "废除黑奴纪念", gregorian(8, 23)},
    {109, "黑格尔生日", gregorian(8, 27)},
    // 110: September
    {110, "开学日", gregorian(9, 1)},
    {111, "抗战胜利纪念", gregorian(9, 3)},
    {112, "布丰生日", gregorian(9, 7)},
    {113, "教师节", gregorian(9, 10)},
    {114, "全国爱牙日", gregorian(9, 20)},
    {115, "国际和平日", gregorian(9, 21)},
    {116, "国际熊猫节", gregorian(9, 22)},
    {117, "鲁迅生日", gregorian(9, 25)},
    {118, "世界旅游日", gregorian(9, 27)},
    {119, "梅里美生日", gregorian(9, 28)},
    {120, "世界步行日", gregorian(9, 29)},
    {121, "烈士纪念日", gregorian(9, 30)},
    // 122: October
    {122, "国庆节", gregorian(10, 1)},
    {123, "世界动物日", gregorian(10, 4)},
    {124, "世界邮政日", gregorian(10, 9)},
    {125, "国际盲人节", gregorian(10, 15)},
    {126, "世界粮食节", gregorian(10, 16)},
    {127, "世界雪豹日", gregorian(10, 23)},
    {128, "程序员节", gregorian(10, 24)},
    {129, "天花绝迹日", gregorian(10, 25)},
    {130, "世界动画日", gregorian(10, 28)},
    {131, "济慈生日", gregorian(10, 31)},
    // 132: November
    {132, "万圣节", gregorian(11, 1)},
    {133, "布尔生日", gregorian(11, 2)},
    {134, "居里夫人生日", gregorian(11, 7)},
    {135, "中国记者节", gregorian(11, 8)},
    {136, "消防宣传日", gregorian(11, 9)},
    {137, "席勒生日", gregorian(11, 10)},
    {138, "光棍节", gregorian(11, 11)},
    {139, "莫奈生日", gregorian(11, 14)},
    {140, "国际宽容节", gregorian(11, 16)},
    {141, "国际大学生节", gregorian(11, 17)},
    {142, "罗蒙诺索夫生日", gregorian(11, 19)},
    {143, "伟大甜点诞生", gregorian(11, 20)},
    {144, "李小龙生日", gregorian(11, 27)},
    {145, "中国梦想日", gregorian(11, 29)},
    // 146: December
    {146, "杜莎夫人生日", gregorian(12, 1)},
    {147, "废除奴隶制日", gregorian(12, 2)},
    {148, "世界残疾人日", gregorian(12, 3)},
    {149, "法制宣传日", gregorian(12, 4)},
    {150, "沙县小吃节", gregorian(12, 8)},
    {151, "世界足球日", gregorian(12, 9)},
    {152, "国家公祭日", gregorian(12, 13)},
    {153, "澳门回归纪念", gregorian(12, 20)},
    {154, "国际篮球日", gregorian(12, 21)},
    {155, "平安夜", gregorian(12, 24)},
    {156, "圣诞节", gregorian(12, 25)},
    // 157: the lunar festivals
    {157, "破五节", lunar(1, 5)},
    {158, "春节", lunar(1, 1)},
    {159, "元宵节", lunar(1, 15)},
    {160, "龙抬头", lunar(2, 2)},
    {161, "女儿节", lunar(2, 3)},
    {162, "花朝节", lunar(2, 12)},
    {163, "端午节", lunar(5, 5)},
    {164, "七夕节", lunar(7, 7)},
    {165, "中元节", lunar(7, 15)},
    {166, "财神节", lunar(7, 23)},
    {167, "中秋节", lunar(8, 15)},
    {168, "寒衣节", lunar(10, 1)},
    {169, "下元节", lunar(10, 15)},
    {170, "腊八节", lunar(12, 8)},
    {171, "北方小年", lunar(12, 23)},
    {172, "南方小年", lunar(12, 24)},
    {173, "除夕", lunar(12, 30)},
}};
// clang-format on

constexpr bool indicesRunInOrder() {
    // `expected` is the next index that has not appeared yet, which makes `expected - 1` the index
    // of the row before.
    int expected = 0;
    for (const Festival& festival : kFestivals) {
        // A row may either open the next index or repeat the one just seen. At "春分" the index 3
        // raises `expected` to 4, "秋分" passes as a repeat of 3, and "寒露" then opens 4. A row with
        // index 5 at that point would be a gap and fail.
        if (festival.index == expected)
            ++expected;
        else if (festival.index != expected - 1)
            return false;
    }
    // The final count catches a table that stops early, which the loop alone would accept. An
    // initializer with too few rows fails already in the loop, because the array fills up with
    // rows of index 0.
    return expected == kFestivalIndexCount;
}
// The check costs nothing at run time and stops the build when an edit breaks the numbering. It
// looks at indices alone, so a wrong date or label still compiles. The array holds one element
// more than there are indices because index 3 has two rows; giving another index a second row
// means raising that size too.
static_assert(indicesRunInOrder(), "every festival index 0..173 has a row, in order");

} // namespace

// The span points into the constant array, and the labels are views of string literals, so callers
// may keep either without copying. festivalIndex() and festivalName() rely on this when they scan
// the table, and festivalName() returns such a view.
std::span<const Festival> festivalTable() {
    return kFestivals;
}

// Builds a new string on each call, since joined labels do not exist anywhere in the table.
std::string festivalRibbon(int index) {
    std::string ribbon;
    for (const Festival& festival : kFestivals) {
        // The scan goes on after a match, because a later row can carry the same index. Stopping
        // at the first would give "春分" alone for index 3.
        if (festival.index != index)
            continue;
        // The separator is added just when a label is already there, so it stands between labels
        // and not at either end: index 3 grows from "春分" to "春分·" to "春分·秋分", while index 10 stays
        // "小寒".
        if (!ribbon.empty())
            ribbon += "·";
        ribbon += festival.label;
    }
    // An index without a row, such as -1 or 174, skips each row and leaves the string empty, so
    // callers need no range check first.
    return ribbon;
}

} // namespace purrnal
