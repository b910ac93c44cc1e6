/*
 * Exercises the media list tree: ZuMediaList holds rows of ZuMediaListItem (ZuMedia and
 * ZuMediaGroup items), and each item has its own childList whose ownerItem is that item, so lists
 * nest into a tree. The helpers build named items and append them with fill. The order helper
 * renders a list as "A,B,C" and checks that each item's row matches its index. SignalLog connects
 * to item and list signals and flattens them into one comma-separated string, so a test can
 * compare both which signals fired and their order. Tests cover insert, move, remove and clear,
 * enabled-flag propagation, selection, presence queries, navigation, preview pictures, deletion
 * and the built-in group pictures.
 */
#include <QImage>
#include <QPointer>

#include "media/ZuMedia.h"
#include "media/ZuMediaGroup.h"
#include "media/ZuMediaList.h"
#include "tests/support/ZuTestMain.h"

namespace {

// Records the tree's signals in the order they arrive, as "name+" / "name-" for the
// enabled flag, "name*" / "name." for selection and "name:count" / "name:order" for lists.
class SignalLog : public QObject
{
public:
    // The name is captured when connecting, so the log keeps using the objectName the item had at
    // that moment.
    void watch(ZuMediaListItem *p_item)
    {
        const QString name = p_item->objectName();
        connect(p_item, &ZuMediaListItem::sEnabledChanged, this,
                [this, name](bool p_on) { entries << name + (p_on ? "+" : "-"); });
        connect(p_item, &ZuMediaListItem::sSelectedChanged, this,
                [this, name](bool p_on) { entries << name + (p_on ? "*" : "."); });
    }
    // The caller supplies the label used for this list's entries.
    void watch(ZuMediaList *p_list, const QString &p_name)
    {
        connect(p_list, &ZuMediaList::sItemCountChanged, this,
                [this, p_name] { entries << p_name + ":count"; });
        connect(p_list, &ZuMediaList::sItemOrderChanged, this,
                [this, p_name] { entries << p_name + ":order"; });
    }
    // Gives an empty string when nothing has been logged, which tests use to assert silence.
    QString text() const { return entries.join(','); }

    QStringList entries;
};

// Allocated on the heap because a list deletes its items, as the remove and destruction tests
// check. The third argument is what isRemovedWhenEmpty reports, as groupPictures shows.
ZuMediaGroup *group(const QString &p_name)
{
    auto *g = new ZuMediaGroup(p_name, MediaGroupCut, true);
    g->setObjectName(p_name);
    return g;
}

ZuMedia *media(const QString &p_name)
{
    auto *m = new ZuMedia;
    m->setObjectName(p_name);
    return m;
}

// "A,B,C" from the names of the items, after checking that every row equals its index.
QString order(const ZuMediaList &p_list)
{
    QStringList names;
    for (int i = 0; i < p_list.count(); ++i) {
        // On a mismatch the diagnostic string replaces the names, so the caller's comparison fails
        // and shows which row was wrong.
        if (p_list.itemAt(i)->row() != i) {
            return QStringLiteral("row of %1 is %2").arg(i).arg(p_list.itemAt(i)->row());
        }
        names << p_list.itemAt(i)->objectName();
    }
    return names.join(',');
}

void fill(ZuMediaList &p_list, const QString &p_names)
{
    // SkipEmptyParts makes "" yield an empty list, and index -1 appends each item.
    for (const QString &name : p_names.split(',', Qt::SkipEmptyParts)) {
        p_list.insertItem(media(name), -1);
    }
}

} // namespace

class TestMediaList : public QObject
{
    Q_OBJECT
private slots:
    void insert_data();
    void insert();
    void insertRefusesNullAndDuplicates();
    void parentListIsTheFirstList();
    void move_data();
    void move();
    void remove_data();
    void remove();
    void clearKeepsItemsThatMustStay();
    void enabledFlag_data();
    void enabledFlag();
    void enabledChangeRunsUpToTheTop();
    void selectionStaysWithTheItem();
    void presenceTests_data();
    void presenceTests();
    void treeNavigation();
    void previewImageReplacement();
    void destroyingAnItemDeletesItsChildrenSilently();
    void groupPictures_data();
    void groupPictures();
};

