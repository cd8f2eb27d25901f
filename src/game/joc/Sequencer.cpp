#include "game/joc/Sequencer.h"

#include "platform/FrameTicker.h"
#include "platform/Motion.h"

#include <QGraphicsObject>

#include <algorithm>
#include <exception>
#include <utility>

namespace game::joc {

namespace {

Sequencer* g_override = nullptr;

// The next object up: the nearest display-tree ancestor that is an object, else the QObject parent.
const QObject* upward(const QObject* object) {
    if (const auto* item = qobject_cast<const QGraphicsObject*>(object)) {
        for (const QGraphicsItem* up = item->parentItem(); up; up = up->parentItem()) {
            if (const QGraphicsObject* upObject = up->toGraphicsObject())
                return upObject;
        }
    }
    return object->parent();
}

bool isUnder(const QObject* object, const QObject* owner) {
    for (const QObject* o = object; o; o = upward(o)) {
        if (o == owner)
            return true;
    }
    return false;
}

} // namespace

Sequencer::Sequencer(Clock clock, QObject* parent)
    : QObject(parent)
    , _clock(std::move(clock)) {
    // The paced clock of the animations (real milliseconds in the application).
    if (!_clock)
        _clock = [] { return platform::motion::pacedMs(); };
}

Sequencer::~Sequencer() {
    if (g_override == this)
        g_override = nullptr;
    // Let the frame tick stop now that nobody may need it.
    QObject::disconnect(_frame);
}

Sequencer* Sequencer::getInstance() {
    if (g_override)
        return g_override;
    // Lives to the end of the application.
    static Sequencer* const instance = new Sequencer();
    return instance;
}

Sequencer* Sequencer::setInstance(Sequencer* instance) {
    return std::exchange(g_override, instance);
}

Sequencer::StepPtr Sequencer::makeStep(QObject* object, Operation func, double delay) const {
    auto step = std::make_shared<Step>();
    step->object = object;
    step->hasReceiver = object != nullptr;
    step->func = std::move(func);
    step->delay = delay;
    step->insertTime = _clock();
    return step;
}

void Sequencer::insertInSequence(QObject* object, Operation func, double delay) {
    _steps.push_back(makeStep(object, std::move(func), delay));
    updateTicking();
}

void Sequencer::inserInPosition(QObject* object, Operation func, double delay, int index) {
    const auto at = std::clamp<qsizetype>(index, 0, qsizetype(_steps.size()));
    _steps.insert(_steps.begin() + at, makeStep(object, std::move(func), delay));
    updateTicking();
}

void Sequencer::removeSteps(const QObject* owner) {
    if (!owner || _steps.empty())
        return;
    const StepPtr head = _steps.front();
    std::erase_if(_steps, [&](const StepPtr& step) {
        return step->hasReceiver && (step->object.isNull() || isUnder(step->object.data(), owner));
    });
    if (!_steps.empty() && _steps.front() != head)
        headLeft();
    updateTicking();
}

void Sequencer::tick() {
    // A step's operation that spins an event loop must not see the queue move under it.
    if (_running)
        return;

    // Steps whose receiver went before their turn leave without running.
    bool dropped = false;
    while (!_steps.empty() && isGone(*_steps.front())) {
        _steps.erase(_steps.begin());
        dropped = true;
    }
    if (dropped && !_steps.empty())
        headLeft();

    if (_steps.empty()) {
        updateTicking();
        return;
    }

    const StepPtr head = _steps.front();
    if (!head->executed) {
        _running = true;
        // A step that fails counts as run: it waits out its pause and leaves like any other, and the
        // queue goes on with the next one.
        try {
            if (head->func)
                head->func();
        } catch (const std::exception& error) {
            qWarning("A queued step failed: %s", error.what());
        } catch (...) {
            qWarning("A queued step failed");
        }
        _running = false;
        head->executed = true;
    }

    // The operation may have removed its own step.
    if (!_steps.empty() && _steps.front() == head) {
        const qint64 now = _clock();
        if (double(now - head->insertTime) > head->delay * 1000.0) {
            _steps.erase(_steps.begin());
            headLeft();
        }
    }
    updateTicking();
}

void Sequencer::headLeft() {
    // Every waiting step counts its pause from the moment it becomes the head.
    const qint64 now = _clock();
    for (const StepPtr& step : _steps)
        step->insertTime = now;
}

void Sequencer::updateTicking() {
    if (_steps.empty()) {
        if (_frame) {
            QObject::disconnect(_frame);
            _frame = {};
        }
    } else if (!_frame) {
        _frame =
            connect(&platform::FrameTicker::instance(), &platform::FrameTicker::tick, this, &Sequencer::tick);
    }
}

} // namespace game::joc
