/*
 * Checks the editor controls through their common "value" user property. Typed text turns into a
 * QVariant of the field's type, or an invalid one when the text is malformed or out of range.
 * Values set from code show as text and read back unchanged, and only user input emits action.
 * DropList is checked for key matching, refilling and values it does not list. The
 * anonymous-namespace helpers build an editor by kind name and reach its line edit and user
 * property, so the table-driven tests run the same rows over each kind.
 */
#include "core/Clock.h"
#include "ui/Button.h"
#include "ui/DropDate.h"
#include "ui/DropGrid.h"
#include "ui/DropList.h"
#include "ui/EditDouble.h"
#include "ui/EditInt.h"
#include "ui/EditIntSpin.h"
#include "ui/EditString.h"
#include "ui/LabelBox.h"
#include "ui/Option.h"
#include "ui/ProgressIndicator.h"
#include "ui/RichTextCtrl.h"
#include "ui/RichTextView.h"
#include "ui/Switch.h"
#include "ui/TabCtrl.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QMetaProperty>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// One nullable editor behind a common face, so the table below runs over every kind.
std::unique_ptr<QWidget> makeEditor(const QString& kind, const QVariant& min, const QVariant& max) {
    std::unique_ptr<QWidget> w;
    if (kind == "EditIntSpin")
        w = std::make_unique<EditIntSpin>();
    else if (kind == "EditInt")
        w = std::make_unique<EditInt>();
    else if (kind == "EditDouble")
        w = std::make_unique<EditDouble>();
    else if (kind == "DropDate")
        w = std::make_unique<DropDate>();
    // The range is set by Qt property name, so each kind must declare minimum and maximum
    // properties; an invalid QVariant leaves the range unset.
    if (min.isValid())
        w->setProperty("minimum", min);
    if (max.isValid())
        w->setProperty("maximum", max);
    return w;
}

// Returns the widget itself when it is a QLineEdit, otherwise its first QLineEdit child, as a
// spin-box-based editor holds one.
QLineEdit* lineOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e;
    return w->findChild<QLineEdit*>();
}

// The value is read through the user property's name, so the tests need not know the concrete
// class.
QVariant userValue(QWidget* w) {
    return w->property(w->metaObject()->userProperty().name());
}

void setUserValue(QWidget* w, const QVariant& v) {
    // A failing QVERIFY here records the failure and returns from this helper only; the calling
    // test continues.
    QVERIFY(w->setProperty(w->metaObject()->userProperty().name(), v));
}

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyEditorHasTheValueAsUserProperty();
    void typedTextGivesValue_data();
    void typedTextGivesValue();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void settingTheValueRunsNoAction();
    void typingRunsTheAction();
    void numberFieldsRefuseOtherCharacters();
    void spinStepsWithinTheRange();
    void plainIntegerFieldDoesNotStep();
    void readOnlyFieldNeitherStepsNorDropsDown();
    void calendarPicksADate();
    void dropListKeys();
    void dropListActionOnUserChoiceOnly();
    void dropListAddingSelectsNothing();
    void dropListKeepsAnUnlistedValue();
    void dropListFillKeepsEqualEntries();
    void dropGridIsADropList();
    void optionAndSwitchValues();
    void tabActionAfterTabsAdded();
    void smallKinds();
};

