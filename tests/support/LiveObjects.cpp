/*
 * Puts two functions into Qt's hook table and keeps a map from each live QObject to a serial
 * number. The constructor saves the hooks it finds and the destructor puts them back; in between,
 * added() and removed() update the map and then call the saved ones. The queries read the map
 * under the same lock, since objects come and go on any thread. Where the hooks are not supported
 * there is no registry, and the queries answer 0 or an empty list.
 */
#include "support/LiveObjects.h"

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <mutex>
#include <unordered_map>

// Qt's table of hooks for debugging tools (exported by Qt Core; its layout is versioned by its first
// entry). Entries 3 and 4 are called with every QObject as it is made and as it goes.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace testsupport {

namespace {

constexpr int HOOK_VERSION = 0;
constexpr int HOOK_SIZE = 1;
constexpr int ADD_OBJECT = 3;
constexpr int REMOVE_OBJECT = 4;

using ObjectHook = void (*)(QObject*);

// Serials start at 1, which leaves 0 free to mean an object not in the map.
struct Registry {
    std::mutex lock;
    std::unordered_map<QObject*, quint64> objects;
    quint64 made = 0;
    quintptr savedAdd = 0;
    quintptr savedRemove = 0;
};

Registry* g_registry = nullptr;

void chain(quintptr hook, QObject* object) {
    if (hook)
        reinterpret_cast<ObjectHook>(hook)(object);
}

void added(QObject* object) {
    Registry* r = g_registry;
    if (!r)
        return;
    {
        // The object is still in its QObject constructor, so only its address is used. An address
        // used again gets a new serial. The lock ends before chain(), so a saved hook that makes a
        // QObject itself does not block on it.
        const std::lock_guard guard(r->lock);
        r->objects[object] = ++r->made;
    }
    chain(r->savedAdd, object);
}

void removed(QObject* object) {
    Registry* r = g_registry;
    if (!r)
        return;
    {
        const std::lock_guard guard(r->lock);
        // Objects older than the registry come here too; erasing an unknown address does nothing.
        r->objects.erase(object);
    }
    chain(r->savedRemove, object);
}

} // namespace

bool LiveObjects::supported() {
    // The table must reach past index 4, so its size has to be at least 5.
    return qtHookData[HOOK_VERSION] >= 1 && qtHookData[HOOK_SIZE] > quintptr(REMOVE_OBJECT);
}

LiveObjects::LiveObjects() {
    Q_ASSERT(!g_registry);
    if (!supported())
        return;
    // The registry and the saved hooks must be in place before the table points here, because
    // added() and removed() use both.
    g_registry = new Registry;
    g_registry->savedAdd = qtHookData[ADD_OBJECT];
    g_registry->savedRemove = qtHookData[REMOVE_OBJECT];
    qtHookData[ADD_OBJECT] = reinterpret_cast<quintptr>(&added);
    qtHookData[REMOVE_OBJECT] = reinterpret_cast<quintptr>(&removed);
}

LiveObjects::~LiveObjects() {
    if (!g_registry)
        return;
    // The hooks go back first, so that Qt no longer calls in here when the registry is deleted.
    qtHookData[ADD_OBJECT] = g_registry->savedAdd;
    qtHookData[REMOVE_OBJECT] = g_registry->savedRemove;
    delete std::exchange(g_registry, nullptr);
}

quint64 LiveObjects::mark() const {
    if (!g_registry)
        return 0;
    const std::lock_guard guard(g_registry->lock);
    return g_registry->made;
}

QList<QObject*> LiveObjects::madeSince(quint64 mark) const {
    QList<QObject*> out;
    if (!g_registry)
        return out;
    const std::lock_guard guard(g_registry->lock);
    // After a mark of 5, the next object gets serial 6 and is listed.
    for (const auto& [object, serial] : g_registry->objects)
        if (serial > mark)
            out << object;
    return out;
}

int LiveObjects::count() const {
    if (!g_registry)
        return 0;
    const std::lock_guard guard(g_registry->lock);
    return int(g_registry->objects.size());
}

quint64 LiveObjects::serialOf(const QObject* object) const {
    if (!g_registry)
        return 0;
    const std::lock_guard guard(g_registry->lock);
    // The cast only fits the map's key type; the object is not touched, so a pointer to a deleted
    // one may be asked about.
    const auto it = g_registry->objects.find(const_cast<QObject*>(object));
    return it == g_registry->objects.end() ? 0 : it->second;
}

QList<LiveObjects::Timer> LiveObjects::activeTimers(const std::function<bool(QObject*)>& keep) const {
    QList<Timer> out;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!g_registry || !dispatcher)
        return out;
    std::vector<std::pair<QObject*, quint64>> objects;
    {
        // Works on a copy, as keep() runs outside code: a QObject made there would call added(),
        // which needs this lock.
        const std::lock_guard guard(g_registry->lock);
        objects.assign(g_registry->objects.begin(), g_registry->objects.end());
    }
    // The dispatcher only compares the pointer; an object is looked into only once it has a timer here,
    // which makes it one of this thread's, alive while this runs.
    for (const auto& [object, serial] : objects) {
        const QList<QAbstractEventDispatcher::TimerInfo> timers = dispatcher->registeredTimers(object);
        if (timers.isEmpty() || (keep && !keep(object)))
            continue;
        for (const auto& t : timers)
            out.push_back({object, t.timerId, t.interval, serial});
    }
    return out;
}

QString LiveObjects::Timer::describe() const {
    return QStringLiteral("%1 (timer every %2 ms)").arg(LiveObjects::describe(owner)).arg(intervalMs);
}

QString LiveObjects::describe(const QObject* object) {
    QStringList chain;
    // The walk goes from the object up through its parents, so the object's own class comes first.
    for (int depth = 0; object && depth < 4; ++depth, object = object->parent()) {
        QString part = QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            part += QStringLiteral(" '%1'").arg(object->objectName());
        chain << part;
    }
    return chain.join(QStringLiteral(" < "));
}

} // namespace testsupport
