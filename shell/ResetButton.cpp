#include "shell/ResetButton.h"

#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "progress/SavedProgress.h"
#include "shell/SceneNames.h"

namespace shell {

void ResetButton::ResetSaves() {
    progress::SavedProgress progress(GetEngine());
    {
        // Erased as a whole, with whatever the erase makes the game write again.
        auto batch = progress.Batch();
        progress.DeleteAll();
    }
    GetEngine().GetHaptics().SetEnabled(progress.VibrationOn());
    GetEngine().LoadScene(scene_names::SplashPosition);
}

}  // namespace shell
