#pragma once
// The bad-word check of user names: word lists of our own in the resources (one word a line,
// '#' starts a comment), one per language, all consulted at once. A text holds a bad word when
// one of its words, compared without case and accents ("PÉNDEJO" as "pendejo"), is on a list.
// Whole words only: callers that must catch a word hidden in a longer name ask for each of its
// substrings.

#include <string>
#include <string_view>
#include <unordered_set>

namespace veredicto {

class Resources;

class ProfanityFilter {
  public:
    static constexpr const char* kListPaths[] = {"profanity/es", "profanity/en"};

    ProfanityFilter() = default;
    // Adds the words of one list text.
    void AddList(std::string_view text);
    // Loads every list of kListPaths; a missing list is logged and skipped.
    void LoadLists(Resources& resources);

    bool ContainsBadWord(std::string_view text) const;
    size_t WordCount() const { return words_.size(); }

    // Lower case, accents and the tilde dropped from the Latin letters; other bytes unchanged.
    static std::string Fold(std::string_view text);

    // The filter the game asks: the lists of the installed Resources, loaded on first use.
    static const ProfanityFilter& Shared();

  private:
    std::unordered_set<std::string> words_;
};

}  // namespace veredicto
