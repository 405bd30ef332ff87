#include "calendar/FestivalCalendar.h"

#include "platform/dates/LocaleTexts.h"
#include "platform/dates/LunarCalendar.h"

#include <array>
#include <string_view>

namespace purrnal {

namespace {

struct LunarFestival {
    std::string_view month;
    std::string_view day;
    std::string_view name;
};

// Matched on the month and day pieces of the lunar date text. A leap month carries the number of the month
// it repeats, so that month's festivals come twice. "除夕" is only ever a 30th: a year whose twelfth month
// has 29 days has no New Year's Eve. A leap twelfth month (none occurs from 1900 to 2100) would make both
// its own 30th and the 30th of the twelfth month before it "除夕".
constexpr LunarFestival kLunarFestivals[] = {
    {"01", "01", "春节"},   {"01", "05", "破五节"}, {"01", "15", "元宵节"},   {"02", "02", "龙抬头"},
    {"02", "03", "女儿节"}, {"02", "12", "花朝节"}, {"05", "05", "端午节"},   {"07", "07", "七夕节"},
    {"07", "15", "中元节"}, {"07", "23", "财神节"}, {"08", "15", "中秋节"},   {"10", "01", "寒衣节"},
    {"10", "15", "下元节"}, {"12", "08", "腊八节"}, {"12", "23", "北方小年"}, {"12", "24", "南方小年"},
    {"12", "30", "除夕"},
};

constexpr int kSolarTermFirstYear = 2023;
constexpr int kSolarTermLastYear = 2050;
constexpr int kSolarTermColumns = 25;

constexpr std::array<std::string_view, kSolarTermColumns> kSolarTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "寒食", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};
constexpr std::array<int, kSolarTermColumns> kSolarTermMonths = {
    1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
};

// Day of the month of each column, one row a year from 2023; 0 where the table has no date (2023 starts
// at "秋分").
// clang-format off
constexpr int kSolarTermDays[kSolarTermLastYear - kSolarTermFirstYear + 1][kSolarTermColumns] = {
    { 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 23,  8, 24,  8, 22,  7, 22}, // 2023
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2024
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2025
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2026
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  6, 21,  6, 21,  7, 23,  8, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2027
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2028
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2029
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2030
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  6, 21,  6, 21,  7, 23,  8, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2031
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2032
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2033
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2034
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2035
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2036
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 21}, // 2037
    { 5, 20,  4, 18,  5, 20,  4,  5, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2038
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2039
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  6, 21}, // 2040
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 20,  5, 21,  7, 22,  7, 23,  7, 22,  8, 23,  7, 22,  7, 21}, // 2041
    { 5, 20,  4, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 23,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2042
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2043
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  7, 23,  7, 22,  6, 21}, // 2044
    { 5, 20,  3, 18,  5, 20,  3,  4, 19,  5, 20,  5, 21,  7, 22,  7, 23,  7, 22,  8, 23,  7, 22,  7, 21}, // 2045
    { 5, 20,  4, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2046
    { 5, 20,  4, 19,  6, 21,  4,  5, 20,  5, 21,  6, 21,  7, 23,  7, 23,  8, 23,  8, 23,  7, 22,  7, 22}, // 2047
    { 6, 20,  4, 19,  5, 20,  3,  4, 19,  5, 20,  5, 20,  6, 22,  7, 22,  7, 22,  7, 23,  7, 21,  6, 21}, // 2048
    { 5, 19,  3, 18,  5, 20,  3,  4, 19,  5, 20,  5, 21,  6, 22,  7, 22,  7, 22,  8, 23,  7, 22,  7, 21}, // 2049
    { 5, 20,  3, 18,  5, 20,  3,  4, 20,  5, 21,  5, 21,  7, 22,  7, 23,  7, 23,  8, 23,  7, 22,  7, 22}, // 2050
};
// clang-format on

struct GregorianFestival {
    int month;
    int day;
    std::string_view name;
};