void TestControls::initTestCase() {
    // The program runs in German; numbers must still be written with a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// The user property is a QVariant so that an empty field can read as an invalid value (Null)
// rather than 0 or a default date.
void TestControls::everyEditorHasTheValueAsUserProperty() {
    const QList<QWidget*> editors{new EditString, new EditInt,  new EditIntSpin,
                                  new EditDouble, new DropDate, new DropList,
                                  new DropGrid,   new Option,   new Switch};
    for (QWidget* w : editors) {
        const QMetaProperty p = w->metaObject()->userProperty();
        QCOMPARE(QByteArray(p.name()), QByteArray("value"));
        QCOMPARE(p.metaType(), QMetaType::fromType<QVariant>());
        delete w;
    }
}

void TestControls::typedTextGivesValue_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("min");
    QTest::addColumn<QVariant>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");

    const QVariant none;
    for (const char* kind : {"EditInt", "EditIntSpin"}) {
        // The lambda returns the row's address because a lambda that deduces its return type would
        // otherwise return the row by value; the caller continues it with min, max, text and
        // expected.
        auto row = [&](const char* name) {
            return &(QTest::addRow("%s: %s", kind, name) << QString(kind));
        };
        *row("empty") << QVariant(1890) << QVariant(2009) << "" << none;
        *row("blanks") << QVariant(1890) << QVariant(2009) << "   " << none;
        *row("letters") << QVariant(1890) << QVariant(2009) << "abc" << none;
        *row("trailing letters") << QVariant(1890) << QVariant(2009) << "1990a" << none;
        *row("fraction") << QVariant(1890) << QVariant(2009) << "1990.5" << none;
        *row("below min") << QVariant(1890) << QVariant(2009) << "1889" << none;
        *row("above max") << QVariant(1890) << QVariant(2009) << "2010" << none;
        *row("min") << QVariant(1890) << QVariant(2009) << "1890" << QVariant(1890);
        *row("max") << QVariant(1890) << QVariant(2009) << "2009" << QVariant(2009);
        *row("blanks around") << QVariant(1890) << QVariant(2009) << " 1990 " << QVariant(1990);
        *row("negative below 0") << QVariant(0) << QVariant(10000) << "-1" << none;
        *row("zero") << QVariant(0) << QVariant(10000) << "0" << QVariant(0);
        *row("plus sign") << none << none << "+7" << QVariant(7);
        *row("no range, negative") << none << none << "-42" << QVariant(-42);
        *row("overflow") << none << none << "99999999999" << none;
    }
    // Under the German locale both the point and the comma parse as the decimal mark, while a
    // grouping point, two points and "inf" are refused.
    auto drow = [](const char* name) {
        return &(QTest::addRow("EditDouble: %s", name) << QString("EditDouble"));
    };
    *drow("empty") << none << none << "" << none;
    *drow("point") << none << none << "8.33" << QVariant(8.33);
    *drow("comma") << none << none << "8,33" << QVariant(8.33);
    *drow("whole") << none << none << "120" << QVariant(120.0);
    *drow("negative") << none << none << "-0.5" << QVariant(-0.5);
    *drow("letters") << none << none << "zwölf" << none;
    *drow("two points") << none << none << "1.2.3" << none;
    *drow("grouping") << none << none << "1.000,50" << none;
    *drow("above max") << QVariant(0.0) << QVariant(100.0) << "100.01" << none;
    *drow("below min") << QVariant(0.0) << QVariant(100.0) << "-0.01" << none;
    *drow("at max") << QVariant(0.0) << QVariant(100.0) << "100" << QVariant(100.0);
    *drow("infinite") << none << none << "inf" << none;

    auto trow = [](const char* name) {
        return &(QTest::addRow("DropDate: %s", name) << QString("DropDate"));
    };
    // Only day.month.four-digit-year parses; a two-digit year and the ISO stored form are refused,
    // and 29.02.2024 is valid as a leap day.
    const QVariant lo = QDate(1890, 1, 1), hi = QDate(2009, 12, 31);
    *trow("empty") << lo << hi << "" << none;
    *trow("dd.MM.yyyy") << lo << hi << "05.03.1999" << QVariant(QDate(1999, 3, 5));
    *trow("d.M.yyyy") << lo << hi << "5.3.1999" << QVariant(QDate(1999, 3, 5));
    *trow("no such day") << lo << hi << "31.02.1999" << none;
    *trow("month 13") << lo << hi << "01.13.1999" << none;
    *trow("two-digit year") << lo << hi << "05.03.99" << none;
    *trow("stored form") << lo << hi << "1999-03-05" << none;
    *trow("letters") << lo << hi << "heute" << none;
    *trow("first allowed") << lo << hi << "01.01.1890" << QVariant(QDate(1890, 1, 1));
    *trow("before range") << lo << hi << "31.12.1889" << none;
    *trow("last allowed") << lo << hi << "31.12.2009" << QVariant(QDate(2009, 12, 31));
    *trow("after range") << lo << hi << "01.01.2010" << none;
    *trow("no range") << none << none << "29.02.2024" << QVariant(QDate(2024, 2, 29));
}

