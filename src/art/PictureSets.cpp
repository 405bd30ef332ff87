/*
 * Builds the lists of picture names, set by set, as fresh vectors of owned strings. Counted sets
 * join a prefix to an index through numbered and take their size from the header's constants,
 * while the small fixed sets are written out here or copied from the header's string_view names.
 * No state is shared, so the order of calls does not matter.
 */
#include "art/PictureSets.h"

namespace purrnal::pictures {

namespace {

// Indices start at 0 without padding: count 3 gives prefix0, prefix1, prefix2, and 0 gives an
// empty list. A negative count must not reach reserve, which would read it as a huge size and
// throw.
std::vector<std::string> numbered(std::string_view prefix, int count) {
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(prefix) + std::to_string(i));
    return names;
}

} // namespace

std::vector<std::string> poEmotionCats() {
    return numbered("po-", PoEmotionCount);
}
std::vector<std::string> neEmotionCats() {
    return numbered("ne-", NeEmotionCount);
}
// Sized by NeEmotionCount as well, so index i names the same group here and in neEmotionCats.
std::vector<std::string> neGoodEmotionCats() {
    return numbered("negood-", NeEmotionCount);
}
std::vector<std::string> festivalCats() {
    return numbered("festival-", FestivalCatCount);
}
std::vector<std::string> activityCats() {
    return numbered("activity-", ActivityCatCount);
}
std::vector<std::string> heartFrames() {
    return numbered("heart-frame-", HeartFrameCount);
}
std::vector<std::string> festivalFrames() {
    return numbered("festival-frame-", FestivalFrameCount);
}

// Positive pictures sit at even indices, with the negative twin right after each.
std::vector<std::string> modePictures() {
    return {"mode-knob-positive",  "mode-knob-negative",  "mode-track-positive", "mode-track-negative",
            "mode-input-positive", "mode-input-negative", "mode-word-positive",  "mode-word-negative"};
}

std::vector<std::string> starSprites() {
    return {std::string(StarEmpty), std::string(StarFull)};
}
std::vector<std::string> switchSprites() {
    return {std::string(SwitchOn), std::string(SwitchOff)};
}

std::vector<std::string> albumToggleSprites() {
    return {std::string(AlbumPositiveOn), std::string(AlbumPositiveOff), std::string(AlbumNegativeOn),
            std::string(AlbumNegativeOff)};
}

std::vector<std::string> interfacePictures() {
    std::vector<std::string> names;
    for (std::string_view name :
         {Panel, PanelSmall, Button, ButtonRound, ArrowLeft, ArrowRight, StrokingHand, RisingHeart,
          SpeechBubble, ThankYouTip, Wall, VolumeBar, ColourDot, Slider, SliderKnob, EmptyAlbum})
        names.emplace_back(name);
    return names;
}

} // namespace purrnal::pictures
