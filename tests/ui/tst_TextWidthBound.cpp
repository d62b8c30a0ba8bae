#include "ui/EditGrid.h"
#include "ui/TextWidthBound.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <cmath>

// The bound of a text's width never lies below the width the text is laid out with, in the
// fonts the grids use on this machine, kerning and ligatures included; texts whose characters
// change their neighbours' place or their own have no bound. A grid's column is never narrower
// than laying out every cell makes it.
class TestTextWidthBound : public QObject {
    Q_OBJECT
private slots:
    void neverBelowTheLaidOutWidth_data();
    void neverBelowTheLaidOutWidth();
    void randomTextsOfOneOrTwoScripts_data();
    void randomTextsOfOneOrTwoScripts();
    void namesBoundedByTheirWidth_data();
    void namesBoundedByTheirWidth();
    void columnAsWideAsEveryNameBesideANarrowerOne_data();
    void columnAsWideAsEveryNameBesideANarrowerOne();
    void textsWithoutABound_data();
    void textsWithoutABound();
};

namespace {

QFont gridFont() {
    return QTableView().font();
}

QFont gridBoldFont() {
    QFont bold = gridFont();
    bold.setBold(true);
    return bold;
}

// A bold font of another family; here it may lack the Armenian letters.
QFont boldFont() {
    QFont bold("Arial");
    bold.setPixelSize(11);
    bold.setBold(true);
    return bold;
}

// The board page's bold rows.
QFont boardFont() {
    QFont bold = boldFont();
    bold.setStyleHint(QFont::SansSerif);
    return bold;
}

// Names as clubs hold them, by the kind of text, and whether every one of them has a bound
// that is its very width: names of one script whose letters stand on their own or make a
// ligature. Names that mix scripts meet the layout's runs; Vietnamese letters lie outside the
// bounded characters, and so do combining marks (the decomposed forms).
struct Names {
    const char* kind;
    QStringList names;
    bool exact;
};

QList<Names> corpus() {
    return {
        {"Latin with ligature pairs",
         {"Afflerbach",
          "Aflenz",
          "Klein-Affeldt",
          "Hoffmann",
          "Pfeiffer",
          "Schaffelhuber",
          "Wolff-Effenberger",
          "Steffi",
          "Raffaela",
          "Griffin",
          "Schiffler",
          "Kofler",
          "Affolter",
          "Tiefenthaler",
          "Öffinger",
          "Taffertshofer",
          "Löffler-Aufleger",
          "Offizier",
          "Fiffi",
          "Graf-Flügel",
          "Traffi-Ruffle",
          "Yaffle",
          "Waffler",
          "Vaflor"},
         true},
        {"Latin",
         {"Schröder-Brandenburger-Schmidt", "Leutheusser-Schnarrenberger", "Müller-Lüdenscheidt",
          "Yilmaz", "Tietz", "Young", "Wolter-Vogt", "Ávila", "Łukasz", "Dvořák", "Tavolato"},
         true},
        {"Turkish",
         {"Öztürk", "Şahin", "Yıldırım", "Çelik", "Doğan", "Kılıç", "Aydın", "Güneş", "İnce",
          "Erdoğan-Yılmaz", "Türkoğlu", "Yavuz"},
         true},
        {"Cyrillic",
         {"Петрова", "Иванова", "Верещагина-Голенищева", "Жуковский", "Тютчев", "Ярославцева",
          "Фёдоров", "Гусейнов", "Шевченко", "Ґалаґан", "Їжакевич", "Иванов 12", "«Аврора»"},
         true},
        {"Greek",
         {"Παπαδόπουλος", "Γεωργίου", "Αθανασίου", "Τσιτσιπάς", "Ψαλίδας", "Βλάχος-Ευαγγέλου",
          "Ρούβας", "Γιαννακόπουλος 2"},
         true},
        // A font without Armenian letters leaves an Armenian run to one that has them.
        {"Armenian",
         {"Հովհաննիսյան", "Պետրոսյան-Սարգսյան", "Աբրահամյան 2", "«Արամ»", "Ղազարյան, Անի"},
         false},
        {"Vietnamese",
         {"Nguyễn", "Trần", "Phạm", "Huỳnh", "Võ", "Đặng", "Bùi Thị Hương", "Lê-Dương",
          QString("Nguye") + QChar(0x0302) + QChar(0x0303) + "n",
          QString("Tra") + QChar(0x0300) + "n"},
         false},
        {"mixed with Latin",
         {"Петрова-Yilmaz", "Иванова-Tietz", "Верещагина-Голенищева-Young", "Yilmaz-Петрова",
          "Иванова «Yvonne»", "Петрова 2 Tietz", "Παπαδοπούλου-Tietz", "Αθανασίου-Young",
          "Öztürk-Иванова", "Şahin-Παπαδόπουλος", "Nguyễn-Wolff", "Trần-Affolter",
          "Шевченко-Affeldt", "Ярослава «Yaffle»"},
         false},
    };
}

QList<std::pair<const char*, QFont>> fonts() {
    return {{"plain", gridFont()},
            {"bold", gridBoldFont()},
            {"Arial bold", boldFont()},
            {"board's bold rows", boardFont()}};
}

// A Latin text laid out as wide as can be while its width rounded up is one pixel less than
// `width`'s: a name the column may be measured by instead.
QString justNarrower(const QFontMetricsF& metrics, qreal width) {
    const int target = int(std::ceil(width)) - 1;
    const QString base = "Brandenburger-Schnarrenberger-Leutheusser-Hohenzollern-Brandenburger";
    const QString tails = " .-'iltrfjsaeHWm";
    int length = 0;
    while (length < base.size() && metrics.horizontalAdvance(base.left(length + 1)) < target)
        ++length;
    QString best;
    qreal widest = 0;
    for (int cut = length; cut >= std::max(0, length - 3); --cut) {
        const QString head = base.left(cut);
        QStringList tried{head};
        for (const QChar a : tails) {
            tried << head + a;
            for (const QChar b : tails)
                tried << head + a + b;
        }
        for (const QString& text : tried) {
            const qreal w = metrics.horizontalAdvance(text);
            if (int(std::ceil(w)) == target && w > widest) {
                best = text;
                widest = w;
            }
        }
    }
    return best;
}

} // namespace