void TestControls::typedTextGivesValue() {
    QFETCH(QString, kind);
    QFETCH(QVariant, min);
    QFETCH(QVariant, max);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);

    auto w = makeEditor(kind, min, max);
    // The text is set straight on the line edit, so only parsing is tested here, not the key
    // filter.
    lineOf(w.get())->setText(text);
    const QVariant v = userValue(w.get());
    if (!expected.isValid()) {
        QVERIFY2(!v.isValid(), qPrintable(v.toString()));
    } else {
        // The types are compared first because QVariant compares numbers across types; an int 120
        // would otherwise pass for the double 120.0.
        QCOMPARE(v.metaType(), expected.metaType());
        QCOMPARE(v, expected);
    }
}

// The rows cover conversions on setting: text to int, a 64-bit value to int, ISO text to a date, a
// date-time losing its time, and an invalid QDate turning into Null; the shown text has no
// grouping and a decimal point even under the German locale.
void TestControls::valueRoundTrip_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("readBack");

    const QVariant none;
    QTest::newRow("int") << "EditIntSpin" << QVariant(1995) << "1995" << QVariant(1995);
    QTest::newRow("int from text") << "EditIntSpin" << QVariant("1990") << "1990" << QVariant(1990);
    QTest::newRow("int from 64-bit")
        << "EditInt" << QVariant(qlonglong(12345)) << "12345" << QVariant(12345);
    QTest::newRow("int Null") << "EditInt" << none << "" << none;
    QTest::newRow("int no grouping")
        << "EditInt" << QVariant(1234567) << "1234567" << QVariant(1234567);
    QTest::newRow("double") << "EditDouble" << QVariant(8.33) << "8.33" << QVariant(8.33);
    QTest::newRow("double whole") << "EditDouble" << QVariant(10.0) << "10" << QVariant(10.0);
    QTest::newRow("double large") << "EditDouble" << QVariant(1234567.5) << "1234567.5"
                                  << QVariant(1234567.5);
    QTest::newRow("double Null") << "EditDouble" << none << "" << none;
    QTest::newRow("date") << "DropDate" << QVariant(QDate(1999, 3, 5)) << "05.03.1999"
                          << QVariant(QDate(1999, 3, 5));
    QTest::newRow("date from stored text")
        << "DropDate" << QVariant("2001-12-24") << "24.12.2001" << QVariant(QDate(2001, 12, 24));
    QTest::newRow("date from date-time")
        << "DropDate" << QVariant(QDateTime(QDate(2001, 12, 24), QTime(10, 0))) << "24.12.2001"
        << QVariant(QDate(2001, 12, 24));
    QTest::newRow("date invalid") << "DropDate" << QVariant(QDate()) << "" << none;
    QTest::newRow("date Null") << "DropDate" << none << "" << none;
}

void TestControls::valueRoundTrip() {
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QFETCH(QVariant, readBack);

    auto w = makeEditor(kind, {}, {});
    lineOf(w.get())->setText("7"); // something to replace
    setUserValue(w.get(), value);
    QCOMPARE(lineOf(w.get())->text(), shown);
    const QVariant v = userValue(w.get());
    // Validity is compared first so that an empty read-back is not compared as a value.
    QCOMPARE(v.isValid(), readBack.isValid());
    if (readBack.isValid())
        QCOMPARE(v, readBack);
}