// The same dates every year; none on 29 February. The "生日" entries are public figures' birthdays.
constexpr GregorianFestival kGregorianFestivals[] = {
    {1, 1, "元旦"},           {1, 5, "艾柯生日"},         {1, 8, "霍金生日"},
    {1, 10, "人民警察节"},    {1, 21, "国际拥抱日"},      {1, 27, "莫扎特生日"},

    {2, 2, "世界湿地节"},     {2, 3, "门德尔松生日"},     {2, 4, "世界抗癌日"},
    {2, 10, "国际气象节"},    {2, 11, "爱迪生生日"},      {2, 12, "达尔文生日"},
    {2, 14, "情人节"},        {2, 18, "穿山甲日"},        {2, 20, "社会公正日"},
    {2, 28, "鲍林生日"},

    {3, 1, "国际海豹日"},     {3, 3, "野生动植物日"},     {3, 5, "志愿者日"},
    {3, 8, "妇女节"},         {3, 9, "世界肾脏日"},       {3, 12, "植树节"},
    {3, 13, "洛厄尔生日"},    {3, 15, "国际消费日"},      {3, 16, "国际诚信节"},
    {3, 17, "中国国医节"},    {3, 18, "全国爱肝日"},      {3, 20, "国际幸福日"},
    {3, 21, "世界诗歌日"},    {3, 22, "世界水日"},        {3, 24, "胡迪尼生日"},
    {3, 27, "世界戏剧日"},    {3, 30, "梵高生日"},        {3, 31, "世界备份日"},

    {4, 1, "愚人节"},         {4, 2, "枕头大战日"},       {4, 8, "动物保护日"},
    {4, 9, "国际护胃日"},     {4, 14, "黑色情人节"},      {4, 17, "铁哥们日"},
    {4, 22, "世界地球日"},    {4, 23, "世界读书日"},      {4, 29, "世界舞蹈日"},
    {4, 30, "不打小孩日"},

    {5, 1, "国际劳动节"},     {5, 2, "金枪鱼日"},         {5, 4, "五四青年节"},
    {5, 5, "克尔凯郭尔生日"}, {5, 6, "弗洛伊德生日"},     {5, 8, "世界微笑日"},
    {5, 12, "汶川地震纪念"},  {5, 18, "博物馆日"},        {5, 20, "世界蜜蜂日"},
    {5, 22, "生物多样性日"},  {5, 23, "世界海龟日"},      {5, 28, "弗莱明生日"},
    {5, 31, "世界无烟日"},

    {6, 1, "儿童节"},         {6, 6, "全国爱眼日"},       {6, 7, "高考"},
    {6, 8, "世界海洋日"},     {6, 10, "库尔贝生日"},      {6, 14, "世界献血日"},
    {6, 21, "国际瑜伽日"},    {6, 23, "奥林匹克日"},      {6, 25, "高迪生日"},

    {7, 1, "香港回归纪念"},   {7, 6, "国际亲吻节"},       {7, 11, "世界人口日"},
    {7, 17, "表情包日"},      {7, 20, "登月成功纪念"},    {7, 21, "海明威生日"},
    {7, 25, "粤语日"},        {7, 29, "全球老虎日"},

    {8, 1, "建军节"},         {8, 6, "国际电影节"},       {8, 8, "全民健身日"},
    {8, 12, "世界大象日"},    {8, 13, "左撇子日"},        {8, 15, "日本投降纪念"},
    {8, 19, "中国医师节"},    {8, 23, "废除黑奴纪念"},    {8, 27, "黑格尔生日"},

    {9, 1, "开学日"},         {9, 3, "抗战胜利纪念"},     {9, 7, "布丰生日"},
    {9, 10, "教师节"},        {9, 20, "全国爱牙日"},      {9, 21, "国际和平日"},
    {9, 22, "国际熊猫节"},    {9, 25, "鲁迅生日"},        {9, 27, "世界旅游日"},
    {9, 28, "梅里美生日"},    {9, 29, "世界步行日"},      {9, 30, "烈士纪念日"},

    {10, 1, "国庆节"},        {10, 4, "世界动物日"},      {10, 9, "世界邮政日"},
    {10, 15, "国际盲人节"},   {10, 16, "世界粮食节"},     {10, 23, "世界雪豹日"},
    {10, 24, "程序员节"},     {10, 25, "天花绝迹日"},     {10, 28, "世界动画日"},
    {10, 31, "济慈生日"},

    {11, 1, "万圣节"},        {11, 2, "布尔生日"},        {11, 7, "居里夫人生日"},
    {11, 8, "中国记者节"},    {11, 9, "消防宣传日"},      {11, 10, "席勒生日"},
    {11, 11, "光棍节"},       {11, 14, "莫奈生日"},       {11, 16, "国际宽容节"},
    {11, 17, "国际大学生节"}, {11, 19, "罗蒙诺索夫生日"}, {11, 20, "伟大甜点诞生"},
    {11, 27, "李小龙生日"},   {11, 29, "中国梦想日"},

    {12, 1, "杜莎夫人生日"},  {12, 2, "废除奴隶制日"},    {12, 3, "世界残疾人日"},
    {12, 4, "法制宣传日"},    {12, 8, "沙县小吃节"},      {12, 9, "世界足球日"},
    {12, 13, "国家公祭日"},   {12, 20, "澳门回归纪念"},   {12, 21, "国际篮球日"},
    {12, 24, "平安夜"},       {12, 25, "圣诞节"},
};
static_assert(std::size(kGregorianFestivals) == 130, "the Gregorian table has 130 entries");

