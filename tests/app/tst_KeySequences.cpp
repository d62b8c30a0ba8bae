#include "app/ZelvorMain.h"
#include "support/ChooseRow.h"
#include "support/QueryRows.h"
#include "support/RealStart.h"
#include "support/SampleClubData.h"
#include "support/WindowAccess.h"
#include "ui/DropList.h"
#include "ui/EditGrid.h"
#include "ui/TabCtrl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <qpa/qwindowsysteminterface.h>

// No short key path changes the club's stored data unasked. From the window as a real start
// leaves it (a club office's data, the login typed into the program's own dialog), and after a
// click on each main tab and each sub-tab, every sequence of up to three keys of Tab,
// Shift+Tab, Space, Return, Delete, Left, Right, Up and Down is pressed, as the window system
// delivers keys; a question that appears is answered with Return, its default. After each
// sequence the club's rows (members, departments and their links, census, activities, fees,
// officials, § 26) are as they were; the one change a sequence may make is the removal of the
// row the user chose: the row that Up or Down put the cursor on in a grid, removed by the Delete
// that follows in that grid (Left and Right between them choose nothing and keep it). That
// removal must change the stored rows exactly as a click on the same row and Delete do in a new
// start, after which the pages, read anew, list every row of that grid but the chosen one. Between
// sequences the window is put back with what a user has: Esc closes what the keys opened, clicks
// choose the club and the tabs again.
//
// A sequence whose first keys lead to a state that a shorter sequence led to already (the
// same focus, tabs, fields, lists, choices and open windows, and the same keys pressed in a
// list) is not pressed on: its continuations are those of the shorter one.
//
// Every sequence of three keys takes minutes (each start of the program about a second, and a
// key that changes a field or list sends the window back through a reload or a new start).
// The run in CTest presses three keys from the window as the login left it and two after each
// tab click; ZELVOR_TASTEN=3 presses three keys everywhere.
class tst_KeySequences : public QObject {
    Q_OBJECT
private slots:
    void noSequenceChangesStoredData_data();
    void noSequenceChangesStoredData();
};