void TestTextWidthBound::neverBelowTheLaidOutWidth_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("the grid's font") << gridFont();
    QTest::newRow("a bold row") << boldFont();
}

void TestTextWidthBound::neverBelowTheLaidOutWidth() {
    QFETCH(QFont, font);
    const QFontMetricsF metrics(font);
    TextWidthBound bound(font);
    // Every pair of the printable characters of Latin-1 (such as "-J", which kerning widens
    // in common fonts), then names, dates and numbers as the member lists hold them.
    QString chars;
    for (char16_t c = 0x20; c < 0x100; ++c)
        if (c < 0x7f || (c > 0xa0 && c != 0xad))
            chars += QChar(c);
    QStringList texts;
    for (const QChar a : chars)
        for (const QChar b : chars)
            texts << QString(a) + b;
    texts << "Leutheusser-Schnarrenberger"
          << "Müller-Lüdenscheidt; Groß"
          << "Abteilung 12; Abteilung 3;"
          << "01.01.1980"
          << "-1234567.25"
          << "«Æ»"
          << "WWWW"
          << "iiiiiii"
          << "Жуковский"
          << "Αθήνα" << QString();
    int wider = 0;
    for (const QString& text : texts) {
        const qreal most = bound(text);
        QVERIFY2(most >= 0, qPrintable(text));
        const qreal laidOut = metrics.horizontalAdvance(text);
        QVERIFY2(laidOut <= most, qPrintable("\"" + text + "\": " + QString::number(laidOut) +
                                             " > " + QString::number(most)));
        if (most > laidOut)
            ++wider;
    }
    // The bound is close: most texts are bounded by their very width.
    QVERIFY2(wider < texts.size() / 4, qPrintable(QString::number(wider)));
}

void TestTextWidthBound::randomTextsOfOneOrTwoScripts_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("letters");
    const QList<std::pair<const char*, QString>> pools{
        {"ligatures, kerning, signs", "ffffiiillltjAVTWYaoe-.,;: 1234«»'\"()/&"},
        {"Cyrillic, Greek and Latin", "ЖПетроваYilmazΑθήναΩ-.  12«»ffiT"},
        {"Turkish and other Latin", "ÄÖÜäöüßıİşŞğĞçÇœŒæÆłŁřŘ- .ffl'"},
        {"Armenian and signs", "ՀովհաննիսյանՊետրոսյան- .,«»12("},
    };
    for (const auto& [fontName, font] : fonts())
        for (const auto& [poolName, letters] : pools)
            QTest::addRow("%s, %s", poolName, fontName) << font << letters;
}

// Texts of up to twelve characters drawn from a few letters and signs, so that every
// neighbourhood of ligatures, kerning pairs, signs and scripts is met many times.
void TestTextWidthBound::randomTextsOfOneOrTwoScripts() {
    QFETCH(QFont, font);
    QFETCH(QString, letters);
    const QFontMetricsF metrics(font);
    TextWidthBound bound(font);
    QRandomGenerator random(41);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        for (int length = 1 + random.bounded(12); length > 0; --length)
            text += letters[random.bounded(int(letters.size()))];
        const qreal laidOut = metrics.horizontalAdvance(text);
        const qreal most = bound(text);
        QVERIFY2(most < 0 || most >= laidOut,
                 qPrintable("\"" + text + "\": " + QString::number(laidOut) + ", bound " +
                            QString::number(most)));
    }
}

