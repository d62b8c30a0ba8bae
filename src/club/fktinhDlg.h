#pragma once

#include <QDialog>
#include <QMap>
#include <QSize>
#include <QString>

class Button;
class DropDate;
class DropGrid;
class DropList;
class EditString;
class Label;
class LabelBox;
class Switch;

// Layout fktinh: one new official with one address, one function and two communication
// links. Members in item order; unnamed items are dv___<index>.
class Withfktinh : public QDialog {
    Q_OBJECT
public:
    explicit Withfktinh(QWidget* parent = nullptr);
    static QSize layoutSize() { return QSize(660, 360); } // layout units

    LabelBox* dv___0 = nullptr; // "Personendaten"
    DropGrid* FrauMannAuswahlDropGrid = nullptr;
    EditString* titel = nullptr;
    EditString* nachname = nullptr;
    EditString* vorname = nullptr;
    EditString* geburtsname = nullptr;
    DropDate* Geburtsdatum = nullptr;
    LabelBox* Adressen = nullptr;
    DropList* AdressArtListe = nullptr;
    EditString* strasse = nullptr;
    EditString* plz = nullptr;
    EditString* ort = nullptr;
    Switch* adressfreigabe = nullptr;
    LabelBox* dv___13 = nullptr; // "Funktion im Verein"
    DropList* FktArtListe = nullptr;
    DropDate* Anfang = nullptr;
    DropDate* Ende = nullptr;
    EditString* InterneBezeichnung = nullptr;
    LabelBox* Kommunikationen = nullptr;
    EditString* telefon = nullptr;
    EditString* email = nullptr;
    Switch* kommfreigabe = nullptr;
    Button* ueberpruefen = nullptr;
    Button* ok = nullptr;
    Button* cancel = nullptr;
};

// "Eingabe einer neuen Person": the new official's data, checked by "Überprüfen" (mandatory
// fields, then persons already stored with the same names and birth date) before OK can be
// pressed. The caller stores the result.
class fktinhDlg : public Withfktinh {
    Q_OBJECT
public:
    fktinhDlg(const QMap<QString, int>& FunktionArten, const QMap<QString, int>& AdrArten,
              QWidget* parent = nullptr);

    void EingabenPruefen();
    void PersonVergleichen();
    void Ueberpruefen();

    // "ja" for the switch's first case, "nein" otherwise.
    static QString FreigabeText(const Switch& sw);

    // The check's results: the mandatory fields are filled; the search found a person, the
    // first of them.
    bool EingabenGeprueft() const { return eingabenGeprueft; }
    bool PersonGefunden() const { return personGefunden; }
    int GefundenePersonID() const { return gefundenePersonID; }

private:
    QMap<QString, int> FunktionArten;
    QMap<QString, int> AdrArten;
    bool eingabenGeprueft = false;
    bool eindeutig = false;
    bool personGefunden = false;
    int gefundenePersonID = 0;
};
