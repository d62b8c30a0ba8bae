#include "ui/OneFailureBox.h"

#include "core/Log.h"
#include "ui/EventPump.h"
#include "ui/Prompt.h"

#include <optional>
#include <utility>

namespace {
struct Held {
    int depth = 0; // the boxes alive, the outermost first
    std::optional<QString> first;
    bool firstNested = false; // said inside a nested one: the pages read again for the command
    QString stored;
};
Held g_held;
} // namespace

OneFailureBox::OneFailureBox() {
    ++g_held.depth;
}

OneFailureBox::~OneFailureBox() {
    if (--g_held.depth > 0)
        return;
    const std::optional<QString> first = std::exchange(g_held.first, std::nullopt);
    const QString stored = std::exchange(g_held.stored, QString());
    if (!first)
        return;
    // A progress window that closed is hidden with the next events: only then the box.
    EventPump::Run();
    Prompt::Exclamation(stored.isEmpty() ? *first : stored + "\n" + *first);
}

bool OneFailureBox::Failed() {
    return g_held.first.has_value();
}

void OneFailureBox::Stored(const QString& sentence) {
    if (g_held.depth > 0)
        g_held.stored = sentence;
}

bool OneFailureBox::HoldBack(const QString& text) {
    if (g_held.depth == 0)
        return false;
    // A failure of the command's own work is said before one of the pages it read again on
    // its way (a page reload, the club list, nested inside it), which follows from its state.
    const bool nested = g_held.depth > 1;
    if (g_held.first && (nested || !g_held.firstNested)) {
        Log::write("Nicht gezeigt, nach dem ersten Fehler des Befehls: " + text);
        return true;
    }
    if (g_held.first)
        Log::write("Nicht gezeigt, vor dem Fehler des Befehls: " + *g_held.first);
    g_held.first = text;
    g_held.firstNested = nested;
    return true;
}
