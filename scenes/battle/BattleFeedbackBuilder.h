#pragma once
// Builds what the battle shows while it plays, above the cards: the hit displays and death bursts,
// the rising skill caption, and the experience counter on the overlay.
namespace platform {
class Scene;
}  // namespace platform

namespace scenes {

struct BattleParts;

struct BattleFeedbackBuilder {
    // "DamageShower": the damage number, its splashes, the critical hit and the three bursts.
    static void AddDamageShower(platform::Scene& scene);
    // "Captions": the SkillsShower and its caption.
    static void AddCaptions(platform::Scene& scene);
    // "ExpCounter": the experience count on the overlay, with the stars that fly into it.
    static void AddExpCounter(platform::Scene& scene, BattleParts& parts);
};

}  // namespace scenes
