#include "ui/UnsavedInput.h"

#include "ui/EditGrid.h"
#include "ui/Prompt.h"

#include <QWidget>

namespace {
// A form as a child of its area, so that it goes with the area and is found under the window.
class UnsavedForm : public QObject {
public:
    UnsavedForm(QWidget& area, std::function<bool()> changed, std::function<void()> discard)
        : QObject(&area), changed(std::move(changed)), discard(std::move(discard)) {
        setObjectName(Name);
    }
    const QWidget* area() const { return static_cast<const QWidget*>(parent()); }

    static constexpr QLatin1StringView Name{"UnsavedInputForm"};
    const std::function<bool()> changed;
    const std::function<void()> discard;
};

QList<const UnsavedForm*> formsUnder(const QWidget& window) {
    QList<const UnsavedForm*> out;
    for (const QObject* o : window.findChildren<QObject*>(UnsavedForm::Name))
        if (const auto* form = dynamic_cast<const UnsavedForm*>(o))
            out.append(form);
    return out;
}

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

void UnsavedInput::AddForm(QWidget& area, std::function<bool()> changed,
                           std::function<void()> discard) {
    new UnsavedForm(area, std::move(changed), std::move(discard));
}

bool UnsavedInput::Any(const Areas& areas) const {
    for (const UnsavedForm* f : formsUnder(window))
        if (inAreas(f->area(), areas) && f->changed())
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
    for (const UnsavedForm* f : formsUnder(window))
        if (inAreas(f->area(), areas) && f->changed())
            f->discard();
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
