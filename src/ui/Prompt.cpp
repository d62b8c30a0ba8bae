/*
 * Shows the program's message boxes as Qt message boxes titled with the program's base name, or
 * passes them to an installed backend. Each public call picks a Kind. show chooses between the
 * backend and a real box. showReal builds the box; for a question, askQuestion adds the two
 * answers and returns whether the first was clicked.
 */
#include "ui/Prompt.h"

#include "core/AppPaths.h"
#include "ui/OneFailureBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Set by setBackend; while it is non-null, every box that is shown goes to it instead of a
// QMessageBox.
Prompt::Backend* g_backend = nullptr;

struct PromptAnswer {
    const char* text;
    QMessageBox::ButtonRole role;
};

// A question with two answers; Esc gives the second one. True for the first.
bool askQuestion(QMessageBox& box, PromptAnswer first, PromptAnswer second, bool firstIsDefault) {
    box.setIcon(QMessageBox::Question);
    QPushButton* a = box.addButton(first.text, first.role);
    QPushButton* b = box.addButton(second.text, second.role);
    // OkCancel passes true, so OK is the default; OkCancelSafe and YesNo pass false, so the second
    // answer is the default.
    box.setDefaultButton(firstIsDefault ? a : b);
    box.setEscapeButton(b);
    box.exec();
    // Esc clicks b, so only a click on a gives true.
    return box.clickedButton() == a;
}

bool showReal(Prompt::Kind kind, const QString& title, const QString& text) {
    // Parented to the active window so that the box stays over it; with no active window it has no
    // parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    QString shown = text;
    if (kind == Prompt::Kind::InformationRich) {
        box.setTextFormat(Qt::RichText);
    } else {
        box.setTextFormat(Qt::PlainText);
        // A CRLF line end is shown as one line break.
        shown.replace("\r\n", "\n");
    }
    box.setText(shown);
    switch (kind) {
    case Prompt::Kind::Exclamation:
        box.setIcon(QMessageBox::Warning);
        box.addButton("OK", QMessageBox::AcceptRole);
        break;
    case Prompt::Kind::Information:
    case Prompt::Kind::InformationRich:
        box.setIcon(QMessageBox::Information);
        box.addButton("OK", QMessageBox::AcceptRole);
        break;
    case Prompt::Kind::OkCancel:
    case Prompt::Kind::OkCancelSafe:
        return askQuestion(box, {"OK", QMessageBox::AcceptRole},
                           {"Abbrechen", QMessageBox::RejectRole}, kind == Prompt::Kind::OkCancel);
    case Prompt::Kind::YesNo:
        return askQuestion(box, {"Ja", QMessageBox::YesRole}, {"Nein", QMessageBox::NoRole}, false);
    }
    // The plain boxes return true whatever closes them.
    box.exec();
    return true;
}

bool show(Prompt::Kind kind, const QString& text) {
    const QString title = AppPaths::programBaseName();
    if (g_backend)
        return g_backend->show(kind, title, text);
    return showReal(kind, title, text);
}
} // namespace

void Prompt::Exclamation(const QString& text) {
    // inside a command whose failure is said when its work is over
    if (OneFailureBox::HoldBack(text))
        return;
    show(Kind::Exclamation, text);
}
void Prompt::Information(const QString& text) {
    show(Kind::Information, text);
}
bool Prompt::OkCancel(const QString& text) {
    return show(Kind::OkCancel, text);
}
bool Prompt::OkCancelSafe(const QString& text) {
    return show(Kind::OkCancelSafe, text);
}
bool Prompt::YesNo(const QString& text) {
    return show(Kind::YesNo, text);
}
void Prompt::InformationRich(const QString& topicText) {
    show(Kind::InformationRich, topicText);
}
void Prompt::setBackend(Backend* backend) {
    g_backend = backend;
}