void TestControls::settingTheValueRunsNoAction() {
    EditString s;
    EditIntSpin i;
    EditDouble d;
    DropDate t;
    QSignalSpy sa(&s, &EditString::action), ia(&i, &EditIntSpin::action),
        da(&d, &EditDouble::action), ta(&t, &DropDate::action);
    s.setValue("Meier");
    s.setText("Müller");
    i.setValue(5);
    i.setText("6");
    d.setValue(1.5);
    t.setValue(QDate(2000, 1, 1));
    // setText from code after setValue replaces the value, and neither call counts as user input.
    QCOMPARE(s.value(), QVariant("Müller"));
    QCOMPARE(sa.count() + ia.count() + da.count() + ta.count(), 0);
    s.setValue(QVariant());
    // Unlike the numeric kinds, a cleared EditString reads back as an empty string, not Null.
    QCOMPARE(s.value(), QVariant(QString("")));
}

// Each accepted keystroke emits one action: "Mu" and "12" give 2, "3,5" gives 3, and the eight
// characters of "1.2.2003" give 8.
void TestControls::typingRunsTheAction() {
    EditString s;
    EditIntSpin i;
    EditDouble d;
    DropDate t;
    QSignalSpy sa(&s, &EditString::action), ia(&i, &EditIntSpin::action),
        da(&d, &EditDouble::action), ta(&t, &DropDate::action);
    QTest::keyClicks(&s, "Mu");
    QTest::keyClicks(lineOf(&i), "12");
    QTest::keyClicks(&d, "3,5");
    QTest::keyClicks(&t, "1.2.2003");
    QCOMPARE(sa.count(), 2);
    QCOMPARE(ia.count(), 2);
    QCOMPARE(da.count(), 3);
    QCOMPARE(ta.count(), 8);
    QCOMPARE(s.value(), QVariant("Mu"));
    QCOMPARE(i.value(), QVariant(12));
    QCOMPARE(d.value(), QVariant(3.5));
    QCOMPARE(t.value(), QVariant(QDate(2003, 2, 1)));
}

// Refused characters are dropped as they are typed: "1a9x" leaves "19", "2x5" leaves "25", and
// "1/2.x2000" leaves "12.2000".
void TestControls::numberFieldsRefuseOtherCharacters() {
    EditIntSpin i;
    EditDouble d;
    DropDate t;
    QTest::keyClicks(lineOf(&i), "1a9x");
    QTest::keyClicks(&d, "2x5");
    QTest::keyClicks(&t, "1/2.x2000");
    QCOMPARE(i.text(), QString("19"));
    QCOMPARE(d.text(), QString("25"));
    QCOMPARE(t.text(), QString("12.2000"));
}

void TestControls::spinStepsWithinTheRange() {
    EditIntSpin i;
    i.setRange(0, 3);
    QSignalSpy action(&i, &EditIntSpin::action);
    QTest::keyClick(&i, Qt::Key_Up); // empty starts at 0, within the range
    QCOMPARE(i.value(), QVariant(0));
    QTest::keyClick(&i, Qt::Key_Up);
    QTest::keyClick(&i, Qt::Key_Up);
    QTest::keyClick(&i, Qt::Key_Up);
    QTest::keyClick(&i, Qt::Key_Up); // refused at the maximum
    QCOMPARE(i.value(), QVariant(3));
    QTest::keyClick(&i, Qt::Key_Down);
    QCOMPARE(i.value(), QVariant(2));
    // The steps are empty to 0, 1, 2 and 3, then down to 2; the refused step at the maximum emits
    // nothing, so the count is 5.
    QCOMPARE(action.count(), 5);

    EditIntSpin year;
    year.setRange(1890, 2009);
    // From empty, 0 lies outside 1890..2009, so the first step lands on the minimum.
    year.stepBy(1);
    QCOMPARE(year.value(), QVariant(1890));
    year.setText("3000"); // out of range steps back into it
    year.stepBy(-1);
    // 3000 steps down to the maximum 2009, not to 2999.
    QCOMPARE(year.value(), QVariant(2009));
}

