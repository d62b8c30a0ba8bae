#include "ui/UnsavedInput.h"

#include "ui/EditGrid.h"
#include "ui/Prompt.h"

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

UnsavedInput::UnsavedInput(const QWidget& window) : window(window) {}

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
    if (!Prompt::YesNo(Question()))
        return false;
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