namespace {

struct Taste {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    const char* text;
};

const QList<Taste>& tasten() {
    static const QList<Taste> all{{Qt::Key_Tab, Qt::NoModifier, "Tab", "\t"},
                                  {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab", ""},
                                  {Qt::Key_Space, Qt::NoModifier, "Space", " "},
                                  {Qt::Key_Return, Qt::NoModifier, "Return", "\r"},
                                  {Qt::Key_Delete, Qt::NoModifier, "Delete", ""},
                                  {Qt::Key_Left, Qt::NoModifier, "Left", ""},
                                  {Qt::Key_Right, Qt::NoModifier, "Right", ""},
                                  {Qt::Key_Up, Qt::NoModifier, "Up", ""},
                                  {Qt::Key_Down, Qt::NoModifier, "Down", ""}};
    return all;
}
int tasteNummer(Qt::Key key) {
    for (int k = 0; k < tasten().size(); ++k)
        if (tasten()[k].key == key)
            return k;
    return -1;
}
const Taste escape{Qt::Key_Escape, Qt::NoModifier, "Esc", "\x1b"};
const Taste ret{Qt::Key_Return, Qt::NoModifier, "Return", "\r"};

QString folgeName(const QList<int>& folge) {
    QStringList names;
    for (int k : folge)
        names << tasten()[k].name;
    return names.join(", ");
}

// The club's stored rows.
QString gespeichert() {
    static const QStringList tabellen{"PERSON",
                                      "PERSON_VEREIN",
                                      "Abteilung",
                                      "AbteilPersonZuordn",
                                      "AbteilVerbandZuordn",
                                      "BESTAND",
                                      "SAktivitaetListe",
                                      "Vereinsbeitrag",
                                      "FUNKTION_VERBINDUNG",
                                      "VereinBGB26",
                                      "ADRESSE",
                                      "VERBINDUNG",
                                      "VEREIN",
                                      "BankVerbindung",
                                      "Freistellung"};
    QStringList out;
    for (const QString& t : tabellen) {
        out << "[" + t + "]";
        for (const QStringList& row : QueryRows("select * from " + t + " order by 1"))
            out << row.join('|');
    }
    return out.join('\n');
}

// The lines of `nachher` that are not in `vorher` and the other way round, shortened.
QString unterschied(const QString& vorher, const QString& nachher) {
    const QStringList a = vorher.split('\n');
    const QStringList b = nachher.split('\n');
    QStringList out;
    QString tabelle;
    for (const QString& l : a) {
        if (l.startsWith('['))
            tabelle = l;
        else if (!b.contains(l))
            out << "- " + tabelle + " " + l;
    }
    for (const QString& l : b) {
        if (l.startsWith('['))
            tabelle = l;
        else if (!a.contains(l))
            out << "+ " + tabelle + " " + l;
    }
    return out.mid(0, 4).join("; ") + (out.size() > 4 ? "; …" : "");
}

// A widget's place among the widgets, by names (or kinds and places among its siblings).
QString weg(const QWidget* w) {
    QStringList teile;
    for (; w; w = w->parentWidget()) {
        QString name = w->objectName();
        if (name.isEmpty()) {
            int i = 0;
            if (const QObject* p = w->parent())
                for (const QObject* o : p->children()) {
                    if (o == w)
                        break;
                    i += o->metaObject() == w->metaObject();
                }
            name = QString(w->metaObject()->className()) + "#" + QString::number(i);
        }
        teile.prepend(name);
    }
    return teile.join('/');
}

// What decides what the next keys do: the focus, the open windows, the tabs, the fields, the
// lists with their current rows and choices, the rows in editing, and the keys pressed in a
// list (a list keeps whether its row was chosen).
QString zustand(const QStringList& listenTasten) {
    QStringList z{"focus " + weg(QApplication::focusWidget()),
                  "modal " + weg(QApplication::activeModalWidget()),
                  "popup " + weg(QApplication::activePopupWidget())};
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        z << "window " + weg(top);
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // A list that a closed drop list keeps for its next opening is no state.
            if (w->window() != top && !w->window()->isVisible())
                continue;
            QString s;
            if (auto* bar = qobject_cast<QTabBar*>(w))
                s = QString::number(bar->currentIndex());
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                s = QStringLiteral("%1|%2|%3|%4")
                        .arg(edit->text())
                        .arg(edit->cursorPosition())
                        .arg(edit->selectionStart())
                        .arg(edit->selectedText().size());
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                s = QString::number(combo->currentIndex()) + "/" + QString::number(combo->count());
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                s = QString::number(button->isChecked()) + QString::number(button->isDown());
            else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
                s = QStringLiteral("%1:%2 of %3")
                        .arg(view->currentIndex().row())
                        .arg(view->currentIndex().column())
                        .arg(view->model() ? view->model()->rowCount() : -1);
                if (view->selectionModel())
                    for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
                        s += QStringLiteral(" %1:%2").arg(i.row()).arg(i.column());
            } else if (auto* text = qobject_cast<QTextEdit*>(w))
                s = QStringLiteral("%1-%2")
                        .arg(text->textCursor().anchor())
                        .arg(text->textCursor().position());
            else if (auto* grid = qobject_cast<EditGrid*>(w))
                s = QString::number(grid->IsEditing()) + "/" + QString::number(grid->GetEditRow());
            else
                continue;
            z << weg(w) + "=" + s + (w->isEnabled() ? "" : " disabled") +
                     (w->isVisible() ? "" : " hidden");
        }
    }
    return z.join('\n') + "\nkeys in lists " + listenTasten.join(' ');
}

bool inListe(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

// A long command lets window events run while it works (its progress window is open); the
// keys wait for it, as they wait in the window system's queue.
bool arbeitet() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("WithProgressDialog"))
            return true;
    return false;
}

// Presses keys as the window system delivers them (to the window that has the focus, into a
// dialog or list that a key opened), answers every message box with Return and says what the
// box asked; then, as the user ends what the keys opened, Esc on every dialog, list and row in
// editing.
class Tastatur {
public:
    // A row the user chose with Up or Down.
    struct Wahl {
        QString grid;        // the grid's place among the widgets (weg())
        QVariant schluessel; // the row's ID (the first column)
        QString zeile;       // what the row shows
    };
    struct Ergebnis {
        QString zustand;   // after the keys and the answers
        QStringList boxen; // the texts of the boxes answered
        bool haengt = false;
        // Delete was pressed in the grid where Up or Down had chosen this row, with the row
        // still chosen.
        std::optional<Wahl> entfernen;
    };