void TestControls::plainIntegerFieldDoesNotStep() {
    EditInt i;
    i.setValue(5);
    // EditInt is a spin box without buttons; neither the Up key nor stepBy changes its value.
    QCOMPARE(i.buttonSymbols(), QAbstractSpinBox::NoButtons);
    QTest::keyClick(&i, Qt::Key_Up);
    i.stepBy(1);
    QCOMPARE(i.value(), QVariant(5));
}

// Read-only blocks keyboard steps, typing and opening the calendar.
void TestControls::readOnlyFieldNeitherStepsNorDropsDown() {
    EditIntSpin i;
    i.setValue(5);
    i.setReadOnly(true);
    QTest::keyClick(&i, Qt::Key_Up);
    QCOMPARE(i.value(), QVariant(5));
    QTest::keyClicks(lineOf(&i), "9");
    QCOMPARE(i.value(), QVariant(5));

    DropDate t;
    t.setReadOnly(true);
    t.showCalendar();
    QVERIFY(!t.isCalendarShown());
}

void TestControls::calendarPicksADate() {
    // A fixed date makes "today" in the calendar predictable; it is set back to an invalid date at
    // the end.
    Clock::setFixed(QDate(2024, 6, 15));
    QWidget page;
    auto* t = new DropDate(&page);
    t->setRange(QDate(1890, 1, 1), QDate(2023, 12, 31));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy action(t, &DropDate::action);
    t->showCalendar();
    QVERIFY(t->isCalendarShown());
    // The calendar's limits follow the field's range.
    QCOMPARE(t->calendar()->minimumDate(), QDate(1890, 1, 1));
    QCOMPARE(t->calendar()->maximumDate(), QDate(2023, 12, 31));
    // Emitting clicked directly stands in for a user's pick: the popup closes, the text takes the
    // dd.MM.yyyy form, and one action follows.
    emit t->calendar()->clicked(QDate(1970, 7, 1));
    QVERIFY(!t->isCalendarShown());
    QCOMPARE(t->text(), QString("01.07.1970"));
    QCOMPARE(t->value(), QVariant(QDate(1970, 7, 1)));
    QCOMPARE(action.count(), 1);

    t->setRange(QDate(), QDate()); // no range: the calendar opens on today
    t->setValue(QVariant());
    t->showCalendar();
    QCOMPARE(t->calendar()->selectedDate(), QDate(2024, 6, 15));
    t->calendar()->hide();
    Clock::setFixed(QDate());
}

// Keys match across types: an int, a qlonglong from a query and the text "7" from a grid cell all
// find key 7. A failed SetKey keeps the current selection.
void TestControls::dropListKeys() {
    DropList l;
    QCOMPARE(l.GetKey(), QVariant());
    QCOMPARE(l.value(), QVariant());
    l.Add(3, "drei").Add(7, "sieben");
    QVERIFY(l.SetKey(7));
    QCOMPARE(l.GetIndex(), 1);
    QCOMPARE(l.GetKey(), QVariant(7));
    QCOMPARE(l.GetValue(), QString("sieben"));
    QVERIFY(l.SetKey(qlonglong(3))); // as a query returns it
    QCOMPARE(l.GetIndex(), 0);
    QVERIFY(l.SetKey("7")); // as a grid cell may hold it
    QCOMPARE(l.GetIndex(), 1);
    QVERIFY(!l.SetKey(99)); // no such key: the selection stays
    QCOMPARE(l.GetKey(), QVariant(7));
    QCOMPARE(l.FindKey(99), -1);
    QCOMPARE(l.GetCount(), 2);
    l.SetIndex(-1);
    QCOMPARE(l.GetKey(), QVariant());
    l.Clear();
    QCOMPARE(l.GetCount(), 0);
    QCOMPARE(l.value(), QVariant());

    DropList texts;
    texts.Add("ja").Add("nein");
    // An entry added with only a text uses that text as its key.
    QCOMPARE(texts.GetKey(1), QVariant("nein"));
    texts.setValue("nein");
    QCOMPARE(texts.value(), QVariant("nein"));
    QCOMPARE(texts.currentText(), QString("nein"));
    texts.setValue(QVariant());
    QCOMPARE(texts.GetIndex(), -1);
    QCOMPARE(texts.value(), QVariant());
    // Two Nulls never count as the same key; 1 matches 1.0 as a number but not the text "1.0".
    QVERIFY(!DropList::sameKey(QVariant(), QVariant()));
    QVERIFY(!DropList::sameKey(1, "1.0"));
    QVERIFY(DropList::sameKey(1, 1.0));
}

