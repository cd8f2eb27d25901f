/*
 * Changes the face values and the face-up state together and only then calls the faceChanged hook,
 * so a view reads a consistent tile. The constructors set the face without the hook, as a derived
 * override cannot be reached from there.
 */
#include "game/joc/components/rummy/TileModel.h"

namespace game::joc::components::rummy {

TileModel::TileModel(int code, bool joly)
    : _face(TileCode::fromParts(code, joly)) {}

TileModel::TileModel(const TileFace& face)
    : _face(face) {}

TileModel::~TileModel() = default;

void TileModel::setTileValue(int code, bool joly) {
    setFace(TileCode::fromParts(code, joly));
}

void TileModel::setValue(int number, int colour, bool joly) {
    _face = TileFace{number, colour, joly};
    _faceUp = true;
    faceChanged();
}

void TileModel::setTileBack() {
    _face.number = 0;
    _face.colour = 0;
    _faceUp = false;
    faceChanged();
}

void TileModel::setEnabled(bool on) {
    _enabled = on;
}

} // namespace game::joc::components::rummy
