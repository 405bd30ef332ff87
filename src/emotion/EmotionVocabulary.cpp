#include "emotion/EmotionVocabulary.h"

#include <iterator>

namespace purrnal {

namespace {

// The words of each list in their fixed order, a comment opening each group with its number, what its
// words share and its positions. A word that stands twice is meant to: it is drawn twice as often at
// random, and it belongs to its later group.
// One line a group, as the groups are numbered; the formatter would spread them one word a line.
// clang-format off
constexpr std::string_view kPositiveWords[] = {
    // 0: surprise (0–9)
    "惊讶", "惊奇", "惊异", "没想到", "意料之外", "神奇", "特别", "惊诧", "惊叹", "吃惊",
    // 1: excitement, vigour (10–18)
    "激动", "兴奋", "欣喜若狂", "有活力", "精神焕发", "有热情", "有激情", "振奋", "欢欣",
    // 2: satisfaction, fulfilment (19–27)
    "满意", "满足", "成就感", "充实", "心满意足", "富足", "富裕", "赞赏", "赞叹",
    // 3: being in love (28–36)
    "陷入爱河", "爱恋", "迷恋", "浪漫", "心动", "爱情", "喜欢", "喜爱", "心醉",
    // 4: gratitude (37–39)
    "感激", "感恩", "感谢",
    // 5: insight, understanding (40–46)
    "恍然大悟", "了解", "明白", "清楚", "弄懂了", "豁然开朗", "解脱",
    // 6: belonging (47)
    "归属感",
    // 7: awe, reverence (48–52)
    "崇高", "敬畏", "尊敬", "神圣", "敬意",
    // 8: confidence, optimism (53–55)
    "信心十足", "乐观", "备受鼓舞",
    // 9: calm, security (56–68)
    "平和", "冷静", "宁静", "安全", "安宁", "平静", "稳定", "信任", "安心", "踏实", "安详", "坦然", "镇定",
    // 10: relaxation, relief (69–75)
    "放松", "如释重负", "松一口气", "轻松", "释然", "熟悉", "放心",
    // 11: curiosity (76–79)
    "好奇", "感兴趣", "探究", "研究",
    // 12: puzzlement, doubt (80–84)
    "疑惑", "疑问", "想不通", "不明白", "怀疑",
    // 13: joy (85–91)
    "愉快", "开心", "高兴", "欢喜", "喜悦", "快活", "欣喜",
    // 14: warmth, tenderness (92–97)
    "温馨", "甜蜜", "感动", "幸福", "亲密", "温暖",
    // 15: pride, honour (98–106)
    "骄傲", "荣誉", "荣耀", "得意", "自豪", "自信", "自得", "光荣", "光彩",
    // 16: enjoyment, appreciation (107–111)
    "享受", "欣赏", "珍惜", "喜欢", "喜爱",
    // 17: tender care, compassion (112–115)
    "心疼", "怜惜", "疼爱", "怜悯",
    // 18: hope, longing (116–119)
    "希望", "期待", "向往", "想要",
    // 19: caring (120)
    "关心",
    // 20: admiration, respect (121–129)
    "羡慕", "崇拜", "佩服", "敬佩", "敬仰", "仰慕", "敬重", "尊重", "尊敬",
    // 21: missing someone (130–133)
    "思念", "想念", "怀念", "念念不忘",
    // 22: comfort, ease (134–143)
    "合适", "刚好", "舒适", "顺心", "顺畅", "舒畅", "舒服", "舒爽", "畅快", "安逸",
    // 23: mission, meaning (144–146)
    "使命感", "意义", "责任感",
    // 24: superiority (147–153)
    "优越感", "高人一等", "清高", "高傲", "自大", "自满", "自负",
    // 25: consolation (154–155)
    "安慰", "欣慰",
    // 26: luck (156–158)
    "幸运", "庆幸", "受宠若惊",
    // 27: mixed feelings (159)
    "五味杂陈",
};
// The first position of each group; a group runs up to the next one's start.
constexpr int kPositiveGroupStarts[] = {
    0, 10, 19, 28, 37, 40, 47, 48, 53, 56, 69, 76, 80, 85, 92, 98,
    107, 112, 116, 120, 121, 130, 134, 144, 147, 154, 156, 159,
};

constexpr std::string_view kNegativeWords[] = {
    // 0: fear (0–10)
    "恐惧", "害怕", "慌张", "慌乱", "紧张", "担忧", "警惕", "惶恐", "胆怯", "恐怖", "可怕",
    // 1: neglected, unloved (11–16)
    "被忽视", "被抛弃", "委屈", "不被爱", "被轻视", "被讨厌",
    // 2: anger (17–20)
    "愤怒", "生气", "恼火", "窝火",
    // 3: pent-up frustration (21–22)
    "憋闷", "窝囊",
    // 4: self-blame, regret (23–29)
    "自责", "懊恼", "后悔", "悔恨", "遗憾", "痛心", "忏悔",
    // 5: hatred, hostility (30–35)
    "憎恨", "仇恨", "怨恨", "埋怨", "敌视", "敌意",
    // 6: inferiority, humiliation (36–38)
    "自卑", "屈辱", "卑贱",
    // 7: jealousy (39–43)
    "嫉妒", "妒忌", "吃醋", "眼红", "酸",
    // 8: impatience (44–52)
    "着急", "急躁", "急迫", "浮躁", "焦急", "心焦", "急切", "迫切", "心急",
    // 9: contempt (53–58)
    "轻蔑", "蔑视", "看不起", "鄙视", "轻视", "藐视",
    // 10: absurdity (59–61)
    "荒谬", "不正常", "古怪",
    // 11: resistance, aversion (62–72)
    "抗拒", "逆反", "拒绝", "反感", "讨厌", "逃避", "陌生", "隔阂", "排斥", "可恨", "可恶",
    // 12: disgust (73–77)
    "厌恶", "恶心", "脏", "嫌弃", "厌弃",
    // 13: injustice (78–83)
    "不公平", "不公正", "不应该", "无法接受", "不甘心", "愤慨",
    // 14: offended, deceived (84–87)
    "被冒犯", "被指责", "冤枉", "被蒙骗",
    // 15: boredom (88–90)
    "无聊", "厌倦", "厌烦",
    // 16: shock (91–97)
    "震惊", "晴天霹雳", "震撼", "惊吓", "天都塌了", "难以置信", "惊恐",
    // 17: anxiety (98–103)
    "不安", "焦虑", "忐忑", "担心", "担忧", "忧虑",
    // 18: low mood, melancholy (104–117)
    "低落", "失落", "空落落", "空虚", "空洞", "低沉", "抑郁", "忧郁", "忧愁", "愁", "惆怅", "发愁", "犯愁",
    "忧伤",
    // 19: loneliness (118–120)
    "孤独", "孤单", "寂寞",
    // 20: oppressed, watched (121–124)
    "被打压", "被针对", "被控制", "被监视",
    // 21: discontent, lack (125–130)
    "不满", "不够好", "不满意", "匮乏", "缺失", "不够",
    // 22: schadenfreude (131)
    "幸灾乐祸",
    // 23: depression, vexation (132–135)
    "压抑", "郁闷", "烦闷", "心烦",
    // 24: irritation (136–140)
    "不爽", "烦躁", "不耐烦", "烦", "烦人",
    // 25: sadness, hurt (141–152)
    "悲伤", "伤心", "受伤", "难过", "扎心", "痛苦", "悲哀", "悲惨", "悲痛", "沉痛", "伤感", "难受",
    // 26: pity, waste (153–156)
    "可惜", "惋惜", "心酸", "浪费",
    // 27: helplessness (157–163)
    "无奈", "无助", "无力", "无意义", "渺小", "卑微", "无足轻重",
    // 28: shame, guilt (164–176)
    "羞耻", "害羞", "不好意思", "羞愧", "愧疚", "惭愧", "矜持", "丢人", "心亏", "亏心", "腼腆", "难堪",
    "过意不去",
    // 29: awkwardness (177–178)
    "尴尬", "无语",
    // 30: confusion, indecision (179–191)
    "困惑", "困扰", "烦恼", "纠结", "苦恼", "迷茫", "迷失", "不清楚", "不确定", "失控", "犹豫", "别扭",
    "为难",
    // 31: disappointment, despair (192–200)
    "失望", "挫败", "绝望", "泄气", "丧气", "沮丧", "灰心", "心寒", "扫兴",
    // 32: insecurity (201–204)
    "心虚", "不自信", "没把握", "不确定",
    // 33: stress (205)
    "压力",
    // 34: fatigue (206–212)
    "疲惫", "累", "无精打采", "没精神", "疲劳", "疲乏", "疲倦",
};
// The first position of each group; a group runs up to the next one's start.
constexpr int kNegativeGroupStarts[] = {
    0, 11, 17, 21, 23, 30, 36, 39, 44, 53, 59, 62, 73, 78, 84, 88,
    91, 98, 104, 118, 121, 125, 131, 132, 136, 141, 153, 157, 164, 177, 179, 192,
    201, 205, 206,
};
// clang-format on

static_assert(std::size(kPositiveWords) == 160 && std::size(kNegativeWords) == 213);
static_assert(std::size(kPositiveGroupStarts) == EmotionVocabulary::kPositiveOther);
static_assert(std::size(kNegativeGroupStarts) == EmotionVocabulary::kNegativeOther);

} // namespace

void EmotionVocabulary::initEmotionWord() {
    PosiEmotionsWord = EmotionWordList(kPositiveWords, kPositiveGroupStarts);
    NeviEmotionsWord = EmotionWordList(kNegativeWords, kNegativeGroupStarts);
}

int EmotionVocabulary::isEmotion(std::string_view text, bool positive) const {
    return wordsFor(positive).groupOf(text);
}

} // namespace purrnal
