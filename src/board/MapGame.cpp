// The one operation of Map that reads the game state. It stays in its own file so that programs
// that use the board without the rules (the authoring tool, the board's tests) do not pull the
// rules in: link nyxor_board normally there, not as a whole archive.
#include "board/Map.h"
#include "platform/engine/Log.h"
#include "rules/GameData.h"

void Map::PlaceNyxorOnScene() {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("Map: there is no GameData in the scene; the figure cannot be placed.", this);
        return;
    }
    PlaceNyxorOnScene(game->m_iCurrentNyxorPos());
}