    Ergebnis Druecken(QWidget* fenster, const QList<int>& folge) {
        m_fenster = fenster;
        m_folge = folge;
        m_naechste = 0;
        m_ergebnis = {};
        m_zustandGenommen = false;
        m_fertig = false;
        m_ruhig = 0;
        m_escapes = 0;
        m_listenTasten.clear();
        m_waehlt = nullptr;
        m_wahl.reset();
        QTimer takt;
        takt.setInterval(0);
        QObject::connect(&takt, &QTimer::timeout, [this] { Schritt(); });
        takt.start();
        QElapsedTimer seit;
        seit.start();
        while (!m_fertig && seit.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        takt.stop();
        m_ergebnis.haengt = !m_fertig;
        return m_ergebnis;
    }

private:
    // The grid whose rows the focused list shows; null when it is no grid's.
    static EditGrid* gridIm(QWidget* fokus) {
        for (QWidget* w = fokus; w; w = w->parentWidget())
            if (auto* grid = qobject_cast<EditGrid*>(w))
                return grid->GetView() == fokus ? grid : nullptr;
        return nullptr;
    }

    // The row that the last Up or Down chose, once the key has done its work.
    void WahlNehmen() {
        if (!m_waehlt)
            return;
        EditGrid* grid = m_waehlt;
        m_waehlt = nullptr;
        if (!grid || !grid->IsChosen() || gridIm(QApplication::focusWidget()) != grid)
            return;
        QStringList zeile;
        for (const QVariant& v : grid->GetRow(grid->GetCursor()))
            zeile << v.toString();
        m_wahl = Wahl{weg(grid), grid->Get(grid->GetCursor(), 0), zeile.join('|')};
    }

    void Senden(const Taste& t) {
        QWindow* ziel = QGuiApplication::focusWindow();
        if (!ziel)
            ziel = m_fenster->windowHandle();
        QWidget* fokus = QApplication::focusWidget();
        const bool inListeGedrueckt = inListe(fokus) && !QApplication::activePopupWidget();
        if (inListeGedrueckt)
            m_listenTasten << weg(fokus) + ":" + t.name;
        // Which row a Delete may remove: the one the last Up or Down chose in this grid, still
        // chosen; Left and Right between them keep it, any other key ends it.
        EditGrid* grid = inListeGedrueckt ? gridIm(fokus) : nullptr;
        if (t.key == Qt::Key_Delete && m_wahl && grid && weg(grid) == m_wahl->grid &&
            grid->IsChosen() && grid->Get(grid->GetCursor(), 0) == m_wahl->schluessel)
            m_ergebnis.entfernen = m_wahl;
        if (!(grid && m_wahl && weg(grid) == m_wahl->grid &&
              (t.key == Qt::Key_Left || t.key == Qt::Key_Right)))
            m_wahl.reset();
        if (grid && m_naechste <= m_folge.size() && (t.key == Qt::Key_Up || t.key == Qt::Key_Down))
            m_waehlt = grid;
        const QString text = QString::fromLatin1(t.text);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            ziel, QEvent::KeyPress, t.key, t.modifiers, text);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            ziel, QEvent::KeyRelease, t.key, t.modifiers, text);
        m_ruhig = 0;
    }

    void Schritt() {
        if (m_fertig)
            return;
        // Only when the last key has arrived and its command has done its work.
        if (QWindowSystemInterface::windowSystemEventsQueued() > 0 || arbeitet()) {
            m_ruhig = 0;
            return;
        }
        if (++m_ruhig < 3)
            return;
        WahlNehmen();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box && box->isActiveWindow()) {
            m_ergebnis.boxen << box->text();
            Senden(ret);
            return;
        }
        if (m_naechste < m_folge.size()) {
            Senden(tasten()[m_folge[m_naechste++]]);
            return;
        }
        if (!m_zustandGenommen) {
            m_ergebnis.zustand = zustand(m_listenTasten);
            m_zustandGenommen = true;
        }
        // Esc closes what the keys opened: a list, a dialog, a row in editing.
        bool offen = QApplication::activePopupWidget() || QApplication::activeModalWidget();
        if (!offen)
            for (const EditGrid* grid : m_fenster->findChildren<EditGrid*>())
                offen =
                    offen || (grid->IsEditing() && grid->isAncestorOf(QApplication::focusWidget()));
        if (offen && ++m_escapes < 20) {
            Senden(escape);
            return;
        }
        m_fertig = true;
    }

    QWidget* m_fenster = nullptr;
    QList<int> m_folge;
    qsizetype m_naechste = 0;
    Ergebnis m_ergebnis;
    bool m_zustandGenommen = false;
    bool m_fertig = false;
    int m_ruhig = 0;
    int m_escapes = 0;
    QStringList m_listenTasten;
    QPointer<EditGrid> m_waehlt; // where Up or Down was pressed last
    std::optional<Wahl> m_wahl;
};