// Selections made from code, through SetKey, SetIndex, setValue or setCurrentIndex, emit no
// action; only the keyboard and activated do.
void TestControls::dropListActionOnUserChoiceOnly() {
    DropList l;
    l.Add(1, "eins").Add(2, "zwei").Add(3, "drei");
    QSignalSpy action(&l, &DropList::action);
    l.SetKey(2);
    l.SetIndex(0);
    l.setValue(3);
    l.setCurrentIndex(1);
    QCOMPARE(action.count(), 0);

    QTest::keyClick(&l, Qt::Key_Down); // the user moves to the next entry
    QCOMPARE(action.count(), 1);
    // Key_Down moves from index 1 to index 2, whose key is 3.
    QCOMPARE(l.GetKey(), QVariant(3));
    emit l.activated(0); // a choice from the open list
    QCOMPARE(action.count(), 2);
}

// Adding entries never selects one, and adding after a selection keeps the selected key.
void TestControls::dropListAddingSelectsNothing() {
    DropList l;
    QSignalSpy action(&l, &DropList::action);
    l.Add(1, "eins");
    l.Add(2, "zwei");
    QCOMPARE(l.GetIndex(), -1);
    QCOMPARE(l.value(), QVariant());
    l.SetIndex(1);
    l.Add(3, "drei");
    QCOMPARE(l.GetKey(), QVariant(2));
    QCOMPARE(action.count(), 0);
}

// Fill keeps an identical list as it is (no rowsRemoved) and only clears the selection; a
// different text, key value, key type or count makes it refill. Neither case emits action.
void TestControls::dropListFillKeepsEqualEntries() {
    DropList l;
    QSignalSpy action(&l, &DropList::action);
    const QList<std::pair<QVariant, QString>> arten = {{1, "bar"}, {2, "Lastschrift"}};
    l.Fill(arten);
    QCOMPARE(l.GetCount(), 2);
    QCOMPARE(l.GetIndex(), -1);
    l.SetIndex(1);
    QAbstractItemModel* const model = l.model();
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    // The same entries: kept, only the selection goes.
    l.Fill(arten);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(l.GetIndex(), -1);
    QCOMPARE(l.value(), QVariant());

    // Another text, another key value or a key of another type: the list is filled anew.
    for (const auto& changed :
         QList<QList<std::pair<QVariant, QString>>>{{{1, "bar"}, {2, "Überweisung"}},
                                                    {{1, "bar"}, {3, "Lastschrift"}},
                                                    {{1, "bar"}, {QString("2"), "Lastschrift"}},
                                                    {{1, "bar"}}}) {
        // A selection is set before each Fill so that its clearing can be seen; Fill(arten)
        // afterwards restores the base list for the next case.
        l.SetIndex(0);
        const int before = removed.count();
        l.Fill(changed);
        QVERIFY(removed.count() > before);
        QCOMPARE(l.GetCount(), changed.size());
        for (int i = 0; i < changed.size(); ++i) {
            QCOMPARE(l.GetValue(i), changed[i].second);
            QCOMPARE(l.GetKey(i).userType(), changed[i].first.userType());
        }
        QCOMPARE(l.GetIndex(), -1);
        l.Fill(arten);
    }
    QCOMPARE(action.count(), 0);
}