void TestMediaList::insert_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    // Index -1, the count itself and any larger index all append.
    QTest::newRow("append to three") << "A,B,C" << -1 << "A,B,C,X";
    QTest::newRow("index at count appends") << "A,B,C" << 3 << "A,B,C,X";
    QTest::newRow("index beyond count appends") << "A,B,C" << 9 << "A,B,C,X";
    // Inserting in the middle shifts later items, and order checks that their rows were
    // renumbered.
    QTest::newRow("insert at 1 renumbers") << "A,B,C" << 1 << "A,X,B,C";
    QTest::newRow("insert at 0") << "A,B,C" << 0 << "X,A,B,C";
    QTest::newRow("into empty list") << "" << 0 << "X";
}

void TestMediaList::insert()
{
    QFETCH(QString, initial);
    QFETCH(int, index);
    ZuMediaList list(nullptr);
    fill(list, initial);
    SignalLog log;
    log.watch(&list, "L");
    ZuMedia *item = media("X");
    QVERIFY(list.insertItem(item, index));
    QTEST(order(list), "expected");
    // Insertion sets parentList and emits only the count signal, no order signal.
    QCOMPARE(item->parentList(), &list);
    QCOMPARE(log.text(), QString("L:count"));
}

void TestMediaList::insertRefusesNullAndDuplicates()
{
    ZuMediaList list(nullptr);
    fill(list, "A,B");
    SignalLog log;
    log.watch(&list, "L");
    QVERIFY(!list.insertItem(nullptr, 0));
    // itemAt(1) is already in the list, so re-inserting it is refused like null, with no change
    // and no signal.
    QVERIFY(!list.insertItem(list.itemAt(1), 0));
    QCOMPARE(order(list), QString("A,B"));
    QCOMPARE(log.text(), QString());
}

void TestMediaList::parentListIsTheFirstList()
{
    ZuMediaList first(nullptr);
    ZuMediaList second(nullptr);
    ZuMedia *item = media("A");
    QVERIFY(first.insertItem(item, -1));
    // Once inserted, the item keeps its first list: neither another list nor null replaces it.
    item->setParentList(&second);
    item->setParentList(nullptr);
    QCOMPARE(item->parentList(), &first);
    // Held by two lists, the item would be deleted twice.
    SignalLog log;
    log.watch(&second, "second");
    // Insertion into a second list is refused outright, so no signal is emitted either.
    QVERIFY(!second.insertItem(item, -1));
    QVERIFY(second.isEmpty());
    QCOMPARE(log.text(), QString());
}

void TestMediaList::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("signalled");
    // A move between two existing rows exchanges them: 0 to 2 gives C,B,A with the middle item
    // staying, and 2 to 0 gives the same.
    QTest::newRow("0 to 2 swaps") << 0 << 2 << true << "C,B,A"
                                  << "L:order";
    QTest::newRow("2 to 0 swaps") << 2 << 0 << true << "C,B,A"
                                  << "L:order";
    QTest::newRow("neighbours") << 1 << 2 << true << "A,C,B"
                                << "L:order";
    // A target equal to the count instead takes the item out and appends it, shifting the others
    // up, so A goes from the front to the end.
    QTest::newRow("to the count moves to the end") << 0 << 3 << true << "B,C,A"
                                                   << "L:order";
    // Moving to the same place succeeds but emits nothing.
    QTest::newRow("same place") << 1 << 1 << true << "A,B,C"
                                << "";
    // A source outside 0..count-1, or a target below 0 or above the count, returns false and
    // leaves the list as it was.
    QTest::newRow("target beyond count") << 0 << 4 << false << "A,B,C"
                                         << "";
    QTest::newRow("source at count") << 3 << 0 << false << "A,B,C"
                                     << "";
    QTest::newRow("negative source") << -1 << 0 << false << "A,B,C"
                                     << "";
    QTest::newRow("negative target") << 0 << -1 << false << "A,B,C"
                                     << "";
}