void TestTextWidthBound::namesBoundedByTheirWidth_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("exact");
    for (const auto& [fontName, font] : fonts())
        for (const Names& group : corpus())
            QTest::addRow("%s, %s", group.kind, fontName) << font << group.names << group.exact;
}

// Every name has no bound or one at or above its laid-out width; a name of one script is
// bounded by its very width, so the grid need not lay it out.
void TestTextWidthBound::namesBoundedByTheirWidth() {
    QFETCH(QFont, font);
    QFETCH(QStringList, names);
    QFETCH(bool, exact);
    const QFontMetricsF metrics(font);
    TextWidthBound bound(font);
    for (const QString& name : names) {
        const qreal laidOut = metrics.horizontalAdvance(name);
        const qreal most = bound(name);
        const QString shown =
            "\"" + name + "\": " + QString::number(laidOut) + ", bound " + QString::number(most);
        if (exact)
            QVERIFY2(most == laidOut, qPrintable(shown));
        else
            QVERIFY2(most < 0 || most >= laidOut, qPrintable(shown));
    }
}

void TestTextWidthBound::columnAsWideAsEveryNameBesideANarrowerOne_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("ownFont"); // the rows' font set row by row
    QTest::addColumn<QStringList>("names");
    for (const auto& [fontName, font] : fonts())
        for (const Names& group : corpus())
            QTest::addRow("%s, %s", group.kind, fontName)
                << font << (font != gridFont()) << group.names;
}

// Each name beside a Latin name laid out just narrower, in one column: the column is as wide
// as laying out both cells makes it, whichever of the two the bounds put first.
void TestTextWidthBound::columnAsWideAsEveryNameBesideANarrowerOne() {
    QFETCH(QFont, font);
    QFETCH(bool, ownFont);
    QFETCH(QStringList, names);
    const QFontMetricsF metrics(font);
    QWidget page;
    page.resize(300, 200);
    auto* grid = new EditGrid(&page);
    grid->AddIndex();
    grid->AddColumn("N", "N");
    grid->setGeometry(0, 0, 20, 200); // narrower than any name: the column takes what it needs
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView* view = grid->GetView();
    const QStyle* st = view->style();
    const int margins = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                        (view->showGrid() ? 1 : 0);
    for (const QString& name : names) {
        const QString partner = justNarrower(metrics, metrics.horizontalAdvance(name));
        QVERIFY2(!partner.isEmpty(), qPrintable(name));
        for (const QStringList& rows : {QStringList{partner, name}, QStringList{name, partner}}) {
            grid->Clear();
            grid->AddRows({{1, rows[0]}, {2, rows[1]}});
            if (ownFont) {
                grid->SetRowFont(0, font);
                grid->SetRowFont(1, font);
            }
            QCoreApplication::processEvents();
            int widest = view->horizontalHeader()->sectionSizeHint(1);
            for (const QString& text : rows)
                widest =
                    std::max(widest, int(std::ceil(metrics.horizontalAdvance(text))) + 1 + margins);
            QVERIFY2(view->columnWidth(1) == widest,
                     qPrintable(QString("\"%1\" beside \"%2\": %3 px, laid out %4 px")
                                    .arg(name, partner)
                                    .arg(view->columnWidth(1))
                                    .arg(widest)));
        }
    }
}

void TestTextWidthBound::textsWithoutABound_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << "Name\tVorname";
    QTest::newRow("new line") << "Zeile\nZeile";
    QTest::newRow("combining mark") << QString("Mu") + QChar(0x0308) + "ller";
    QTest::newRow("soft hyphen") << QString("Leicht") + QChar(0x00ad) + "athletik";
    QTest::newRow("Arabic") << QString::fromUtf8("نادي");
    QTest::newRow("outside the basic plane") << QString::fromUtf8("Ball \U0001F3D0");
}

void TestTextWidthBound::textsWithoutABound() {
    QFETCH(QString, text);
    TextWidthBound bound(gridFont());
    QCOMPARE(bound(text), qreal(-1));
    QFont spaced = gridFont();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    TextWidthBound inSpacedFont(spaced);
    QCOMPARE(inSpacedFont(QStringLiteral("Name")), qreal(-1));
}

QTEST_MAIN(TestTextWidthBound)
#include "tst_TextWidthBound.moc"