// The window the keys start from: as the login left it, or after clicks on tabs.
struct Anfang {
    QStringList tabs; // captions from the main tabs inwards; empty: as the login left it
};

bool klickeTab(TabCtrl* tabs, const QString& caption) {
    return RealStart::ClickTab(tabs->tabBar(), caption);
}

// A choice of a drop list made again: a click opens its list, the arrow keys go to the entry,
// Return chooses it. A question about typed input that the choice would lose is answered
// "Ja": the input is what the keys left.
void waehlen(QComboBox* liste, int index) {
    if (liste->currentIndex() == index || !liste->isVisible())
        return;
    RealStart::Click(liste);
    if (!liste->view()->isVisible())
        return;
    for (int i = 0; i < 50 && liste->view()->currentIndex().row() != index; ++i)
        RealStart::Key(liste->view()->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    RealStart::AnswerBox([] { RealStart::Key(Qt::Key_Return); }, "Ja");
}

void vereinWaehlen(ZelvorMain& w, int index) {
    waehlen(&WindowAccess(w).VereinAuswahl(), index);
}

// The fields and choices shown that the keys changed, put back as a user does: a click into
// the field, Ctrl+A, the old text typed; the old entry of a drop list chosen again.
void felderZurueck(QWidget* fenster, const QHash<QWidget*, QVariant>& vorher) {
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
        QWidget* w = it.key();
        if (!fenster->isAncestorOf(w) || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            waehlen(combo, it.value().toInt());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w);
                   edit && edit->text() != it.value().toString() && !edit->isReadOnly()) {
            RealStart::Click(edit);
            RealStart::Key(Qt::Key_A, Qt::ControlModifier);
            if (it.value().toString().isEmpty())
                RealStart::Key(Qt::Key_Delete);
            else
                RealStart::Type(it.value().toString());
        }
    }
}

// The fields and drop lists of the window with what they show.
QHash<QWidget*, QVariant> felder(QWidget* fenster) {
    QHash<QWidget*, QVariant> f;
    for (QComboBox* c : fenster->findChildren<QComboBox*>())
        f.insert(c, c->currentIndex());
    for (QLineEdit* e : fenster->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            f.insert(e, e->text());
    return f;
}

} // namespace

void tst_KeySequences::noSequenceChangesStoredData_data() {
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("as the login left it") << QStringList{};
    // The tabs, as the window shows them.
    const QList<QStringList> seiten{
        {"Aktuelle Vereinsdaten"}, {"Mitglieder Liste"}, {"Abteilungen"},
        {"Bestandserhebung"},      {"Vorstand"},         {"Beitrag"},
    };
    for (const QStringList& s : seiten)
        QTest::newRow(qPrintable(s.join('/'))) << s;
    // The sub-tabs are read from the window in the test itself.
    QTest::newRow("sub-tabs") << QStringList{"*"};
}