void TestMediaList::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    ZuMediaList list(nullptr);
    fill(list, "A,B,C");
    SignalLog log;
    log.watch(&list, "L");
    QTEST(list.moveItem(from, to), "result");
    QTEST(order(list), "expected");
    QTEST(log.text(), "signalled");
}

void TestMediaList::remove_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("expected");
    QTest::newRow("middle renumbers") << 1 << true << true << "A,C";
    QTest::newRow("last") << 2 << true << true << "A,B";
    QTest::newRow("not removable") << 1 << false << false << "A,B,C";
    QTest::newRow("out of range") << 3 << true << false << "A,B,C";
    QTest::newRow("negative") << -1 << true << false << "A,B,C";
}

void TestMediaList::remove()
{
    QFETCH(int, index);
    QFETCH(bool, removable);
    QFETCH(bool, result);
    ZuMediaList list(nullptr);
    fill(list, "A,B,C");
    // The QPointer becomes null once the item is deleted, which is how the check below sees
    // deletion. The guard lets the out-of-range rows run with no item.
    QPointer<ZuMediaListItem> item = list.itemAt(index);
    if (item) {
        item->setRemovable(removable);
    }
    SignalLog log;
    log.watch(&list, "L");
    QCOMPARE(list.removeAt(index), result);
    QTEST(order(list), "expected");
    // Only a successful removal emits the count signal.
    QCOMPARE(log.text(), result ? QString("L:count") : QString());
    if (result) {
        QVERIFY2(item.isNull(), "a removed item is deleted at once");
    }
}

void TestMediaList::clearKeepsItemsThatMustStay()
{
    ZuMediaList list(nullptr);
    fill(list, "A,B,C");
    list.itemAt(1)->setRemovable(false);
    SignalLog log;
    log.watch(&list, "L");
    // clear removes every removable item and returns false because B stayed; the count still
    // signals once.
    QVERIFY(!list.clear());
    QCOMPARE(order(list), QString("B"));
    QCOMPARE(log.text(), QString("L:count"));

    ZuMediaList empty(nullptr);
    log.watch(&empty, "E");
    // Clearing an empty list returns true and still emits the count signal; the log keeps the
    // earlier L entry.
    QVERIFY(empty.clear());
    QCOMPARE(log.text(), QString("L:count,E:count"));
}

void TestMediaList::enabledFlag_data()
{
    QTest::addColumn<bool>("aOn");
    QTest::addColumn<bool>("bOn");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QString>("signalled");
    QTest::addColumn<QString>("final");

    // The group learns of a child's change before the child signals it.
    QTest::newRow("disable the only enabled child") << true << false << "a" << false << false << "G-,a-"
                                                    << "G- a- b-";
    QTest::newRow("enable a child of a disabled group") << false << false << "b" << true << false << "G+,b+"
                                                        << "G+ a- b+";
    // With b still on, G stays enabled and only a signals.
    QTest::newRow("disable one of two") << true << true << "a" << false << false << "a-"
                                        << "G+ a- b+";
    QTest::newRow("same value is silent") << true << true << "a" << true << false << ""
                                          << "G+ a+ b+";
    // While the children follow one by one, the group flips; its last signal is the final value.
    QTest::newRow("group off, recursive") << true << true << "G" << false << true << "G-,G+,a-,G-,b-"
                                          << "G- a- b-";
    QTest::newRow("group on, recursive") << false << false << "G" << true << true << "G+,a+,b+"
                                         << "G+ a+ b+";
    // G is already on, so it emits nothing, yet the recursive call still reaches b, which turns
    // on; a was already on and stays silent.
    QTest::newRow("unchanged group still passes it on") << true << false << "G" << true << true << "b+"
                                                        << "G+ a+ b+";
    // Without recursion only G changes and the children keep their flags, so the group can be off
    // while its children are on.
    QTest::newRow("group off, not recursive") << true << true << "G" << false << false << "G-"
                                              << "G- a+ b+";
}

