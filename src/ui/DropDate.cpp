/*
 * Date line edit whose value(), parse() and error() all go through one reader, read(), so a text's
 * value and its message agree. Typing is limited to digits, points and blanks. The trailing action
 * opens a calendar popup, built on first use; a date picked there is written back as text and
 * reported through action().
 */
#include "ui/DropDate.h"

#include "core/Clock.h"
#include "ui/CharFilter.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>
#include <cmath>

DropDate::DropDate(QWidget* parent) : QLineEdit(parent), m_drop(nullptr), m_calendar(nullptr) {
    setValidator(new CharFilter(QStringLiteral("0123456789. "), this));
    connect(this, &QLineEdit::textEdited, this, &DropDate::action);

    m_drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(m_drop, &QAction::triggered, this, &DropDate::showCalendar);
}

namespace {
enum class Reading { Empty, Date, NoForm, NoDay, OutOfRange };

// Day and month with or without their leading zero, the year with four digits.
Reading read(const QString& text, const QDate& min, const QDate& max, QDate& date) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Reading::Empty;
    const QStringList parts = t.split(QLatin1Char('.'));
    // Exactly three point-separated parts with a four-digit year: "01.02.24" is NoForm, "1.2.2024"
    // goes on.
    if (parts.size() != 3 || parts[2].size() != 4)
        return Reading::NoForm;
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    const int y = parts[2].toInt(&okY);
    // A day or month longer than two characters, such as "001", is NoForm too.
    if (!okD || !okM || !okY || parts[0].size() > 2 || parts[1].size() > 2)
        return Reading::NoForm;
    // QDate checks the calendar: "31.02.2024" reads as numbers but is NoDay.
    date = QDate(y, m, d);
    if (!date.isValid())
        return Reading::NoDay;
    if ((min.isValid() && date < min) || (max.isValid() && date > max))
        return Reading::OutOfRange;
    return Reading::Date;
}
} // namespace

QVariant DropDate::parse(const QString& text, const QDate& min, const QDate& max) {
    QDate date;
    return read(text, min, max, date) == Reading::Date ? QVariant(date) : QVariant();
}

QString DropDate::error(const QString& text, const QDate& min, const QDate& max) {
    QDate date;
    // Empty and a good date need no message; OutOfRange breaks out to choose its wording by which
    // bounds are set.
    switch (read(text, min, max, date)) {
    case Reading::Empty:
    case Reading::Date:
        return QString();
    case Reading::NoForm:
        return QStringLiteral("\"%1\" ist kein Datum. Bitte geben Sie das Datum in der Form "
                              "TT.MM.JJJJ ein.")
            .arg(text.trimmed());
    case Reading::NoDay:
        return QStringLiteral("Das Datum \"%1\" gibt es nicht.").arg(text.trimmed());
    case Reading::OutOfRange:
        break;
    }
    if (min.isValid() && max.isValid())
        return QStringLiteral("Das Datum %1 liegt nicht zwischen dem %2 und dem %3.")
            .arg(format(date), format(min), format(max));
    // With only min set, an out-of-range date must lie before it; otherwise only max was crossed.
    if (min.isValid())
        return QStringLiteral("Das Datum %1 liegt vor dem %2.").arg(format(date), format(min));
    return QStringLiteral("Das Datum %1 liegt nach dem %2.").arg(format(date), format(max));
}

QString DropDate::inputError() const {
    return error(text(), m_min, m_max);
}

QString DropDate::format(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QVariant DropDate::value() const {
    return parse(text(), m_min, m_max);
}

void DropDate::setValue(const QVariant& v) {
    QDate d;
    if (v.isValid() && !v.isNull()) {
        switch (v.typeId()) {
        case QMetaType::QDate:
            d = v.toDate();
            break;
        case QMetaType::QDateTime:
            d = v.toDateTime().date();
            break;
        // Text is tried as ISO on its first ten characters, so a stored date followed by a time
        // still reads; failing that, as dd.MM.yyyy.
        default: {
            const QString s = v.toString().trimmed();
            d = QDate::fromString(s.left(10), Qt::ISODate);
            if (!d.isValid())
                d = parse(s, QDate(), QDate()).toDate();
            break;
        }
        }
    }
    // No range is applied here, so value() can still be Null for a date set outside it; an invalid
    // date writes an empty text.
    setText(format(d));
}

void DropDate::setRange(const QDate& min, const QDate& max) {
    m_min = min;
    m_max = max;
}

int DropDate::wholeDateWidth() const {
    const QFontMetricsF fm(font());
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(c)));
    // dd.MM.yyyy is eight digits and two points; the widest digit is used so that any date fits.
    const qreal text = 8 * digit + 2 * fm.horizontalAdvance(QLatin1Char('.'));
    const QStyle* st = style();
    // As the field lays out its text: the frame, two pixels of air on either side of the
    // text, a pixel for the cursor, and the button's room at the right end.
    const int frame = st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int button = st->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, this) + 6 +
                       st->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, this);
    const QMargins margins = textMargins();
    const QMargins own = contentsMargins();
    return int(std::ceil(text)) + 2 * frame + 2 * 2 + 1 + button + margins.left() +
           margins.right() + own.left() + own.right();
}

bool DropDate::isCalendarShown() const {
    return m_calendar && m_calendar->isVisible();
}

void DropDate::showCalendar() {
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_calendar) { // built on first use: most date fields never drop down
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DropDate::pick);
        connect(m_calendar, &QCalendarWidget::activated, this, &DropDate::pick);
    }
    // Set on every opening so range changes apply; an open side falls back to the calendar's
    // widest limits.
    m_calendar->setDateRange(m_min.isValid() ? m_min : QDate(100, 1, 1),
                             m_max.isValid() ? m_max : QDate(9999, 12, 31));
    const QVariant v = value();
    // value() is Null for an invalid or out-of-range text, so the calendar then starts on today.
    m_calendar->setSelectedDate(v.isValid() ? v.toDate() : Clock::today());
    m_calendar->adjustSize();
    // Placed right below the field, in screen coordinates since the popup is a top-level window.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

// Reached from a click or an activation; setText fires no textEdited, so action() is emitted here
// to report the user's pick.
void DropDate::pick(const QDate& d) {
    if (m_calendar)
        m_calendar->hide();
    setText(format(d));
    setFocus();
    emit action();
}
