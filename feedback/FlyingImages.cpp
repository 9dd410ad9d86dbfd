/*
 * Sends a list of nodes through a chain of tweens: placed at a converted screen point, scattered
 * by a random offset, flown to a shared landing point, then popped away. No state is kept between
 * calls; a new burst kills the tweens still running on the same nodes.
 */
#include "feedback/FlyingImages.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"

namespace feedback {

namespace flying_images {

void Play(platform::Engine& engine, const std::vector<platform::Weak<platform::Node>>& images,
          platform::Vec3 worldPosition) {
    platform::Vec3 screenPoint = engine.MainCamera().WorldToScreenPoint(worldPosition);
    auto& tweens = engine.Tweens();
    for (const auto& weakImage : images) {
        platform::Node* image = weakImage.Get();
        if (!image) continue;
        int dx = platform::Random::Range(-100, 100);
        int dy = platform::Random::Range(-200, 200);
        image->SetWorldPosition(screenPoint);
        tweens.Kill(*image);
        tweens.Scale(*image, 1, 0.2);
        tweens.Move(*image, screenPoint + platform::Vec3(static_cast<float>(dx), static_cast<float>(dy), 0), 0.2);
        // The landing comes up to 1.1 s later, when the image may be gone, so the callback holds
        // it weakly.
        platform::Weak<platform::Node> landed(image);
        platform::Engine* game = &engine;
        // The delay is at least as long as the 0.2 s scatter, so the two moves do not fight over
        // the position.
        tweens.LocalMove(*image, LandingPoint, 0.7)
            .SetDelay(platform::Random::Range(0.2f, 0.4f))
            .OnComplete([game, landed] {
                platform::Node* at = landed.Get();
                if (!at) return;
                game->Tweens().PunchScale(*at, platform::Vec3::Uniform(0.3f), 0.2, 2, 1);
                game->Tweens().Scale(*at, 0, 0.1).SetDelay(0.2);
            });
    }
}

}  // namespace flying_images

}  // namespace feedback
