#include "ui/UnsavedInput.h"

#include "ui/EditGrid.h"
#include "ui/Prompt.h"
#include "ui/ReadingOrder.h"
#include "ui/TabCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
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

// Puts `w` first in `list`, which keeps the latest few.
void remember(QList<QPointer<QWidget>>& list, QWidget* w) {
    list.removeAll(w);
    list.removeAll(nullptr);
    list.prepend(w);
    if (list.size() > 8)
        list.removeLast();
}

// Sees the keys that type a text or delete some in the controls of a window.
class TypingWatch : public QObject {
public:
    TypingWatch(const QWidget& window, std::function<void(QWidget*)> typedInto)
        : window(window), typedInto(std::move(typedInto)) {
        qApp->installEventFilter(this);
    }
    ~TypingWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typing = (!key->text().isEmpty() && key->text().at(0).isPrint()) ||
                            key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        if (typing && w->window() == &window && w->hasFocus() && ReadingOrder::TakesInput(w))
            typedInto(w);
        return false;
    }

private:
    const QWidget& window;
    std::function<void(QWidget*)> typedInto;
};

} // namespace

UnsavedInput::UnsavedInput(const QWidget& window)
    : window(window), typingWatch(std::make_unique<TypingWatch>(
                          window, [this](QWidget* w) { remember(typed, w); })) {
    // The connection goes with this object (its watch), not with the window: the window's own
    // destruction moves the focus after this object is gone.
    QObject::connect(qApp, &QApplication::focusChanged, typingWatch.get(),
                     [this](QWidget* old, QWidget*) {
                         if (old && old->window() == &this->window && ReadingOrder::TakesInput(old))
                             remember(recent, old);
                     });
}

UnsavedInput::~UnsavedInput() = default;

QWidget* UnsavedInput::typingPlace(const Areas& areas) const {
    const auto holdsInput = [&](const QWidget* w) {
        for (const UnsavedForm* f : formsUnder(window))
            if (inAreas(f->area(), areas) && f->area()->isAncestorOf(w) && f->changed())
                return true;
        for (const EditGrid* grid : window.findChildren<EditGrid*>())
            if (grid->IsEditing() && !grid->IsAccepting() && inAreas(grid, areas) &&
                grid->isAncestorOf(w))
                return true;
        return false;
    };
    // Where the user last typed, else where the focus is or last was.
    QList<QWidget*> places;
    for (const QPointer<QWidget>& w : typed)
        if (w)
            places << w.data();
    if (QWidget* focused = QApplication::focusWidget();
        focused && focused->window() == &window && ReadingOrder::TakesInput(focused))
        places << focused;
    for (const QPointer<QWidget>& w : recent)
        if (w)
            places << w.data();
    // A field or cell editor before a list or a grid's table the user clicked.
    for (const bool lists : {false, true})
        for (QWidget* w : places)
            if (lists == bool(qobject_cast<QAbstractItemView*>(w)) && TabCtrl::CanShow(w) &&
                w->isEnabled() && holdsInput(w))
                return w;
    return nullptr;
}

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
    const QPointer<QWidget> place = typingPlace(areas);
    if (!Prompt::YesNo(Question())) {
        // The user goes on typing where he was, on its tab, wherever the command was.
        if (place)
            TabCtrl::ShowTabsOf(place);
        if (place && place->isVisible() && place->isEnabled())
            place->setFocus(Qt::OtherFocusReason);
        return false;
    }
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
