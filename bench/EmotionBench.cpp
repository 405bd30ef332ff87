// One keystroke in the emotion input recomputes the suggestions: up to two match passes over the mode's
// word list, random words, and the twelve or thirteen words copied out. It should cost no more than twice
// a single plain loop over the list's words.

#include "emotion/EmotionSuggestions.h"
#include "emotion/EmotionVocabulary.h"
#include "platform/time/Random.h"
#include "platform/ui/Utf16.h"

#include <benchmark/benchmark.h>

using namespace purrnal;

namespace {

// The suggestions for `text` as typed: positive "开心" makes two passes and draws 2 random words,
// negative "心" makes one pass that stops at 13 words.
void BM_SuggestionsForKeystroke(benchmark::State& state, bool positive, const char* text) {
    EmotionVocabulary vocabulary;
    const EmotionWordList& list = vocabulary.wordsFor(positive);
    Random random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(suggestionsFor(text, list, random));
}
BENCHMARK_CAPTURE(BM_SuggestionsForKeystroke, positive_kaixin, true, "开心");
BENCHMARK_CAPTURE(BM_SuggestionsForKeystroke, negative_xin, false, "心");

// The yardsticks: one plain loop over every word of the list, comparing its first unit with the typed one,
// decoded from the word, or its leading bytes with the typed character's.
void BM_PlainPassOverWords(benchmark::State& state, bool positive) {
    EmotionVocabulary vocabulary;
    const EmotionWordList& list = vocabulary.wordsFor(positive);
    char16_t unit = u'心';
    for (auto _ : state) {
        benchmark::DoNotOptimize(unit);
        int hits = 0;
        for (const std::string& word : list.words())
            hits += utf16At(word, 0) == unit;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK_CAPTURE(BM_PlainPassOverWords, positive, true);
BENCHMARK_CAPTURE(BM_PlainPassOverWords, negative, false);

void BM_PlainPassOverBytes(benchmark::State& state, bool positive) {
    EmotionVocabulary vocabulary;
    const EmotionWordList& list = vocabulary.wordsFor(positive);
    std::string unit = "心";
    for (auto _ : state) {
        benchmark::DoNotOptimize(unit);
        int hits = 0;
        for (const std::string& word : list.words())
            hits += word.starts_with(unit);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK_CAPTURE(BM_PlainPassOverBytes, positive, true);
BENCHMARK_CAPTURE(BM_PlainPassOverBytes, negative, false);

} // namespace
