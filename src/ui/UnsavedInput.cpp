#include "ui/UnsavedInput.h"

#include "ui/EditGrid.h"
#include "ui/Prompt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QWidget>

namespace {
bool inAreas(const QWidget* w, const UnsavedInput::Areas& areas) {
    if (areas.isEmpty())
        return true;
    for (const QWidget* area : areas)
        if (area == w || area->isAncestorOf(w))
            return true;
    return false;
}
} // namespace

namespace {
// A control that takes typed input or a choice: not a command button, not a tab bar.
bool takesInput(const QWidget* w) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return !qobject_cast<const QTabBar*>(w) && (!button || qobject_cast<const QCheckBox*>(button) ||
                                                qobject_cast<const QRadioButton*>(button));
}
} // namespace

UnsavedInput::UnsavedInput(const QWidget& window) : window(window) {
    QObject::connect(qApp, &QApplication::focusChanged, &window, [this](QWidget* old, QWidget*) {
        if (!old || old->window() != &this->window || !takesInput(old))
            return;
        recent.removeAll(old);
        recent.removeAll(nullptr);
        recent.prepend(old);
        if (recent.size() > 8)
            recent.removeLast();
    });
}

QWidget* UnsavedInput::typingPlace(const Areas& areas) const {
    const auto holdsInput = [&](const QWidget* w) {
        for (const Form& f : forms)
            if (inAreas(f.area, areas) && (f.area == w || f.area->isAncestorOf(w)) && f.changed())
                return true;
        for (const EditGrid* grid : window.findChildren<EditGrid*>())
            if (grid->IsEditing() && !grid->IsAccepting() && inAreas(grid, areas) &&
                grid->isAncestorOf(w))
                return true;
        return false;
    };
    QList<QWidget*> places;
    if (QWidget* focused = QApplication::focusWidget();
        focused && focused->window() == &window && takesInput(focused))
        places << focused;
    for (const QPointer<QWidget>& w : recent)
        if (w)
            places << w.data();
    // A field or cell editor before a list or a grid's table the user clicked.
    for (const bool lists : {false, true})
        for (QWidget* w : places)
            if (lists == bool(qobject_cast<QAbstractItemView*>(w)) && w->isVisible() &&
                w->isEnabled() && holdsInput(w))
                return w;
    return nullptr;
}

void UnsavedInput::AddForm(const QWidget& area, std::function<bool()> changed,
                           std::function<void()> discard) {
    forms.append({&area, std::move(changed), std::move(discard)});
}

bool UnsavedInput::Any(const Areas& areas) const {
    for (const Form& f : forms)
        if (inAreas(f.area, areas) && f.changed())
            return true;
    for (const EditGrid* grid : window.findChildren<EditGrid*>())
        if (grid->IsEditing() && !grid->IsAccepting() && inAreas(grid, areas))
            return true;
    return false;
}

bool UnsavedInput::Discard(const Areas& areas) {
    if (!Any(areas))
        return true;
    const QPointer<QWidget> place = typingPlace(areas);
    if (!Prompt::YesNo(Question())) {
        // The user goes on typing where he was.
        if (place && place->isVisible() && place->isEnabled())
            place->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (EditGrid* grid : window.findChildren<EditGrid*>())
        if (grid->IsEditing() && !grid->IsAccepting() && inAreas(grid, areas))
            grid->DoCancel();
    for (const Form& f : forms)
        if (inAreas(f.area, areas) && f.changed())
            f.discard();
    return true;
}

UnsavedInput::Check UnsavedInput::AsCheck() {
    return [this](const Areas& areas) { return Discard(areas); };
}

bool UnsavedInput::MayGoOn(const Check& check, const Areas& areas) {
    return !check || check(areas);
}

QString UnsavedInput::Question() {
    return QStringLiteral("Es gibt Eingaben, die noch nicht gespeichert sind.\n"
                          "Sollen sie verworfen werden?");
}
