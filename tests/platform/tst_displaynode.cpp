#include "platform/DisplayNode.h"
#include "support/Warnings.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>

using platform::DisplayNode;
using platform::GameEvent;

namespace {

class CountingNode : public DisplayNode {
public:
    int builds = 0;

protected:
    void onAddedToDisplay() override { ++builds; }
};

} // namespace

class TestDisplayNode : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    void eventWithOnlyTypeHasNoPayload() {
        const GameEvent e(GameEvent::Game_Data);
        QVERIFY(!e.hasData());
        QVERIFY(!e.bubbles());
        QVERIFY(!e.cancelable());
        QCOMPARE(e.text(), QString());
    }

    void cloneSharesPayloadAndFlags() {
        auto shared = std::make_shared<int>(7);
        const GameEvent e(GameEvent::Send_Data, QVariant::fromValue(shared), true, true);
        const GameEvent c = e.clone();
        QCOMPARE(c.type(), e.type());
        QCOMPARE(c.data().value<std::shared_ptr<int>>().get(), shared.get());
        QVERIFY(c.bubbles());
        QVERIFY(c.cancelable());
    }

    void reportsReachOnlyTheListeningParent() {
        DisplayNode grandparent;
        auto* parent = new DisplayNode(&grandparent);
        auto* child = new DisplayNode(parent);
        QStringList parentHeard;
        QStringList grandparentHeard;
        parent->listen(child, [&](const GameEvent& e) { parentHeard << e.text(); });
        grandparent.listen(parent, [&](const GameEvent& e) { grandparentHeard << e.text(); });
        child->dispatchGameData(QStringLiteral("logout"));
        QCOMPARE(parentHeard, QStringList{QStringLiteral("logout")});
        QVERIFY(grandparentHeard.isEmpty());

        parent->stopListening(child);
        child->dispatchGameData(QStringLiteral("again"));
        QCOMPARE(parentHeard.size(), 1);
    }

    void buildsOnceWhenFirstPlacedOnDisplay() {
        QGraphicsScene scene;
        auto* root = new DisplayNode;
        auto* node = new CountingNode;
        root->addChild(node);
        QCOMPARE(node->builds, 0);
        scene.addItem(root);
        QCOMPARE(node->builds, 1);
        root->removeChild(node);
        root->addChild(node);
        QCOMPARE(node->builds, 1);
        delete node;
    }

    void childOrderIsTheDisplayList() {
        DisplayNode root;
        auto* a = new DisplayNode;
        auto* b = new DisplayNode;
        auto* c = new DisplayNode;
        root.addChild(a);
        root.addChild(b);
        root.addChild(c);
        root.addChild(a); // to the top again
        QCOMPARE(root.childIndex(a), 2);
        QVERIFY(a->zValue() > c->zValue());
        root.addChildAt(c, 0);
        QCOMPARE(root.childAt(0), c);
        delete b;
        QCOMPARE(root.numChildren(), 2);
        QCOMPARE(root.childIndex(a), 1);
    }
};

QTEST_MAIN(TestDisplayNode)
#include "tst_displaynode.moc"
