/*
 * Hands the entry screen's two actions to the engine: loading the map scene and opening a link.
 */
#include "progress/map/EntryPoint.h"

#include "platform/Engine.h"
#include "platform/LinkOpener.h"
#include "shell/SceneNames.h"

namespace progress {

void EntryPoint::LoadMapScene() { GetEngine().LoadScene(shell::scenes::Map); }

void EntryPoint::OpenLing(std::string_view link) { GetEngine().Links().Open(link); }

}  // namespace progress
