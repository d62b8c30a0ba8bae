#pragma once

#include <QDialog>
#include <QString>
#include <climits>

class Button;
class EditIntSpin;
class Label;

// Layout ErfassungsjahrLayout: the census year in force and a field with a button to store
// another one.
class WithErfassungsjahrLayout : public QDialog {
    Q_OBJECT
public:
    explicit WithErfassungsjahrLayout(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 236, DesignHeight = 68;

    Label* dv___0 = nullptr;
    Label* EJahrLabel = nullptr;
    EditIntSpin* EJahrInput = nullptr;
    Button* EJahrSetzen = nullptr;
};

// "Erfassungsjahr setzen": shows the census year in force and stores another one in the
// configuration value "ErfassungsJahr". The year can be the current year, or from 1 May of the
// current year on also the next one. The dialog has no OK or Cancel; it is closed by its close
// box, and a year stored by "Setzen" stays stored.
class ErfassungsjahrDlg : public WithErfassungsjahrLayout {
    Q_OBJECT
public:
    explicit ErfassungsjahrDlg(QWidget* parent = nullptr);

    // The census year in force: the larger of the configured year and the current year. Raises
    // SqlExc when the configured year cannot be read.
    int GetErfassungsJahr() const;
    // Whether the year in force could be read when the dialog was made (else it shows the
    // failure and sets nothing).
    bool Gelesen() const { return gelesen; }

    // Stores the value under the name: updates every row of the name, or inserts one.
    // Returns whether the configuration was written.
    bool setConfigVal(const QString& name, const QString& value);

    void Setzen(); // action of EJahrSetzen

    static constexpr int NullYear = INT_MIN; // no year
    int EJahr = NullYear;                    // the year regarded as stored

private:
    bool gelesen = false;
};
