#pragma once

#include <QDate>
#include <QLineEdit>
#include <QVariant>

class QCalendarWidget;
class QAction;

// A date field that can be empty, written dd.MM.yyyy, with a calendar that drops down from
// the button at its right end. Its value is the date typed (a QDate), or Null when the field
// is empty, holds no valid date or a date outside the range; inputError() then says in German
// what is wrong with the text (empty for an empty field). action() runs when the user
// types or picks a date; setting the value or the text by code runs nothing.
class DropDate : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)
    Q_PROPERTY(QVariant minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(QVariant maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(QString inputError READ inputError)
public:
    explicit DropDate(QWidget* parent = nullptr);

    QVariant value() const;
    // Takes a QDate, a QDateTime or a text (yyyy-MM-dd as stored, or dd.MM.yyyy); Null and
    // invalid dates empty the field.
    void setValue(const QVariant& v);

    // Range of valid dates; an invalid date leaves that side open.
    QDate min() const { return m_min; }
    QDate max() const { return m_max; }
    void setRange(const QDate& min, const QDate& max);
    QVariant minimum() const { return m_min; }
    QVariant maximum() const { return m_max; }
    void setMinimum(const QVariant& v) { m_min = v.toDate(); }
    void setMaximum(const QVariant& v) { m_max = v.toDate(); }

    // The text as a date in the range, or Null.
    static QVariant parse(const QString& text, const QDate& min, const QDate& max);
    static QString format(const QDate& d); // dd.MM.yyyy
    // Why the text is no date in the range (empty when it is one, or when it is empty).
    static QString error(const QString& text, const QDate& min, const QDate& max);
    QString inputError() const;

    // The width that shows any date whole in the field's font: the text, the frame, the
    // text's margins and the drop button.
    int wholeDateWidth() const;

    QCalendarWidget* calendar() const { return m_calendar; } // nullptr until first shown
    bool isCalendarShown() const;

public slots:
    void showCalendar(); // does nothing on a read-only field

signals:
    void action();

private:
    void pick(const QDate& d);

    QDate m_min;
    QDate m_max;
    QAction* m_drop;
    QCalendarWidget* m_calendar;
};
