/*
 * Passes the entry screen's button actions on to the engine's scene loader and link opener.
 */
#include "map/EntryPoint.h"

#include "platform/Engine.h"
#include "platform/LinkOpener.h"
#include "shell/SceneNames.h"

namespace map {

void EntryPoint::LoadMapScene() { GetEngine().LoadScene(shell::scene_names::Map); }

void EntryPoint::OpenLing(std::string_view link) { GetEngine().Links().Open(link); }

}  // namespace map