void TestMediaList::enabledFlag()
{
    QFETCH(bool, aOn);
    QFETCH(bool, bOn);
    QFETCH(QString, target);
    QFETCH(bool, value);
    QFETCH(bool, recursive);

    ZuMediaList top(nullptr);
    ZuMediaGroup *g = group("G");
    top.insertItem(g, -1);
    ZuMedia *a = media("a");
    ZuMedia *b = media("b");
    g->childList().insertItem(a, -1);
    g->childList().insertItem(b, -1);
    // The children are set before the log is attached, which keeps setup signals out; G's flag
    // follows them, as the next check shows.
    a->setEnabled(aOn, false);
    b->setEnabled(bOn, false);
    QCOMPARE(g->isEnabled(), aOn || bOn);

    SignalLog log;
    for (ZuMediaListItem *item : {static_cast<ZuMediaListItem *>(g), static_cast<ZuMediaListItem *>(a),
                                  static_cast<ZuMediaListItem *>(b)}) {
        log.watch(item);
    }
    // Picks the item the row targets; the cast gives the conditional a common pointer type.
    ZuMediaListItem *item = target == "G" ? static_cast<ZuMediaListItem *>(g) : target == "a" ? a : b;
    item->setEnabled(value, recursive);

    QTEST(log.text(), "signalled");
    // Renders an item as its name plus + or -, matching the "final" column.
    const auto flag = [](const ZuMediaListItem *p) { return p->objectName() + (p->isEnabled() ? "+" : "-"); };
    QTEST(QStringList({flag(g), flag(a), flag(b)}).join(' '), "final");
}

void TestMediaList::enabledChangeRunsUpToTheTop()
{
    // A DVD group holding a title media whose chapters group holds one chapter.
    ZuMediaList top(nullptr);
    ZuMediaGroup *dvd = group("D");
    ZuMedia *title = media("T");
    ZuMediaGroup *chapters = group("C");
    ZuMedia *chapter = media("x");
    top.insertItem(dvd, -1);
    dvd->childList().insertItem(title, -1);
    title->childList().insertItem(chapters, -1);
    chapters->childList().insertItem(chapter, -1);

    SignalLog log;
    for (ZuMediaListItem *item : QVector<ZuMediaListItem *>{dvd, title, chapters, chapter}) {
        log.watch(item);
    }
    // Disabling the lone chapter leaves no enabled child at any level, so every ancestor, the
    // title media included, goes off. The signals run from the top down to the chapter itself.
    chapter->setEnabled(false, false);
    QCOMPARE(log.text(), QString("D-,T-,C-,x-"));
    log.entries.clear();
    chapter->setEnabled(true, false);
    // Enabling it again restores the whole chain in the same top-down order.
    QCOMPARE(log.text(), QString("D+,T+,C+,x+"));
    QVERIFY(dvd->isEnabled());
}

void TestMediaList::selectionStaysWithTheItem()
{
    ZuMediaList top(nullptr);
    ZuMediaGroup *g = group("G");
    top.insertItem(g, -1);
    ZuMedia *a = media("a");
    g->childList().insertItem(a, -1);
    SignalLog log;
    log.watch(g);
    log.watch(a);
    g->setSelected(true);
    // The repeated call is silent, and selection does not spread: a must be selected on its own,
    // and deselecting G leaves it selected.
    g->setSelected(true);
    a->setSelected(true);
    g->setSelected(false);
    QCOMPARE(log.text(), QString("G*,a*,G."));
    QVERIFY(a->isSelected());
}

