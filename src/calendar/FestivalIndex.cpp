#include "calendar/FestivalIndex.h"

#include <array>

namespace purrnal {

namespace {

// The label of each index. "秋分" is the one label not listed: it shares "春分"'s index 3.
// clang-format off
constexpr std::array<std::string_view, kFestivalIndexCount> kFestivalNames = {
    // 0: the weekday festivals
    "母亲节", "父亲节", "感恩节",
    // 3: the solar terms from the equinoxes round the year, with the cold-food day
    "春分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "惊蛰",
    "寒食", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑", "白露",
    // 27: January
    "元旦", "艾柯生日", "霍金生日", "人民警察节", "国际拥抱日", "莫扎特生日",
    // 33: February; the birthdays of the 11th and 12th take 38 and 37, out of calendar order
    "世界湿地节", "门德尔松生日", "世界抗癌日", "国际气象节", "达尔文生日", "爱迪生生日", "情人节",
    "穿山甲日", "社会公正日", "鲍林生日",
    // 43: March
    "国际海豹日", "野生动植物日", "志愿者日", "妇女节", "世界肾脏日", "植树节", "洛厄尔生日", "国际消费日",
    "国际诚信节", "中国国医节", "全国爱肝日", "国际幸福日", "世界诗歌日", "世界水日", "胡迪尼生日",
    "世界戏剧日", "梵高生日", "世界备份日",
    // 61: April
    "愚人节", "枕头大战日", "动物保护日", "国际护胃日", "黑色情人节", "铁哥们日", "世界地球日", "世界读书日",
    "世界舞蹈日", "不打小孩日",
    // 71: May
    "国际劳动节", "金枪鱼日", "五四青年节", "克尔凯郭尔生日", "弗洛伊德生日", "世界微笑日", "汶川地震纪念",
    "博物馆日", "世界蜜蜂日", "生物多样性日", "世界海龟日", "弗莱明生日", "世界无烟日",
    // 84: June
    "儿童节", "全国爱眼日", "高考", "世界海洋日", "库尔贝生日", "世界献血日", "国际瑜伽日", "奥林匹克日",
    "高迪生日",
    // 93: July
    "香港回归纪念", "国际亲吻节", "世界人口日", "表情包日", "登月成功纪念", "海明威生日", "粤语日",
    "全球老虎日",
    // 101: August
    "建军节", "国际电影节", "全民健身日", "世界大象日", "左撇子日", "日本投降纪念", "中国医师节",
    "废除黑奴纪念", "黑格尔生日",
    // 110: September
    "开学日", "抗战胜利纪念", "布丰生日", "教师节", "全国爱牙日", "国际和平日", "国际熊猫节", "鲁迅生日",
    "世界旅游日", "梅里美生日", "世界步行日", "烈士纪念日",
    // 122: October
    "国庆节", "世界动物日", "世界邮政日", "国际盲人节", "世界粮食节", "世界雪豹日", "程序员节", "天花绝迹日",
    "世界动画日", "济慈生日",
    // 132: November
    "万圣节", "布尔生日", "居里夫人生日", "中国记者节", "消防宣传日", "席勒生日", "光棍节", "莫奈生日",
    "国际宽容节", "国际大学生节", "罗蒙诺索夫生日", "伟大甜点诞生", "李小龙生日", "中国梦想日",
    // 146: December
    "杜莎夫人生日", "废除奴隶制日", "世界残疾人日", "法制宣传日", "沙县小吃节", "世界足球日", "国家公祭日",
    "澳门回归纪念", "国际篮球日", "平安夜", "圣诞节",
    // 157: the lunar festivals
    "破五节", "春节", "元宵节", "龙抬头", "女儿节", "花朝节", "端午节", "七夕节", "中元节", "财神节",
    "中秋节", "寒衣节", "下元节", "腊八节", "北方小年", "南方小年", "除夕",
};
// clang-format on

constexpr int kEquinoxIndex = 3;

} // namespace

std::optional<int> festivalIndex(std::string_view festivalText) {
    if (festivalText == "秋分")
        return kEquinoxIndex;
    for (int index = 0; index < kFestivalIndexCount; ++index) {
        if (kFestivalNames[index] == festivalText)
            return index;
    }
    return std::nullopt;
}

std::string_view festivalName(int index) {
    if (index < 0 || index >= kFestivalIndexCount)
        return {};
    return kFestivalNames[index];
}

} // namespace purrnal