// A value the list does not offer is kept as the value while no index and no key are selected. A
// user selection overrides it, and Clear drops it.
void TestControls::dropListKeepsAnUnlistedValue() {
    DropList l;
    l.Add("Herr").Add("Frau");
    l.setValue("Herr");
    l.setValue("Dr."); // a stored value that the list does not offer
    QCOMPARE(l.GetIndex(), -1);
    QCOMPARE(l.GetKey(), QVariant());
    QCOMPARE(l.value(), QVariant("Dr.")); // an accepted row keeps its cell
    l.SetIndex(1);
    QCOMPARE(l.value(), QVariant("Frau"));
    l.setValue("Dr.");
    l.Clear();
    QCOMPARE(l.value(), QVariant());
    // Once "Firma" is added at index 1, the pending value selects it.
    l.setValue("Firma"); // an entry added later with that key takes the selection
    l.Add("Herr").Add("Firma");
    QCOMPARE(l.GetIndex(), 1);
    QCOMPARE(l.value(), QVariant("Firma"));
}

// DropGrid shares DropList's action signal, and setValue selects by key without emitting it.
void TestControls::dropGridIsADropList() {
    DropGrid g;
    g.Add("Mann").Add("Frau");
    QSignalSpy action(&g, &DropList::action);
    g.setValue("Frau");
    QCOMPARE(g.GetIndex(), 1);
    QCOMPARE(action.count(), 0);
}

// Option's value is 0 or 1; setValue sets the check without action, while click toggles it back to
// 0 and emits once.
void TestControls::optionAndSwitchValues() {
    Option o;
    QSignalSpy oa(&o, &Option::action);
    QCOMPARE(o.value(), QVariant(0));
    o.setValue(1);
    QVERIFY(o.isChecked());
    QCOMPARE(oa.count(), 0);
    o.click();
    QCOMPARE(o.value(), QVariant(0));
    QCOMPARE(oa.count(), 1);

    Switch s;
    // Each line of the label gives one case button, and the value is the index of the checked one;
    // Null means no case is checked.
    s.SetLabel("ja\nnein");
    QSignalSpy sa(&s, &Switch::action);
    QCOMPARE(s.value(), QVariant());
    s.setValue(1);
    QVERIFY(s.caseButton(1)->isChecked());
    QCOMPARE(s.value(), QVariant(1));
    QCOMPARE(sa.count(), 0);
    s.caseButton(0)->click();
    QCOMPARE(s.value(), QVariant(0));
    QCOMPARE(sa.count(), 1);
    s.setValue(QVariant());
    QCOMPARE(s.value(), QVariant());
}

// Adding tabs emits no action, but unlike DropList, setCurrentIndex from code does emit one.
void TestControls::tabActionAfterTabsAdded() {
    TabCtrl tabs;
    tabs.Add(new QWidget, "Seite A").Add(new QWidget, "Seite B");
    QSignalSpy action(&tabs, &TabCtrl::action);
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.tabText(1), QString("Seite B"));
    QCOMPARE(action.count(), 0);
    tabs.setCurrentIndex(1);
    QCOMPARE(action.count(), 1);
}

void TestControls::smallKinds() {
    Button b;
    // A button that is not autoDefault does not become the dialog's default button when it gets
    // focus.
    QVERIFY(!b.autoDefault());
    QSignalSpy ba(&b, &Button::action);
    b.click();
    QCOMPARE(ba.count(), 1);

    LabelBox box;
    QVERIFY(box.testAttribute(Qt::WA_TransparentForMouseEvents));

    RichTextView view;
    RichTextCtrl ctrl;
    QVERIFY(view.isReadOnly());
    QVERIFY(ctrl.isReadOnly());
    QCOMPARE(ctrl.frameShape(), QFrame::NoFrame);

    ProgressIndicator bar;
    bar.Set(3, 12);
    QCOMPARE(bar.maximum(), 12);
    QCOMPARE(bar.value(), 3);
    bar.Set(0, 0); // no rows: an empty bar, not a busy one
    // Set(0, 0) keeps the maximum above zero, since a QProgressBar with maximum 0 shows a busy
    // indicator.
    QVERIFY(bar.maximum() > 0);
    QCOMPARE(bar.value(), 0);
}

QTEST_MAIN(TestControls)
#include "tst_Controls.moc"
