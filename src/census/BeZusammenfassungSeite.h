#pragma once

#include <QString>
#include <memory>

class QTextDocument;
class QWidget;
class WithBeZusammenfassung;
struct BeKontext;

// The census summary page "BE Zusammenfassung" and the census report "Aktueller Stand der
// Bestandserhebung": per association (the whole club among them) the men, women and both in
// seven age bands, then the extra cost for members without an association. The page shows the
// report; "BE drucken" prints it.
//
// The page owns its layout; the census page (BEDatenSeite) tells it in LoadBestand that the
// report is out of date. The view is written when the page is on view: at once if it is, else
// when it is next shown. A report nobody looks at is not written on every club switch.
class BeZusammenfassungSeite {
public:
    // The layout is made hidden under `window`.
    BeZusammenfassungSeite(QWidget* window, const BeKontext& kontext);
    BeZusammenfassungSeite(const BeZusammenfassungSeite&) = delete;
    BeZusammenfassungSeite& operator=(const BeZusammenfassungSeite&) = delete;

    WithBeZusammenfassung& Layout() const { return *layout; }

    // Start-up: nothing beyond its layout and its tab.
    void Setup();

    // The report of the selected club's stored census of the year in force, as a new document.
    std::unique_ptr<QTextDocument> BestandReport() const;
    // The page's view shows the report.
    void ShowBestandReport();
    // The selected club's census may have changed: the view is written anew, at once when the
    // page is on view, else when it is next shown.
    void BerichtVeraltet();
    // Whether the view waits to be written when the page is next shown.
    bool BerichtWartet() const { return veraltet; }

private:
    // The report written into `doc`, which holds nothing.
    void berichtSchreiben(QTextDocument& doc) const;

    const BeKontext& kontext;
    WithBeZusammenfassung* layout = nullptr;
    bool veraltet = false;
};