using Presence = bool (ZuMediaList::*)(bool) const;
// Registers the member-function pointer type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Presence)

void TestMediaList::presenceTests_data()
{
    QTest::addColumn<Presence>("test");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("recursive");
    // Top level: a disabled media m1 and a group g (enabled through its child) holding the
    // enabled, selected media m2.
    QTest::newRow("media") << Presence(&ZuMediaList::hasMedia) << true << true;
    QTest::newRow("group") << Presence(&ZuMediaList::hasGroup) << true << true;
    // Only m2 is selected and it sits inside g, so the selected-item and selected-media tests find
    // it only recursively; nothing selects g itself.
    QTest::newRow("selected item") << Presence(&ZuMediaList::hasSelectedItem) << false << true;
    QTest::newRow("selected media") << Presence(&ZuMediaList::hasSelectedMedia) << false << true;
    QTest::newRow("selected group") << Presence(&ZuMediaList::hasSelectedGroup) << false << false;
    // Flat, the only enabled item is g, enabled through m2, while m1 is off; so the enabled-media
    // test needs recursion but the enabled-group test does not.
    QTest::newRow("enabled item") << Presence(&ZuMediaList::hasEnabledItem) << true << true;
    QTest::newRow("enabled media") << Presence(&ZuMediaList::hasEnabledMedia) << false << true;
    QTest::newRow("enabled group") << Presence(&ZuMediaList::hasEnabledGroup) << true << true;
}

void TestMediaList::presenceTests()
{
    QFETCH(Presence, test);
    ZuMediaList top(nullptr);
    ZuMedia *m1 = media("m1");
    top.insertItem(m1, -1);
    m1->setEnabled(false, false);
    ZuMediaGroup *g = group("g");
    top.insertItem(g, -1);
    ZuMedia *m2 = media("m2");
    g->childList().insertItem(m2, -1);
    m2->setSelected(true);

    QTEST((top.*test)(false), "flat");
    QTEST((top.*test)(true), "recursive");
    const ZuMediaList empty(nullptr);
    // An empty list answers false to each test, even when recursive.
    QVERIFY(!(empty.*test)(true));
}

void TestMediaList::treeNavigation()
{
    ZuMediaList top(nullptr);
    ZuMediaGroup *cut = group("cut");
    ZuMedia *file = media("file");
    top.insertItem(file, -1);
    top.insertItem(cut, -1);
    ZuMedia *clip1 = media("clip1");
    ZuMedia *clip2 = media("clip2");
    cut->childList().insertItem(clip1, -1);
    cut->childList().insertItem(clip2, -1);
    ZuMediaGroup *inner = group("inner");
    clip1->childList().insertItem(inner, -1);

    // Top-level items have depth 0 and no parent item, and are their own top-level item.
    QCOMPARE(file->depth(), 0);
    QCOMPARE(file->parentItem(), nullptr);
    QCOMPARE(file->topLevelItem(), file);
    QCOMPARE(clip2->depth(), 1);
    QCOMPARE(clip2->parentItem(), cut);
    // A nested item's parent is the owner of its list, and its top-level item is the outermost
    // ancestor: here cut, both for clip2 and for inner two levels down.
    QCOMPARE(clip2->topLevelItem(), cut);
    QCOMPARE(inner->depth(), 2);
    QCOMPARE(inner->topLevelItem(), cut);
    // clip1 is a media yet holds inner in its own child list, so media items can own children too.
    QCOMPARE(cut->childList().ownerItem(), cut);
    QVERIFY(cut->hasChildren());
    QVERIFY(!clip2->hasChildren());

    // An item in no list also reports depth 0 and itself as top-level.
    ZuMedia loose;
    QCOMPARE(loose.depth(), 0);
    QCOMPARE(loose.topLevelItem(), &loose);

    QVector<ZuMediaListItem *> items;
    cut->collectChildItems(false, items);
    QCOMPARE(items, (QVector<ZuMediaListItem *>{clip1, clip2}));
    items.clear();
    // Recursive collection is depth first, listing inner right after its owner clip1 and before
    // clip2.
    cut->collectChildItems(true, items);
    QCOMPARE(items, (QVector<ZuMediaListItem *>{clip1, inner, clip2}));
}