std::string twoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::vector<std::string> splitAtDash(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '-')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// True when `dt` is the `n`-th `weekday` of `month`: the dates 7, 14 … (n − 1) × 7 days earlier are still in
// the month and n × 7 days earlier is not.
bool isNthWeekdayOf(DateTime dt, int month, int weekday, int n) {
    if (dt.month() != month || dt.weekday() != weekday)
        return false;
    for (int week = 1; week < n; ++week) {
        if (dt.addDays(-7 * week).month() != month)
            return false;
    }
    return dt.addDays(-7 * n).month() != month;
}

} // namespace

FestivalCalendar::FestivalCalendar(const LocaleTexts& texts) : m_texts(texts) {}

std::string FestivalCalendar::SolarToLunar(const std::string& time) const {
    const std::optional<DateTime> day = m_texts.parseLongDate(time);
    if (!day)
        return "";
    const std::optional<LunarDate> lunar = LunarCalendar::fromGregorian(*day);
    if (!lunar)
        return "";
    const int leap = LunarCalendar::leapMonthIndex(lunar->year).value_or(0);
    const int month = (leap == 0 || lunar->monthIndex < leap) ? lunar->monthIndex : lunar->monthIndex - 1;
    return std::to_string(lunar->year) + "-" + twoDigits(month) + "-" + twoDigits(lunar->day);
}

std::string FestivalCalendar::isNoliFestival(const std::vector<std::string>& nonglis) {
    if (nonglis.size() < 3)
        return "";
    for (const LunarFestival& festival : kLunarFestivals) {
        if (nonglis[1] == festival.month && nonglis[2] == festival.day)
            return std::string(festival.name);
    }
    return "";
}

std::string FestivalCalendar::isJieQi(DateTime dt) {
    if (dt.year() < kSolarTermFirstYear || dt.year() > kSolarTermLastYear)
        return "";
    const int(&days)[kSolarTermColumns] = kSolarTermDays[dt.year() - kSolarTermFirstYear];
    for (int column = 0; column < kSolarTermColumns; ++column) {
        if (kSolarTermMonths[column] == dt.month() && days[column] == dt.day())
            return std::string(kSolarTermNames[column]);
    }
    return "";
}

std::string FestivalCalendar::isfatherMother(DateTime dt) {
    constexpr int sunday = 0;
    constexpr int thursday = 4;
    if (isNthWeekdayOf(dt, 5, sunday, 2))
        return "母亲节";
    if (isNthWeekdayOf(dt, 6, sunday, 3))
        return "父亲节";
    if (isNthWeekdayOf(dt, 11, thursday, 4))
        return "感恩节";
    return "";
}

std::string FestivalCalendar::isGongliFestival(DateTime dt) {
    for (const GregorianFestival& festival : kGregorianFestivals) {
        if (festival.month == dt.month() && festival.day == dt.day())
            return std::string(festival.name);
    }
    return "";
}

std::string FestivalCalendar::festivalOf(DateTime today) const {
    // Going through the long date text drops the time of day.
    std::string festival = isNoliFestival(splitAtDash(SolarToLunar(m_texts.longDate(today))));
    if (festival.empty())
        festival = isJieQi(today);
    if (festival.empty())
        festival = isfatherMother(today);
    if (festival.empty())
        festival = isGongliFestival(today);
    return festival;
}

} // namespace purrnal
