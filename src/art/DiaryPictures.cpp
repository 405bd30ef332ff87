/*
 * Ties picture names to the functions that paint them, and builds the art sheets from the same
 * name lists. For the numbered cat sets, a name's position in its list is the index its painter
 * receives, so reordering a list changes which cat a name shows. Interface pictures are sized and
 * painted by name instead.
 */
#include "art/DiaryPictures.h"

#include "art/CatArt.h"
#include "art/PictureSets.h"
#include "platform/art/PictureCatalogue.h"

#include <algorithm>

namespace purrnal {

namespace {

// Joins the interface sets in a fixed order with the placeholder last. Registration and the
// interface sheet both use this list, so they cover the same pictures.
std::vector<std::string> interfaceNames() {
    std::vector<std::string> names;
    for (const auto& set : {pictures::modePictures(), pictures::heartFrames(), pictures::festivalFrames(),
                            pictures::starSprites(), pictures::switchSprites(),
                            pictures::albumToggleSprites(), pictures::interfacePictures()})
        names.insert(names.end(), set.begin(), set.end());
    names.emplace_back(pictures::Placeholder);
    return names;
}

} // namespace

void addDiaryPictures(PictureCatalogue& catalogue) {
    using namespace art;
    // The closure copies paint and i, so it depends on neither the loop variable nor the name list
    // once this call ends.
    auto addSet = [&catalogue](const std::vector<std::string>& names, Size size, auto paint) {
        for (size_t i = 0; i < names.size(); ++i)
            catalogue.add(names[i], size.width, size.height,
                          [paint, i](ArtContext& a) { paint(a, static_cast<int>(i)); });
    };
    addSet(pictures::poEmotionCats(), EmotionCatSize, paintPoEmotionCat);
    addSet(pictures::neEmotionCats(), EmotionCatSize,
           [](ArtContext& a, int i) { paintNeEmotionCat(a, i, false); });
    addSet(pictures::neGoodEmotionCats(), EmotionCatSize,
           [](ArtContext& a, int i) { paintNeEmotionCat(a, i, true); });
    addSet(pictures::festivalCats(), FestivalCatSize, paintFestivalCat);
    addSet(pictures::activityCats(), ActivityCatSize, paintActivityCat);
    for (const std::string& name : interfaceNames()) {
        Size size = interfacePictureSize(name);
        catalogue.add(name, size.width, size.height,
                      [name](ArtContext& a) { paintInterfacePicture(a, name); });
    }
    // The placeholder's name ends interfaceNames(), so the loop above has already added its
    // picture.
    catalogue.setPlaceholder(pictures::Placeholder);
}

std::vector<ArtSheetPage> diaryArtSheets() {
    std::vector<ArtSheetPage> sheets;
    sheets.push_back({"po", "积极情绪猫 po-0 … po-28 (28 = 其他)", pictures::poEmotionCats(), 8});
    std::vector<std::string> negative;
    auto ne = pictures::neEmotionCats();
    auto good = pictures::neGoodEmotionCats();
    // Pairs by index, giving ne[0], good[0], ne[1], good[1] and so on; good must be at least as
    // long as ne.
    for (size_t i = 0; i < ne.size(); ++i) {
        negative.push_back(ne[i]);
        negative.push_back(good[i]);
    }
    sheets.push_back({"negative", "消极情绪猫与被安慰后的样子 ne-i · negood-i (35 = 其他)", negative, 12});
    auto festival = pictures::festivalCats();
    // An even page size keeps each 2k and 2k+1 pair on one page.
    constexpr size_t PerPage = 96;
    for (size_t page = 0; page * PerPage < festival.size(); ++page) {
        // The last page may be short: 200 names would give 0 to 95, 96 to 191 and 192 to 199.
        size_t end = std::min(festival.size(), (page + 1) * PerPage);
        sheets.push_back({"festival-" + std::to_string(page + 1),
                          "节日猫 festival-" + std::to_string(page * PerPage) + " … " +
                              std::to_string(end - 1) + "（2k 开心 · 2k+1 低落）",
                          {festival.begin() + static_cast<long>(page * PerPage),
                           festival.begin() + static_cast<long>(end)},
                          12});
    }
    sheets.push_back(
        {"activity", "活动猫 activity-0 … activity-49 (41–49 = 自定义)", pictures::activityCats(), 10});
    sheets.push_back({"interface", "界面图片", interfaceNames(), 8});
    return sheets;
}

} // namespace purrnal
