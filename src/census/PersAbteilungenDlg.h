#pragma once

#include "db/SqlExc.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariant>
#include <optional>

class Button;
class DropDate;
class EditGrid;
class Label;
class LabelBox;

// Layout PersAbteilungen: the member's name, first name and birth date above, the club's
// other departments at the left and the member's departments at the right, with the two
// buttons that move one department between them.
class WithPersAbteilungen : public QDialog {
    Q_OBJECT
public:
    explicit WithPersAbteilungen(QWidget* parent = nullptr);
    static constexpr int DesignWidth = 368, DesignHeight = 288;

    EditGrid* VerAbt = nullptr;
    LabelBox* dv___1 = nullptr;
    EditGrid* PersAbt = nullptr;
    LabelBox* dv___3 = nullptr;
    Button* DelAbtBtn = nullptr;
    Button* AddAbtBtn = nullptr;
    LabelBox* dv___6 = nullptr;
    Label* dv___7 = nullptr;
    Label* dv___8 = nullptr;
    Label* NameLabel = nullptr;
    Label* VorNameLabel = nullptr;
    DropDate* GeburtsDatum = nullptr;
    Label* dv___12 = nullptr;
    Button* cancel = nullptr;
    Button* ok = nullptr;
};

// "Person-Abteilung Zuordnung": chooses the departments of one member. Its value is the
// department text of the chosen departments in name order; it writes nothing itself. When the
// departments cannot be read the dialog holds the failure and must not be shown: its empty
// lists would give an empty text.
class PersAbteilungenDlg : public WithPersAbteilungen {
    Q_OBJECT
public:
    PersAbteilungenDlg(int personId, const QString& NachName, const QString& VorName,
                       const QDate& GeburtsDatum, int vereinId, QWidget* parent = nullptr);

    // The failed read of the member's departments, if it failed.
    const std::optional<SqlExc>& Lesefehler() const { return m_lesefehler; }

    void SetData(const QVariant& value) { m_value = value; }
    QVariant GetData() const { return m_value; }

    void AddAbteilung(); // ">"
    void DelAbteilung(); // "<"
    void UpdateValue();

private:
    void move(EditGrid& from, EditGrid& to);

    int m_personId;
    int m_vereinId;
    QVariant m_value;
    std::optional<SqlExc> m_lesefehler;
};
