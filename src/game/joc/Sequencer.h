#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace game::joc {

// The table's step queue: the effects of server lines run here one after another, each followed by a
// pause of its own, so that each is shown whole before the next starts.
//
// On every frame tick the first step (the head) runs once; it stays the head until more than its delay
// has passed since it became the head, and only then leaves. At most one step runs per tick. A step
// holds its receiver weakly: a step whose receiver is destroyed before its turn is dropped without
// running (a head that already ran still waits out its pause). The queue listens to the application's
// frame tick only while it holds steps.
class Sequencer : public QObject {
    Q_OBJECT
public:
    using Operation = std::function<void()>;
    using Clock = std::function<qint64()>; // milliseconds, never going back

    // With no clock, the paced clock of the animations (platform::motion::pacedMs).
    explicit Sequencer(Clock clock = {}, QObject* parent = nullptr);
    ~Sequencer() override;

    // The one queue of the application, made at the first call (or the one a test installed).
    static Sequencer* getInstance();
    // Makes getInstance() answer the given queue; nullptr returns to the application's own. Answers the
    // queue installed before (nullptr for the application's own).
    static Sequencer* setInstance(Sequencer* instance);

    // Installs a queue for as long as it lives, then puts back the one installed before.
    class ScopedInstance {
    public:
        explicit ScopedInstance(Sequencer* instance)
            : _previous(setInstance(instance)) {}
        ~ScopedInstance() { setInstance(_previous); }
        ScopedInstance(const ScopedInstance&) = delete;
        ScopedInstance& operator=(const ScopedInstance&) = delete;

    private:
        Sequencer* _previous;
    };

    // Appends a step. A null receiver makes a step that always runs (a pause of its own).
    void insertInSequence(QObject* object, Operation func, double delay = 0.0);
    // Inserts a step at the index (the head is 0, 1 is right behind it); an index past the end appends.
    void inserInPosition(QObject* object, Operation func, double delay, int index);

    // The same with a member function of the receiver and its arguments, copied when the step is made.
    // Without a receiver there is nothing to run it on: the step keeps only its pause.
    template <typename T, typename R, typename... P, typename... A>
    void insertInSequence(T* object, R (T::*func)(P...), std::tuple<A...> params, double delay = 0.0) {
        insertInSequence(object, object ? bind(object, func, std::move(params)) : Operation{}, delay);
    }
    template <typename T, typename R, typename... P, typename... A>
    void inserInPosition(T* object, R (T::*func)(P...), std::tuple<A...> params, double delay, int index) {
        inserInPosition(object, object ? bind(object, func, std::move(params)) : Operation{}, delay, index);
    }

    // Drops every step, the head included, whose receiver is the given object or lies under it (as a
    // QObject child or in the display tree). A table calls it when it is cleaned up.
    void removeSteps(const QObject* owner);

    // One frame: runs or retires the head. The frame tick calls it; tests call it directly.
    void tick();

    int size() const { return int(_steps.size()); }
    bool isEmpty() const { return _steps.empty(); }
    bool isTicking() const { return bool(_frame); }

private:
    struct Step {
        QPointer<QObject> object;
        bool hasReceiver = false;
        Operation func;
        double delay = 0.0;
        qint64 insertTime = 0;
        bool executed = false;
    };
    using StepPtr = std::shared_ptr<Step>;

    template <typename T, typename R, typename... P, typename... A>
    static Operation bind(T* object, R (T::*func)(P...), std::tuple<A...> params) {
        static_assert(std::is_base_of_v<QObject, T>, "a step's receiver is a QObject");
        return [object, func, params = std::move(params)]() {
            std::apply([&](const auto&... args) { (object->*func)(args...); }, params);
        };
    }

    StepPtr makeStep(QObject* object, Operation func, double delay) const;
    // Not run yet, and its receiver is destroyed.
    static bool isGone(const Step& step) {
        return !step.executed && step.hasReceiver && step.object.isNull();
    }
    void headLeft();
    void updateTicking();

    Clock _clock;
    QMetaObject::Connection _frame; // to the frame tick, while steps are held
    std::vector<StepPtr> _steps;
    bool _running = false; // a step's operation is running
};

} // namespace game::joc
