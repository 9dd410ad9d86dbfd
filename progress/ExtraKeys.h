#pragma once
// Stored identifiers added after the fixed table of Keys (progress/Keys.h), which never changes.
// Like those, each is a prefix; the identifiers here are used as they stand.
#include <string>

namespace progress {

struct ExtraKeys {
    // Characters granted by the collection track while all nine inventory entries held a name:
    // a compact JSON array of character names, oldest first, waiting for a free entry.
    static inline const std::string CollectionPendingCards = "CollectionPendingCards_";
    // A character's stat choices still owed: levels it reached whose +1 armor or damage was not
    // chosen yet (a whole number, 0 when absent). Raised with the level, lowered with the choice.
    static inline const std::string StatChoicesOwed = "StatChoicesOwed_";
    // Skill charges a character has bought with coins on the heroes screen (a whole number, 0 when
    // absent): each one bought makes the next dearer. Written the moment a purchase is paid.
    static inline const std::string BoughtSkillCharges = "BoughtSkillCharges_";
    // Preference store: raised by 150 for each reward of a rewarded advertisement.
    static inline const std::string RewardCounter = "CC";
};

}  // namespace progress