void TestMediaList::previewImageReplacement()
{
    ZuMedia item;
    QStringList seen;
    connect(&item, &ZuMediaListItem::sPreviewImageChanged, this, [&](QImage *p_image) {
        // The picture a row still draws must be alive while the row is told to drop it.
        seen << (p_image ? QString::number(p_image->width())
                         : QStringLiteral("null, old %1").arg(item.previewImage()->width()));
    });
    auto *first = new QImage(10, 8, QImage::Format_ARGB32);
    // The first set signals with the new picture, width 10.
    item.setPreviewImage(first);
    // The same pointer again is silent.
    item.setPreviewImage(first);
    // A new picture produces two signals: null while the old one is still attached and alive, then
    // the new one, width 20.
    item.setPreviewImage(new QImage(20, 8, QImage::Format_ARGB32));
    QCOMPARE(seen, QStringList({"10", "null, old 10", "20"}));
    QVERIFY(item.hasPreviewImage());
}

void TestMediaList::destroyingAnItemDeletesItsChildrenSilently()
{
    auto *owner = group("owner");
    ZuMediaGroup *child = group("child");
    // owner is in no list, so deleting it directly is the only cleanup.
    owner->childList().insertItem(child, -1);
    ZuMedia *grandChild = media("grandChild");
    child->childList().insertItem(grandChild, -1);
    QPointer<ZuMediaListItem> childGuard = child;
    QPointer<ZuMediaListItem> grandChildGuard = grandChild;
    SignalLog log;
    log.watch(&owner->childList(), "owner");
    log.watch(&child->childList(), "child");
    log.watch(child);
    // Deleting the owner deletes every descendant through the child lists, without count signals
    // from either list and without signals from child.
    delete owner;
    QVERIFY(childGuard.isNull());
    QVERIFY(grandChildGuard.isNull());
    QCOMPARE(log.text(), QString());
}

void TestMediaList::groupPictures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("resource");
    // Types 1 to 3 each load a 100 by 80 picture from resources; type 4 has none.
    QTest::newRow("cut") << 1 << ":/icons/preview/cut_group.png";
    QTest::newRow("dvd") << 2 << ":/icons/preview/dvd_group.png";
    QTest::newRow("chapters") << 3 << ":/icons/preview/dvd_chapters_group.png";
    QTest::newRow("unknown type") << 4 << "";
}

void TestMediaList::groupPictures()
{
    QFETCH(int, type);
    QFETCH(QString, resource);
    // Passing type == 1 as the third argument lets the test check that isRemovedWhenEmpty reports
    // it back.
    const ZuMediaGroup g("Title 1", type, type == 1);
    QCOMPARE(g.name(), QString("Title 1"));
    QCOMPARE(g.groupType(), type);
    QCOMPARE(g.isRemovedWhenEmpty(), type == 1);
    // Unknown types get no preview picture, so there is nothing to compare.
    if (resource.isEmpty()) {
        QVERIFY(!g.hasPreviewImage());
        return;
    }
    const QImage expected(resource);
    QVERIFY2(!expected.isNull(), qPrintable(resource));
    QCOMPARE(expected.size(), QSize(100, 80));
    QVERIFY(g.hasPreviewImage());
    QCOMPARE(*g.previewImage(), expected);
    // Every group type has a picture of its own.
    for (int other = 1; other <= 3; ++other) {
        if (other != type) {
            // Each temporary group of another type must show a different picture.
            QVERIFY(*ZuMediaGroup("x", other, false).previewImage() != expected);
        }
    }
}

KELVARO_TEST_MAIN(TestMediaList)
#include "tst_medialist.moc"
