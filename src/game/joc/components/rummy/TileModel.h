#pragma once

#include "game/joc/components/rummy/Constants.h"
#include "protocol/rummy/TileCode.h"

#include <QPointF>

namespace game::joc::components::rummy {

// The tile codes and faces of the wire, shared with the servers.
using protocol::rummy::TileCode;
using protocol::rummy::TileFace;

// Everything a tile knows, without any drawing: its face values, whether it is face up, its turn state,
// whether it takes pointer input, the joker's temporary unlock and the at-discard mark. `Tile` is the
// scene item over it; rules and tests use these members directly.
class TileModel {
public:
    // number floor(code / 4), colour code mod 4; a joker's code is passed already divided by 100
    // (`TileModel(3, true)` for the received code 300). Use TileCode::decode for codes from the server.
    explicit TileModel(int code = 0, bool joly = false);
    explicit TileModel(const TileFace& face);
    virtual ~TileModel();
    TileModel(const TileModel&) = delete;
    TileModel& operator=(const TileModel&) = delete;

    // Face up with the face of (code, joly), as the constructor reads it.
    void setTileValue(int code, bool joly);
    // Face up with these face values (the drop rules give a table joker its assumed value this way).
    void setValue(int number, int colour, bool joly);
    void setFace(const TileFace& face) { setValue(face.number, face.colour, face.joly); }
    // Face down: number and colour become 0, the joker flag stays.
    void setTileBack();

    bool isTileJoly() const { return _face.joly; }
    int getValue() const { return _face.number; }
    int getColor() const { return _face.colour; }
    // number * 4 + colour of the current face values (3 for a joker that stands for nothing).
    int getBigValue() const { return TileCode::bigValue(_face); }
    const TileFace& face() const { return _face; }
    bool isFaceUp() const { return _faceUp; }

    // The codes this tile is written with in a board image, by area.
    int tableCode() const { return TileCode::tableCode(_face); }
    int rackCode() const { return TileCode::rackCode(_face); }
    int stripCode() const { return TileCode::stripCode(_face); }

    TurnState turnState() const { return _turnState; }
    void setTurnState(TurnState state) { _turnState = state; }

    bool enabled() const { return _enabled; }
    virtual void setEnabled(bool on);

    // The rotation a tile move carried (always 0); stored only.
    int rotate() const { return _rotate; }
    void setRotate(int degrees) { _rotate = degrees; }

    // A table joker swapped out of its formation this turn, which may therefore be moved.
    bool flagTemporarilyIsUnlockedForJoly() const { return _flagTemporarilyIsUnlockedForJoly; }
    void setFlagTemporarilyIsUnlockedForJoly(bool on) { _flagTemporarilyIsUnlockedForJoly = on; }

    // Just dropped on the strip as the player's discard.
    bool getTileAtDiscard() const { return _tileAtDiscard; }
    void setTileAtDiscard(bool on) { _tileAtDiscard = on; }

    // Where the tile was (table coordinates) when a drag started; the getter returns a copy.
    QPointF getLastGlobalPoint() const { return _lastGlobalPoint; }
    void storeLastGlobalPoint(QPointF point) { _lastGlobalPoint = point; }

protected:
    // Hooks for the view: the face values or face-up state changed.
    virtual void faceChanged() {}

private:
    TileFace _face;
    bool _faceUp = true;
    TurnState _turnState = TurnState::NONE;
    bool _enabled = true;
    int _rotate = 0;
    bool _flagTemporarilyIsUnlockedForJoly = false;
    bool _tileAtDiscard = false;
    QPointF _lastGlobalPoint;
};

} // namespace game::joc::components::rummy