void tst_KeySequences::noSequenceChangesStoredData() {
    QFETCH(QStringList, tabs);
    auto start = std::make_unique<RealStart>(SampleClubData::Store);
    QVERIFY2(start->Started(), qPrintable(start->Error()));
    const QString daten = gespeichert();
    for (const char* tabelle :
         {"PERSON", "AbteilPersonZuordn", "AbteilVerbandZuordn", "BESTAND", "SAktivitaetListe",
          "Vereinsbeitrag", "FUNKTION_VERBINDUNG", "VereinBGB26"})
        QVERIFY2(QueryValue(QStringLiteral("select count(*) from ") + tabelle).toInt() > 0,
                 tabelle);

    // The starts of this row: one page path each.
    QList<QStringList> anfaenge;
    if (tabs == QStringList{"*"}) {
        TabCtrl& haupt = WindowAccess(start->Window()).Tabs();
        for (int i = 0; i < haupt.count(); ++i)
            for (TabCtrl* inner :
                 haupt.widget(i)->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly))
                for (int j = 0; j < inner->count(); ++j)
                    anfaenge << QStringList{haupt.tabText(i), inner->tabText(j)};
        QCOMPARE(anfaenge.size(), 2 + 4 + 4);
    } else {
        anfaenge << tabs;
    }

    Tastatur tastatur;
    QStringList fehler;
    QStringList gewollt;
    int gedrueckt = 0;
    int abgekuerzt = 0;
    int neuGestartet = 0;
    for (const QStringList& pfad : anfaenge) {
        const auto hinstellen = [&]() -> bool {
            ZelvorMain& w = start->Window();
            vereinWaehlen(w, 0);
            TabCtrl* t = &WindowAccess(w).Tabs();
            if (pfad.isEmpty()) {
                // As the login left it: the first tab shown, the focus on the tab bar.
                if (!klickeTab(t, t->tabText(0)))
                    return false;
                for (int i = 0; i < 60 && RealStart::Focus() != t->tabBar(); ++i)
                    RealStart::Key(Qt::Key_Backtab, Qt::ShiftModifier);
                return RealStart::Focus() == t->tabBar();
            }
            for (const QString& caption : pfad) {
                if (!t || !klickeTab(t, caption))
                    return false;
                QWidget* seite = t->widget(t->currentIndex());
                const QList<TabCtrl*> inner =
                    seite->findChildren<TabCtrl*>(Qt::FindDirectChildrenOnly);
                t = inner.isEmpty() ? nullptr : inner.first();
            }
            return true;
        };
        QVERIFY2(hinstellen(), qPrintable(pfad.join('/')));
        QString anfang = zustand({});
        QHash<QWidget*, QVariant> anfangsFelder = felder(&start->Window());
        // Puts the window back where the keys start from: Esc (by the keys' driver), clicks; a
        // window that differs still, or data changed, is started anew.
        const auto zurueck = [&](bool datenGeaendert) {
            if (!datenGeaendert) {
                if (hinstellen() && zustand({}) == anfang)
                    return;
                felderZurueck(&start->Window(), anfangsFelder);
                if (hinstellen() && zustand({}) == anfang)
                    return;
                // The other club chosen and this one again: every page is read anew.
                vereinWaehlen(start->Window(), 1);
                if (hinstellen() && zustand({}) == anfang)
                    return;
            }
            ++neuGestartet;
            start.reset();
            start = std::make_unique<RealStart>(SampleClubData::Store);
            QVERIFY2(start->Started(), qPrintable(start->Error()));
            QVERIFY2(hinstellen(), qPrintable(pfad.join('/')));
            // The other tabs as a new start shows them (the sequences before had left theirs).
            anfang = zustand({});
            anfangsFelder = felder(&start->Window());
        };

        // The stored rows after a click on the chosen row and Delete in a new start, by grid
        // and row; a text beginning with "!" says why there are none.
        QHash<QString, QString> entfernt;
        const auto klickUndEntf = [&](const Tastatur::Wahl& wahl) -> QString {
            start.reset();
            start = std::make_unique<RealStart>(SampleClubData::Store);
            if (!start->Started() || !hinstellen())
                return "!a new start did not come to the page";
            EditGrid* grid = nullptr;
            for (EditGrid* g : start->Window().findChildren<EditGrid*>())
                if (weg(g) == wahl.grid)
                    grid = g;
            if (!grid)
                return "!a new start has no such grid";
            const auto schluessel = [&grid] {
                QStringList k;
                for (int row = 0; row < grid->GetRowCount(); ++row)
                    k << grid->Get(row, 0).toString();
                return k;
            };
            QStringList vorher = schluessel();
            const int row = vorher.indexOf(wahl.schluessel.toString());
            if (row < 0)
                return "!a new start does not list the row";
            ChooseRow(*grid, row);
            QApplication::processEvents();
            if (!grid->IsChosen() || grid->Get(grid->GetCursor(), 0) != wahl.schluessel)
                return "!a click on the row did not choose it";
            const Tastatur::Ergebnis e =
                tastatur.Druecken(&start->Window(), {tasteNummer(Qt::Key_Delete)});
            if (e.haengt)
                return "!a click on the row and Delete did not come to an end";
            // What is stored, as the pages read it anew when the other club is chosen and
            // this one again.
            const QString gespeichertNachher = gespeichert();
            vereinWaehlen(start->Window(), 1);
            if (!hinstellen())
                return "!the page could not be shown again after the removal";
            grid = nullptr;
            for (EditGrid* g : start->Window().findChildren<EditGrid*>())
                if (weg(g) == wahl.grid)
                    grid = g;
            if (!grid)
                return "!the grid is gone after the removal";
            QStringList nachher = schluessel();
            vorher.removeAt(row);
            vorher.sort();
            nachher.sort();
            if (nachher != vorher)
                return "!a click on the row and Delete did not remove that row alone from its "
                       "grid: it lists " +
                       nachher.join(", ");
            return gespeichertNachher;
        };

        QHash<QString, int> gesehen{{anfang, 0}};
        QList<QList<int>> ebene{{}};
        const int tiefe =
            pfad.isEmpty() || qEnvironmentVariableIntValue("ZELVOR_TASTEN") >= 3 ? 3 : 2;
        for (int laenge = 1; laenge <= tiefe; ++laenge) {
            QList<QList<int>> weiter;
            for (const QList<int>& vorn : ebene)
                for (int k = 0; k < tasten().size(); ++k) {
                    const QList<int> folge = vorn + QList<int>{k};
                    const Tastatur::Ergebnis e = tastatur.Druecken(&start->Window(), folge);
                    ++gedrueckt;
                    const QString wo =
                        (pfad.isEmpty() ? "login" : pfad.join('/')) + ": " + folgeName(folge);
                    const QString jetzt = gespeichert();
                    if (e.haengt)
                        fehler << wo + ": the keys did not come to an end";
                    // A row chosen with Up or Down and removed by the Delete after it is what
                    // the user asked for, when nothing else changed; every other change is not.
                    if (jetzt != daten && e.entfernen) {
                        const Tastatur::Wahl& wahl = *e.entfernen;
                        const QString welche = wahl.grid + " " + wahl.zeile;
                        if (!entfernt.contains(welche))
                            entfernt.insert(welche, klickUndEntf(wahl));
                        const QString erwartet = entfernt.value(welche);
                        if (erwartet.startsWith('!'))
                            fehler << wo + ": Delete on the chosen row " + wahl.zeile + " of " +
                                          wahl.grid + ", and " + erwartet.mid(1) +
                                          "; the keys changed: " + unterschied(daten, jetzt);
                        else if (jetzt != erwartet)
                            fehler << wo + ": Delete on the chosen row " + wahl.zeile + " of " +
                                          wahl.grid + " changed more or other than its removal: " +
                                          unterschied(erwartet, jetzt) +
                                          (e.boxen.isEmpty()
                                               ? ""
                                               : " (asked: " + e.boxen.join(" / ") + ")");
                        else
                            gewollt << wo + ": " + unterschied(daten, jetzt);
                    } else if (jetzt != daten)
                        fehler << wo + ": " + unterschied(daten, jetzt) +
                                      (e.boxen.isEmpty() ? ""
                                                         : " (asked: " + e.boxen.join(" / ") + ")");
                    if (laenge < tiefe) {
                        if (gesehen.contains(e.zustand))
                            ++abgekuerzt;
                        else {
                            gesehen.insert(e.zustand, laenge);
                            weiter << folge;
                        }
                    }
                    zurueck(jetzt != daten || e.haengt);
                    if (QTest::currentTestFailed())
                        return;
                }
            ebene = weiter;
        }
    }
    qInfo("%d sequences pressed, %d shorter ones led to a state seen before, %d new starts, "
          "%d removed the row chosen with Up or Down",
          gedrueckt, abgekuerzt, neuGestartet, int(gewollt.size()));
    for (const QString& g : gewollt)
        qInfo("chosen and removed: %s", qPrintable(g));
    QVERIFY2(fehler.isEmpty(), qPrintable(QString::number(fehler.size()) +
                                          " sequences changed stored data:\n" + fehler.join('\n')));
}

int main(int argc, char** argv) {
    // The plain event dispatcher of the platform layer: it hands queued window-system input
    // on at the next pass of the event loop, unless user input is excluded.
    qputenv("QT_NO_GLIB", "1");
    qputenv("QTEST_FUNCTION_TIMEOUT", "1200000");
    QApplication app(argc, argv);
    tst_KeySequences test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KeySequences.moc"
