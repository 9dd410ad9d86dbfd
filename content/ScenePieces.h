#pragma once
// The pieces that any scene adds in one line. Each makes a root of its own in the scene.
//
// The audio manager and the coin counter survive scene changes: the first scene that adds one
// keeps it for every later scene, so these add nothing while a living one exists (a copy would
// register nothing and only pile up among the surviving objects).
namespace platform {
class Scene;
}  // namespace platform

namespace content {

struct SceneContent;

struct ScenePieces {
    // "Audio": the AudioManager with the content's effects and music.
    static void AddAudio(platform::Scene& scene, const SceneContent& content);
    // "Coins": the CoinsCounter on the overlay, top left: its icon, count and flying coins.
    static void AddCoinsCounter(platform::Scene& scene);
};

}  // namespace content
