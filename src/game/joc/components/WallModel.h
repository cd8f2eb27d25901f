#pragma once

#include <QPointF>

#include <optional>
#include <vector>

namespace game::joc::components {

// The wall's rules without any drawing: fifteen stacks of seven face-down tiles (each named by its place
// in the row at creation, 0..14, so that a test can follow it), the indicator tile and where it lies,
// the draws, the lay-out from a count and the refill. DealManager shows it and animates its changes.
//
// Positions are in the wall's own coordinates (its origin lies at (50, 180) of the table).
class WallModel {
public:
    static constexpr int STACKS = 15;
    static constexpr int STACK_TILES = 7;
    static constexpr int DEALT_STACKS = 8;
    static constexpr double ROW_STEP = 32;
    // The pile: every stack but the indicator's at (0, -170), the indicator's at (30, -170).
    static constexpr QPointF PILE_POINT{0, -170};
    static constexpr QPointF INDICATOR_STACK_POINT{30, -170};
    // The indicator before a deal, and once its stack has been reached.
    static constexpr QPointF INDICATOR_ROW_POINT{520, 0};
    static constexpr QPointF INDICATOR_ASIDE_POINT{-10, -170};
    // Table points of a draw: the pile, or the indicator's stack when it is the only one left.
    static constexpr QPointF DRAW_POINT{50, 10};
    static constexpr QPointF LAST_STACK_DRAW_POINT{80, 10};

    enum class Layout { Row, Pile };
    enum class IndicatorPlace { FaceDownInRow, OnStack, Aside };

    struct Stack {
        int id = 0; // its place in the row when it was made (refills number theirs 0..14 again)
        int count = 0;
        bool holdsIndicator = false; // the indicator lies on top, as an eighth tile
        QPointF point;
    };

    // One stack of the deal: it goes to a screen position (0 is mine).
    struct DealtStack {
        int id = 0;
        int position = 0;
        QPointF point; // where it flies
        bool hidden = false;
    };
    // Everything the deal animation shows, worked out at once.
    struct DealPlan {
        int k = 0;            // the stack that receives the indicator
        int furtherStack = 0; // the stack that gets an eighth tile
        bool indicatorFaceUp = true;
        bool indicatorJoker = false;
        std::vector<DealtStack> dealt;             // in the order they fly
        std::vector<std::pair<int, double>> ranks; // (stack id, x) in the order the stacks close ranks
        std::vector<int> orderAfterDeal;           // the list once the dealt stacks are gone
    };

    struct Draw {
        bool tookTile = false;       // a face-down tile came off (false on an empty wall)
        bool indicatorMoved = false; // the indicator went aside first
        int stackId = -1;
        bool stackEmptied = false;
        QPointF point = LAST_STACK_DRAW_POINT; // table point of the stack drawn from
        QPointF stackPoint;                    // the same in wall coordinates
    };

    // The deal points by screen position (wall coordinates), and where an opponent's draw flies.
    static QPointF dealPoint(int position, int stackForMe);
    static QPointF opponentDrawPoint(int position);

    WallModel();

    // Back to the row of fifteen full stacks, the indicator face down (a wall already so is kept).
    // True when the stacks were made anew.
    bool initialize();
    // The deal for this indicator code (a plain tile 4..55; anything else deals from stack 0): the
    // stacks dealt leave, the rest close ranks and gather into the pile. The model is in its end state
    // at once; the plan says what to show on the way.
    DealPlan startDeal(int code, int startSeat);
    // The next face-down tile off the first stack.
    Draw draw();
    // Lays the wall out from a count, for a list of full stacks without the indicator.
    void layOut(int code, int count);
    // Refills an empty wall: fifteen new full stacks, then the lay-out from the count.
    void refill(int count);

    // The tiles the stacks hold, the indicator while it lies on its stack, plus one: 1 means empty.
    int tilesNumber() const;
    // The counter's number (the pile's tiles without the indicator's stack), none while it is hidden.
    std::optional<int> counter() const;
    bool counterShown() const { return _counterShown; }

    const std::vector<Stack>& stacks() const { return _stacks; }
    std::vector<int> order() const;
    Layout layout() const { return _layout; }
    IndicatorPlace indicatorPlace() const { return _indicatorPlace; }
    int indicatorCode() const { return _indicatorCode; }
    bool indicatorFaceUp() const { return _indicatorFaceUp; }
    bool indicatorJoker() const { return _indicatorJoker; }
    // Where a stack lies now (row or pile).
    static QPointF pilePoint(const Stack& stack) {
        return stack.holdsIndicator ? INDICATOR_STACK_POINT : PILE_POINT;
    }

    // The stack that receives the indicator for a code: floor(code / 4) - 1, or 0 outside 4..55.
    static int indicatorStack(int code);

private:
    void newRow();
    void gather();
    int indexOf(int id) const;

    std::vector<Stack> _stacks;
    Layout _layout = Layout::Row;
    IndicatorPlace _indicatorPlace = IndicatorPlace::FaceDownInRow;
    int _indicatorCode = 0;
    bool _indicatorFaceUp = false;
    bool _indicatorJoker = false;
    bool _counterShown = false;
};

} // namespace game::joc::components
