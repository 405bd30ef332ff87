#pragma once

#include "calendar/FestivalTable.h"

#include <string>
#include <string_view>
#include <vector>

// The names of every picture of the catalogue. The scene asks for pictures by these names, and the emotion
// panel stores each name as the key of its "new" badge memory, so a name never looks like another key of
// the store ("po-13", "ui-star-full" …) and never changes once released.
namespace purrnal::pictures {

inline constexpr int PoEmotionCount = 29; // positive groups 0–27, 28 = any other word
inline constexpr int NeEmotionCount = 36; // negative groups 0–34, 35 = any other word
inline constexpr int FestivalCatCount = 2 * kFestivalIndexCount; // 2k happy, 2k + 1 low mood, for festival k
inline constexpr int ActivityCatCount = 50; // 0–40 the built-in activities, 41–49 for the user's own
inline constexpr int ModePictureCount = 8;
inline constexpr int HeartFrameCount = 8;
inline constexpr int FestivalFrameCount = 8;

/// Emotion cats of positive mode, index = group ("po-0" … "po-28").
std::vector<std::string> poEmotionCats();
/// Emotion cats of negative mode, index = group ("ne-0" … "ne-35").
std::vector<std::string> neEmotionCats();
/// The comforted look of each negative cat, same index ("negood-0" … "negood-35").
std::vector<std::string> neGoodEmotionCats();
/// Festival cats, 2k happy and 2k + 1 low mood of festival k ("festival-0" … "festival-347").
std::vector<std::string> festivalCats();
/// Activity pictures ("activity-0" … "activity-49").
std::vector<std::string> activityCats();
/// The mode switch pictures in their table order: knob +/−, track +/−, input background +/−, word button +/−.
std::vector<std::string> modePictures();
/// Frames of the heart overlay shown while stroking, in play order.
std::vector<std::string> heartFrames();
/// Frames of the festival overlay (fireworks and confetti), in play order.
std::vector<std::string> festivalFrames();
/// Empty star, full star (an activity tile's rating).
std::vector<std::string> starSprites();
/// Switch on, switch off (settings).
std::vector<std::string> switchSprites();
/// Album kind toggles: positive on, positive off, negative on, negative off.
std::vector<std::string> albumToggleSprites();
/// Every interface picture that is not part of a numbered set above.
std::vector<std::string> interfacePictures();

inline constexpr std::string_view StarEmpty = "ui-star-empty";
inline constexpr std::string_view StarFull = "ui-star-full";
inline constexpr std::string_view SwitchOn = "ui-switch-on";
inline constexpr std::string_view SwitchOff = "ui-switch-off";
inline constexpr std::string_view AlbumPositiveOn = "ui-album-positive-on";
inline constexpr std::string_view AlbumPositiveOff = "ui-album-positive-off";
inline constexpr std::string_view AlbumNegativeOn = "ui-album-negative-on";
inline constexpr std::string_view AlbumNegativeOff = "ui-album-negative-off";
inline constexpr std::string_view Panel = "ui-panel";              // a page or panel background, tinted
inline constexpr std::string_view PanelSmall = "ui-panel-small";   // a dialog card
inline constexpr std::string_view Button = "ui-button";            // a wide rounded button
inline constexpr std::string_view ButtonRound = "ui-button-round"; // a round icon button
inline constexpr std::string_view ArrowLeft = "ui-arrow-left";
inline constexpr std::string_view ArrowRight = "ui-arrow-right";
inline constexpr std::string_view StrokingHand = "ui-hand";
inline constexpr std::string_view RisingHeart = "ui-rising-heart";
inline constexpr std::string_view SpeechBubble = "ui-speech-bubble";
inline constexpr std::string_view ThankYouTip = "ui-tip";
inline constexpr std::string_view Wall = "ui-wall";
inline constexpr std::string_view VolumeBar = "ui-volume-bar";
inline constexpr std::string_view ColourDot = "ui-colour-dot"; // a colour choice, tinted
inline constexpr std::string_view Slider = "ui-slider-track";
inline constexpr std::string_view SliderKnob = "ui-slider-knob";
inline constexpr std::string_view EmptyAlbum = "ui-empty-album"; // the album's "no cat yet" hint
inline constexpr std::string_view Placeholder = "ui-missing";    // shown for an unknown name

} // namespace purrnal::pictures
