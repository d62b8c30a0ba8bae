#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class QWidget;

// Typed input that is not stored yet, and the one question before a command would lose it.
// Input is a grid row being edited (any EditGrid under the window; not the row a grid is
// accepting, which is being stored) or a form of plain fields that differs from what its page
// last loaded or stored (any form under the window; the page that owns it registers it and
// tells). A command names the parts of the window it would clear or reload; only the input
// inside them counts, and only that is discarded after "Ja".
class UnsavedInput {
public:
    // The parts of the window a command clears or reloads (pages, grids); empty: all of it.
    using Areas = QList<const QWidget*>;
    // What a page is given: asks before its command clears or reloads `areas`; true when the
    // command may go on (nothing typed there, or the user discarded it).
    using Check = std::function<bool(const Areas& areas)>;

    explicit UnsavedInput(const QWidget& window);
    ~UnsavedInput();
    UnsavedInput(const UnsavedInput&) = delete;
    UnsavedInput& operator=(const UnsavedInput&) = delete;

    // A page's form of plain fields inside `area` (its layout): `changed` tells whether its
    // fields hold typed input not stored, `discard` puts back what was loaded or stored. The
    // form lives as long as `area`; the check of the window that holds `area` counts it. A
    // grid is counted by itself: a form tells of its plain fields only.
    static void AddForm(QWidget& area, std::function<bool()> changed,
                        std::function<void()> discard);

    bool Any(const Areas& areas = {}) const;
    // Asks once when there is input in `areas`: "Ja" cancels every grid edit and puts every form
    // back there and gives true; "Nein" (the default and Esc) leaves all as it was, puts the
    // focus back where the user was typing (the cell editor, the field; not the button or list
    // that started the command), showing the tabs that hold it, and gives false. Nothing typed
    // there: true, nothing asked.
    bool Discard(const Areas& areas = {});
    Check AsCheck();

    // For a page: true when the page was given no check.
    static bool MayGoOn(const Check& check, const Areas& areas);

    static QString Question();

private:
    // Where the user was typing in `areas`: the field or cell editor that last had the focus in
    // a form or grid row with input, shown or on a tab not shown; null for none.
    QWidget* typingPlace(const Areas& areas) const;

    const QWidget& window;
    // The fields and editors of the window that were last typed into, and the fields, lists
    // and editors that last had the focus, the latest first.
    QList<QPointer<QWidget>> typed;
    QList<QPointer<QWidget>> recent;
    std::unique_ptr<QObject> typingWatch;
};
