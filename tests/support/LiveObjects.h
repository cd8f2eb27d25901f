#pragma once

// Every QObject of the process, from the moment one of these is made until it goes: Qt calls its
// object hooks (the ones debugging tools use) from every QObject's constructor and destructor. With it a
// test can ask which objects made after a mark are still alive, and which objects of this thread have a
// timer registered with the event dispatcher, whatever owns them (a QTimer member has no parent to find
// it by; a single-shot call makes an object of its own).
//
// One at a time; not for objects made before it.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

namespace testsupport {

class LiveObjects {
public:
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // Qt has the hooks (false: nothing is recorded).
    static bool supported();

    // Objects made from now on have a serial above the mark.
    quint64 mark() const;
    // The objects made after the mark that are still alive (of any thread).
    QList<QObject*> madeSince(quint64 mark) const;
    int count() const;
    // When a live object was made; 0 for one that is gone (or was made before the registry).
    quint64 serialOf(const QObject* object) const;

    struct Timer {
        QObject* owner = nullptr;
        int id = 0;
        int intervalMs = 0;
        quint64 serial = 0; // when its owner was made
        QString describe() const;
    };
    // The timers registered with this thread's event dispatcher, for objects this registry saw made;
    // keep(owner) chooses (all without it).
    QList<Timer> activeTimers(const std::function<bool(QObject*)>& keep = {}) const;

    // "Class 'name' < parent class < ..." up to four levels.
    static QString describe(const QObject* object);
};

} // namespace testsupport
