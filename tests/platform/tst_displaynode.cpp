/*
 * Checks that a display node keeps one child order behind its indexes and z values, builds itself
 * once, and passes a report up a single level. The tree tests hang heap-made children under a
 * root, so destroying the root frees whatever is still attached to it. Two helper subclasses
 * override virtual hooks and count the calls, which makes work visible that leaves no other trace.
 * Only the tests for building and for departing children need a scene.
 */
#include "platform/DisplayNode.h"
#include "support/Warnings.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>

using platform::DisplayNode;
using protocol::GameEvent;

namespace {

class CountingNode : public DisplayNode {
public:
    int builds = 0;

protected:
    void onAddedToDisplay() override { ++builds; }
};

// Counts the changes of its place in the display list.
class StackWatch : public DisplayNode {
public:
    int restacks = 0;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
        if (change == ItemZValueChange)
            ++restacks;
        // For a z value change Qt applies the value returned here, so the base result has to be
        // passed on.
        return DisplayNode::itemChange(change, value);
    }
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
        // Comparing the raw pointers later shows that the clone holds this same int, not an equal
        // copy of it.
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
        // The grandparent listens to the parent, not to the child, so a report from the child must
        // not climb to it.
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
        // The second placement happens with root already in the scene, so a build tied to every
        // arrival would count 2 here.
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
        // The order was b, c, a; moving c to the front gives c, b, a. Without b, a then drops from
        // index 2 to 1.
        root.addChildAt(c, 0);
        QCOMPARE(root.childAt(0), c);
        delete b;
        QCOMPARE(root.numChildren(), 2);
        QCOMPARE(root.childIndex(a), 1);
    }

    // A child that goes, deleted or taken elsewhere, leaves the others in their order and untouched: it
    // may be going from inside its own destructor, when nothing may call into its siblings or owner.
    void aChildThatGoesLeavesTheOthersUntouched_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("deleted") << true;
        QTest::newRow("taken by another node") << false;
    }
    void aChildThatGoesLeavesTheOthersUntouched() {
        QFETCH(bool, deleted);
        QGraphicsScene scene;
        auto* root = new DisplayNode;
        scene.addItem(root);
        DisplayNode other;
        auto* a = new StackWatch;
        auto* b = new DisplayNode;
        auto* c = new StackWatch;
        root->addChild(a);
        root->addChild(b);
        root->addChild(c);
        // Adding the children may itself set z values, so the counts start afresh just before b
        // goes.
        a->restacks = c->restacks = 0;
        if (deleted)
            delete b;
        else
            b->setParentItem(&other);
        QCOMPARE(a->restacks, 0);
        QCOMPARE(c->restacks, 0);
        QCOMPARE(root->numChildren(), 2);
        QCOMPARE(root->childAt(0), a);
        QCOMPARE(root->childAt(1), c);
        QVERIFY(a->zValue() < c->zValue());
        delete root;
    }
};

QTEST_MAIN(TestDisplayNode)
#include "tst_displaynode.moc"
